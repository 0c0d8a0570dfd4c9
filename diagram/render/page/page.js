'use strict';
// Steps through the run: after each step, every object of the diagram is
// marked with its state (data-state), cells not yet written show the 0 they
// hold, the step's line is the current one and so is the statement of the
// demo's code that wrote it. One step is one transcript line, or the cell
// lines left out of a large run together. The diagram is drawn at its own
// size times the zoom, in its own pane, which scrolls to what each step changed.
(function () {
  const steps = Array.from(document.querySelectorAll('#transcript li'));
  const slider = document.getElementById('step');
  const counter = document.getElementById('counter');
  const sentence = document.getElementById('sentence');
  const calls = document.getElementById('calls');
  const pane = document.getElementById('diagram');
  const codePane = document.getElementById('code-pane');
  const transcriptPane = document.getElementById('transcript-pane');
  const objects = Array.from(document.querySelectorAll('#diagram [data-made-line]'));
  const cells = Array.from(document.querySelectorAll('#diagram [data-written-line]'));
  // A row's arr1 and len, which hold nullptr and 0 until Setlen's line sets them.
  const fields = Array.from(document.querySelectorAll('#diagram [data-set-line]'), (field) => ({
    field: field, text: field.querySelector('text'), dot: field.querySelector('circle.dot'),
    label: field.querySelector('text').textContent }));
  // Captions that change with the line, and notes drawn only after some lines,
  // as a drawing of that moment has them (data-text-lines, data-shown).
  const captions = Array.from(document.querySelectorAll('#diagram [data-text-lines]'));
  const notes = Array.from(document.querySelectorAll('#diagram [data-shown]'));
  let current = -1;
  // The index last tried, answered again at every step: the answer is the step's.
  let tried = null;
  // Drawn as one moment of the run, as --at draws it.
  document.querySelector('#diagram svg').classList.add('moment');

  const number = (text) => (text === undefined ? Infinity : Number(text));
  const within = (line, first, last) => line >= first && line <= last;

  // Text with the demo's own literal kept on one line.
  const literal = 'Out of index range';
  function write(element, text) {
    element.textContent = '';
    text.split(literal).forEach((part, index) => {
      if (index > 0) {
        const whole = document.createElement('span');
        whole.className = 'literal';
        whole.textContent = literal;
        element.append(whole);
      }
      element.append(part);
    });
  }

  // Scrolls pane, and only pane, by as little as brings box into view;
  // centred when asked.
  function reveal(box, centred) {
    const view = box.pane.getBoundingClientRect();
    const shift = (low, high, viewLow, viewHigh) => {
      if (centred) {
        return (low + high) / 2 - (viewLow + viewHigh) / 2;
      }
      if (high - low > viewHigh - viewLow || low < viewLow) {
        return low - viewLow;
      }
      return high > viewHigh ? high - viewHigh : 0;
    };
    box.pane.scrollTop += shift(box.top, box.bottom, view.top, view.bottom);
    box.pane.scrollLeft += shift(box.left, box.right, view.left, view.right);
  }

  // The box around every drawn part of a list, in the viewport's pixels.
  function around(parts, inPane) {
    const boxes = parts.map((part) => part.getBoundingClientRect())
      .filter((box) => box.width > 0 || box.height > 0);
    if (boxes.length === 0) {
      return null;
    }
    return { pane: inPane, top: Math.min(...boxes.map((b) => b.top)),
      bottom: Math.max(...boxes.map((b) => b.bottom)),
      left: Math.min(...boxes.map((b) => b.left)), right: Math.max(...boxes.map((b) => b.right)) };
  }

  function stateAfter(object, line) {
    if (line < number(object.dataset.madeLine)) {
      return 'not-made';
    }
    if (line >= number(object.dataset.destroyedLine)) {
      return 'destroyed';
    }
    return line >= number(object.dataset.endingLine) ? 'being-destroyed' : 'alive';
  }

  // The last of `froms` (increasing lines) at or before line.
  function asOf(froms, line) {
    return froms.filter((from) => from <= line).pop();
  }

  function showCaptionsAndNotes(line) {
    for (const caption of captions) {
      const from = asOf(caption.dataset.textLines.split(' ').map(Number), line);
      caption.textContent = caption.getAttribute('data-text-' + from);
    }
    for (const note of notes) {
      const changes = note.dataset.shown.split(' ').map((change) => change.split(':'));
      const from = asOf(changes.map((change) => Number(change[0])), line);
      const shown = changes.find((change) => Number(change[0]) === from)[1] === '1';
      note.setAttribute('display', shown ? 'inline' : 'none');
    }
  }

  // What the step made, used or destroyed.
  function touched(object, first, last) {
    const lines = [object.dataset.madeLine, object.dataset.destroyedLine, object.dataset.endingLine,
      object.dataset.writtenLine].concat((object.dataset.usedLines || '').split(' '));
    return lines.some((text) => text && within(Number(text), first, last));
  }

  function show(index) {
    const clamped = Math.max(0, Math.min(steps.length - 1, index));
    if (clamped === current) {
      return;
    }
    current = clamped;
    const step = steps[current];
    const first = Number(step.dataset.first);
    const last = Number(step.dataset.last);
    steps.forEach((other) => other.removeAttribute('aria-current'));
    step.setAttribute('aria-current', 'step');
    const line = around([step], transcriptPane);
    if (line) {
      reveal(line, false);
    }
    for (const object of objects) {
      object.dataset.state = stateAfter(object, last);
      object.classList.toggle('now', touched(object, first, last));
    }
    for (const cell of cells) {
      const written = last >= Number(cell.dataset.writtenLine);
      cell.classList.toggle('unwritten', !written);
      cell.querySelector('text.value').textContent = written ? cell.dataset.value : '0';
    }
    for (const each of fields) {
      const set = last >= Number(each.field.dataset.setLine);
      each.text.textContent = set ? each.label : each.field.dataset.unset;
      if (each.dot) {
        each.dot.setAttribute('visibility', set ? 'visible' : 'hidden');
      }
    }
    showCaptionsAndNotes(last);
    if (tried !== null) {
      probe(tried);
    }
    write(sentence, step.dataset.sentence);
    markCode(step);
    const changed = around(objects.filter((object) => object.classList.contains('now')), pane);
    if (changed) {
      reveal(changed, false);
    }
    counter.textContent = counter.dataset.template
      .replace('{step}', String(current + 1)).replace('{steps}', String(steps.length));
    slider.value = String(current + 1);
    history.replaceState(null, '', '#line=' + step.dataset.first);
  }

  // The statement that wrote the step's line, with the lines around it for
  // print, and the calls that led there.
  function markCode(step) {
    document.querySelectorAll('#code li[aria-current], #code li.near, #code li.also')
      .forEach((item) => {
        item.removeAttribute('aria-current');
        item.classList.remove('near', 'also');
      });
    const statement = document.getElementById(step.dataset.code);
    statement.setAttribute('aria-current', 'location');
    let [before, after] = [statement, statement];
    for (let i = 0; i < 3; ++i) {
      before = before.previousElementSibling || before;
      after = after.nextElementSibling || after;
      before.classList.add('near');
      after.classList.add('near');
    }
    let text = calls.dataset.label + ' ' + step.dataset.calls;
    if (step.dataset.also) {
      document.getElementById(step.dataset.also).classList.add('also');
      text += '; ' + step.dataset.alsoNote;
    }
    calls.textContent = text;
    reveal(around([statement], codePane), true);
  }

  // The step that shows line n: its own, or the left-out lines it falls in.
  function stepOfLine(n) {
    const found = steps.findIndex((step) => within(n, Number(step.dataset.first),
      Number(step.dataset.last)));
    return found < 0 ? 0 : found;
  }

  // The step an address names; a line outside the run, or no line at all,
  // opens the nearest step there is, and the address is made to name it.
  function fromAddress() {
    const match = /^#line=(.*)$/.exec(location.hash);
    const asked = match ? parseInt(match[1], 10) : 1;
    const lastLine = Number(steps[steps.length - 1].dataset.last);
    const line = Number.isNaN(asked) ? 1 : Math.max(1, Math.min(lastLine, asked));
    show(stepOfLine(line));
    history.replaceState(null, '', '#line=' + steps[current].dataset.first);
  }

  // Zoom: the diagram drawn at its own size times zoom, as a vector drawing
  // (so its text stays sharp); 0 fits it into its pane. The point of the
  // drawing under the pointer, or the pane's middle, stays where it is.
  const svg = document.querySelector('#diagram svg');
  const [drawnWidth, drawnHeight] = svg.getAttribute('viewBox').split(' ').slice(2).map(Number);
  let zoom = 1;
  // The point of the drawing, at its own size, under a point of the viewport.
  function drawnAt(at) {
    const view = pane.getBoundingClientRect();
    return { x: (pane.scrollLeft + at.x - view.left) / zoom,
      y: (pane.scrollTop + at.y - view.top) / zoom };
  }
  // Zooms to next with the drawing's point held (by default the one under at) put at at.
  function zoomTo(next, at, held) {
    const view = pane.getBoundingClientRect();
    const anchor = at || { x: view.left + pane.clientWidth / 2, y: view.top + pane.clientHeight / 2 };
    const point = held || drawnAt(anchor);
    zoom = Math.max(0.1, Math.min(4, next));
    svg.style.width = drawnWidth * zoom + 'px';
    svg.style.height = drawnHeight * zoom + 'px';
    pane.scrollLeft = point.x * zoom - (anchor.x - view.left);
    pane.scrollTop = point.y * zoom - (anchor.y - view.top);
  }
  const fit = () => Math.min(pane.clientWidth / drawnWidth, pane.clientHeight / drawnHeight);
  zoomTo(1);
  document.getElementById('zoom-in').addEventListener('click', () => zoomTo(zoom * 1.25));
  document.getElementById('zoom-out').addEventListener('click', () => zoomTo(zoom / 1.25));
  document.getElementById('zoom-fit').addEventListener('click', () => zoomTo(fit()));
  pane.addEventListener('wheel', (event) => {
    if (event.ctrlKey) {
      event.preventDefault();
      zoomTo(zoom * Math.exp(-event.deltaY / 300), { x: event.clientX, y: event.clientY });
    }
  }, { passive: false });
  // Pinch: two pointers on the pane, the zoom following their distance and the
  // point of the drawing first between them staying between them. Each pointer
  // moves by an event of its own, so that point is held from the pinch's start,
  // not taken again between the two moves.
  const pointers = new Map();
  let pinch = null;
  const spread = () => {
    const [a, b] = Array.from(pointers.values());
    return { distance: Math.hypot(a.x - b.x, a.y - b.y), x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
  };
  pane.addEventListener('pointerdown', (event) => {
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    const start = pointers.size === 2 ? spread() : null;
    pinch = start && { start: start.distance, zoom: zoom, held: drawnAt(start) };
  });
  pane.addEventListener('pointermove', (event) => {
    if (!pointers.has(event.pointerId)) {
      return;
    }
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (pinch && pointers.size === 2) {
      const now = spread();
      zoomTo(pinch.zoom * now.distance / pinch.start, now, pinch.held);
    }
  });
  const lift = (event) => {
    pointers.delete(event.pointerId);
    pinch = null;
  };
  pane.addEventListener('pointerup', lift);
  pane.addEventListener('pointercancel', lift);

  // A transcript line wrapped by the pane is marked as continued.
  function markWrapped() {
    for (const step of steps) {
      const text = step.querySelector('.text');
      const lineHeight = parseFloat(getComputedStyle(text).lineHeight) || 16;
      step.classList.toggle('wrapped', text.getBoundingClientRect().height > 1.5 * lineHeight);
    }
  }
  window.addEventListener('resize', markWrapped);
  markWrapped();

  document.getElementById('first').addEventListener('click', () => show(0));
  document.getElementById('previous').addEventListener('click', () => show(current - 1));
  document.getElementById('next').addEventListener('click', () => show(current + 1));
  document.getElementById('last').addEventListener('click', () => show(steps.length - 1));
  slider.addEventListener('input', () => show(Number(slider.value) - 1));
  steps.forEach((step, index) => step.addEventListener('click', () => show(index)));
  // Keys step the run and zoom, except where they move a caret or a slider.
  document.addEventListener('keydown', (event) => {
    const target = event.target;
    const typing = target.isContentEditable || target.tagName === 'TEXTAREA' ||
      target.tagName === 'SELECT' || (target.tagName === 'INPUT' && target !== slider);
    if (typing || target === slider || event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    const to = { ArrowLeft: current - 1, ArrowRight: current + 1, Home: 0,
      End: steps.length - 1 }[event.key];
    const zoomed = { '+': () => zoom * 1.25, '=': () => zoom * 1.25, '-': () => zoom / 1.25,
      0: fit }[event.key];
    if (to !== undefined) {
      event.preventDefault();
      show(to);
    } else if (zoomed) {
      event.preventDefault();
      zoomTo(zoomed());
    }
  });
  // A question's marker on a part of the drawing opens its answer, beside the drawing.
  svg.querySelectorAll('g[data-kind="ask"]').forEach((marker) => {
    marker.addEventListener('click', () => {
      const answer = document.getElementById('question-' + marker.dataset.question.slice(1));
      answer.open = true;
      answer.scrollIntoView({ block: 'nearest' });
      answer.querySelector('summary').focus();
    });
  });
  window.addEventListener('hashchange', fromAddress);
  fromAddress();

  // Where an index would land, from the run's memory map (the #memory data
  // block, which the diagram made from every address of the run, drawn or
  // not): the element when it is in range; unchecked, what lies at the
  // address it names, in the words the notes under the blocks use.
  const form = document.getElementById('probe');
  const landing = document.getElementById('landing');
  // A number (or an index, by the number its bracket closes) takes a
  // particle's first form when its last digit, or for a number that ends in
  // zeros its last unit (ten, hundred ...), is one of the endings the diagram lists.
  const consonantEndings = new Set((form.dataset.consonantEndings || '').split(' '));
  const endsInConsonant = (text) => {
    const digits = /(\d*)\]*$/.exec(text)[1];
    const zeros = digits.length - digits.replace(/0+$/, '').length;
    const ending = zeros === 0 || zeros === digits.length ? digits.slice(-1)
      : '1' + '0'.repeat(zeros);
    return consonantEndings.has(ending);
  };
  const put = (text, key, value) => text
    .replace(new RegExp('\\{' + key + '\\|([^|}]*)\\|([^}]*)\\}', 'g'),
      (match, consonant, vowel) => value + (endsInConsonant(value) ? consonant : vowel))
    .split('{' + key + '}').join(value);
  const memory = JSON.parse(document.getElementById('memory').textContent);
  const regions = memory.regions.map((r) => ({ first: BigInt('0x' + r[0]),
    last: BigInt('0x' + r[1]), kind: r[2], firstRow: BigInt(r[3] || 0), rowStep: BigInt(r[4] || 1),
    count: BigInt(r[5] || 1), stride: BigInt('0x' + (r[6] || '0')) }));
  const len = BigInt(memory.cols);
  const blockBytes = 4n * len;
  const rowSize = BigInt(memory.rowSize);
  const top = (1n << 64n) - 1n;
  const say = (name, values) => Object.keys(values).reduce(
    (text, key) => put(text, key, String(values[key])), form.dataset[name]);
  const hex = (address) => address.toString(16);
  const drawn = (selector) => svg.querySelector(selector);

  // The region that holds address: the regions cover 0 to the top in order.
  function regionAt(address) {
    let [low, high] = [0, regions.length - 1];
    while (low < high) {
      const middle = Math.ceil((low + high) / 2);
      [low, high] = regions[middle].first <= address ? [middle, high] : [low, middle - 1];
    }
    return regions[low];
  }

  // The object or stretch that holds address: one block of a series, or the
  // allocator's bytes after it.
  function placeAt(address) {
    const region = regionAt(address);
    if (region.kind !== 'element') {
      return region;
    }
    const i = region.count > 1n ? (address - region.first) / region.stride : 0n;
    const block = region.first + i * region.stride;
    return address - block < blockBytes
      ? { first: block, last: block + blockBytes - 1n, kind: 'element',
        row: region.firstRow + i * region.rowStep }
      : { first: block + blockBytes, last: block + region.stride - 1n, kind: 'allocator' };
  }

  // Row k's block, from the series that holds it; none when the page does not carry it.
  function blockOfRow(k) {
    const series = regions.find((region) => region.kind === 'element' &&
      (k - region.firstRow) * region.rowStep >= 0n && (k - region.firstRow) * region.rowStep <
      region.count);
    return series ? series.first + (k - series.firstRow) * series.rowStep * series.stride : null;
  }

  // The bytes of a stretch that row's indices reach, as its note counts them:
  // all of them, or only the ints an int index reaches when it cannot reach them all.
  function reachedBytes(stretch, block) {
    const floor = (n) => (n >= 0n ? n / 4n : -((-n + 3n) / 4n));
    const low = -floor(block - stretch.first);
    const high = floor(stretch.last + 1n - 4n - block);
    const [first, last] = [low < -(2n ** 31n) ? -(2n ** 31n) : low,
      high > 2n ** 31n - 1n ? 2n ** 31n - 1n : high];
    return first === low && last === high ? stretch.last - stretch.first + 1n
      : 4n * (last - first + 1n);
  }

  // What the int at address reaches, and the drawn part that shows it, if
  // any. Until the layout stands, only the objects made so far are known.
  function reached(address, block, line) {
    if (address < 0n) {
      return { what: say('belowZero', {}) };
    }
    if (address + 3n > top) {
      return { what: say('pastTop', {}) };
    }
    let place = placeAt(address);
    let partly = (address - place.first) % 4n !== 0n;
    if (!['grid', 'row-object', 'element'].includes(place.kind) && address + 3n > place.last &&
      place.last < top) {
      place = placeAt(place.last + 1n);  // the int runs on into what follows
      partly = true;
    }
    const standing = line >= memory.layoutLine;
    const made = place.kind !== 'element' || line >= memory.blockLine + Number(place.row);
    const found = { part: null, what: say('unknown', {}) };
    if (!made || (!standing && ['allocator', 'unshown'].includes(place.kind))) {
      return found;
    }
    const offset = (address < place.first ? place.first : address) - place.first;
    if (place.kind === 'element') {
      const q = offset / 4n;
      found.part = drawn('g[data-object="cell-' + place.row + '-' + q + '"]');
      found.what = say('onElement', { j: place.row, q: q });
    } else if (place.kind === 'row-object') {
      const r = offset / rowSize;
      found.part = drawn('g[data-object="row-' + r + '"]');
      found.what = say('onRowObject', { r: r, offset: offset % rowSize });
    } else if (place.kind === 'grid') {
      found.part = drawn('g[data-kind="grid"]');
      found.what = say('grid', {});
    } else if (place.kind === 'allocator' || place.kind === 'unshown') {
      found.what = say(place.kind, { bytes: reachedBytes(place, block) });
    } else if (place.kind === 'not-carried') {
      found.what = say('notCarried', {});
    }
    if (partly) {
      found.what = say('partly', { what: found.what });
    }
    return found;
  }

  function probe(text) {
    tried = text;
    svg.querySelectorAll('.probe').forEach((part) => part.classList.remove('probe'));
    const match = /^\s*(?:arr)?\s*\[\s*(-?\d+)\s*\]\s*\[\s*(-?\d+)\s*\]\s*$/.exec(text);
    if (!match) {
      write(landing, say('unreadable', {}));
      return;
    }
    const [k, p] = [BigInt(match[1]), BigInt(match[2])];
    const index = 'arr[' + k + '][' + p + ']';
    const line = Number(steps[current].dataset.last);
    const grid = svg.querySelector('g[data-kind="grid"]');
    if (line >= number(grid.dataset.endingLine)) {
      write(landing, say('gridGone', { index: index, line: grid.dataset.endingLine }));
      return;
    }
    const rows = BigInt(grid.dataset.rows);
    if (k < 0n || k >= rows) {
      write(landing, say('rowOutside', { index: index, k: k, rows: rows, last: rows - 1n }));
      return;
    }
    const madeLine = memory.blockLine + Number(k);
    if (line < madeLine) {
      write(landing, say('noBlockYet', { index: index, k: k, line: madeLine }));
      return;
    }
    if (len === 0n) {
      write(landing, say('noElements', { index: index, k: k }));
      return;
    }
    const block = blockOfRow(k);
    if (block === null) {
      write(landing, say('rowNotCarried', { index: index, k: k }));
      return;
    }
    const address = block + 4n * p;
    const inRange = p >= 0n && p < len;
    const found = inRange ? { part: drawn('g[data-object="cell-' + k + '-' + p + '"]') }
      : reached(address, block, line);
    if (found.part) {
      found.part.classList.add('probe');
    }
    write(landing, inRange
      ? say('inRange', { index: index, k: k, p: p, address: hex(address) })
      : say('elementOutside', { index: index, k: k, len: len, address: hex(address),
        what: found.what }));
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    probe(document.getElementById('index').value);
  });
}());
