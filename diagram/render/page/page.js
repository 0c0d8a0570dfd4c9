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
  window.addEventListener('hashchange', fromAddress);
  fromAddress();

  // Where an index would land, from the run's own addresses: the element when
  // it is in range; unchecked, whatever drawn part holds that address.
  const form = document.getElementById('probe');
  const landing = document.getElementById('landing');
  const say = (name, values) => Object.keys(values).reduce(
    (text, key) => text.split('{' + key + '}').join(String(values[key])), form.dataset[name]);
  const hex = (address) => address.toString(16);
  const blockOf = (row) => svg.querySelector('g[data-kind="block"][data-row="' + row + '"]');

  function partAt(address) {
    for (const element of svg.querySelectorAll('g[data-kind="element"]')) {
      if (element.dataset.state === 'alive' && BigInt('0x' + element.dataset.address) === address) {
        return { part: element, what: say('onElement', { j: element.dataset.row,
          q: element.dataset.index }) };
      }
    }
    const rows = svg.querySelector('g[data-kind="row-array"]');
    if (rows) {
      const start = BigInt('0x' + rows.dataset.address);
      const size = BigInt(rows.dataset.rowSize);
      if (address >= start && address < start + size * BigInt(rows.dataset.rows)) {
        const r = (address - start) / size;
        return { part: svg.querySelector('g[data-object="row-' + r + '"]'),
          what: say('onRowObject', { r: r, offset: (address - start) % size }) };
      }
    }
    const grid = svg.querySelector('g[data-kind="grid"]');
    const gridStart = BigInt('0x' + grid.dataset.address);
    if (address >= gridStart && address < gridStart + BigInt(grid.dataset.size)) {
      return { part: grid, what: say('onGrid', {}) };
    }
    const bytes = betweenRows(address);
    return { part: null, what: bytes ? say('betweenBlocks', { bytes: bytes }) : say('unknown', {}) };
  }

  // Between the blocks of two consecutive rows: the allocator's own bytes, how many.
  function betweenRows(address) {
    const blocks = Array.from(svg.querySelectorAll(
      'g[data-kind="block"][data-address][data-state="alive"]'));
    for (const one of blocks) {
      for (const other of blocks) {
        const [a, b] = [one, other].map((block) => BigInt('0x' + block.dataset.address));
        const [low, high] = a < b ? [a, b] : [b, a];
        const lowEnd = low + BigInt(one.dataset.bytes);
        if (Number(other.dataset.row) === Number(one.dataset.row) + 1 && address >= lowEnd &&
          address < high) {
          return high - lowEnd;
        }
      }
    }
    return 0n;
  }

  // What a stretch of a drawn row's indices reaches, as its note under the
  // block says (the diagram worked it out from every address of the run, rows
  // and elements left out of the drawing too): for index p of it. None while
  // the notes are not drawn, before the whole layout stands.
  function stretchAt(k, p) {
    const notes = svg.querySelector('g[data-kind="landings"][data-row="' + k + '"]');
    if (!notes || notes.getAttribute('display') === 'none') {
      return null;
    }
    const stretch = Array.from(notes.querySelectorAll('g[data-kind="landing"]')).find((one) => {
      const [first, last] = [BigInt(one.dataset.firstIndex), BigInt(one.dataset.lastIndex)];
      return p >= (first < last ? first : last) && p <= (first < last ? last : first);
    });
    if (!stretch) {
      return null;
    }
    const data = stretch.dataset;
    const step = (p - BigInt(data.firstIndex)) * (p < 0n ? -1n : 1n);
    switch (data.lands) {
      case 'element': {
        const q = BigInt(data.landsElement) + (p < 0n ? -step : step);
        return { part: svg.querySelector('g[data-object="cell-' + data.landsRow + '-' + q + '"]'),
          what: say('onElement', { j: data.landsRow, q: q }) };
      }
      case 'row-object':
        return { part: svg.querySelector('g[data-object="row-' + data.landsRow + '"]'),
          what: say('onRowObject', { r: data.landsRow, offset: data.landsOffset }) };
      case 'grid':
        return { part: svg.querySelector('g[data-kind="grid"]'), what: say('onGrid', {}) };
      case 'allocator':
        return { part: null, what: say('betweenBlocks', { bytes: data.bytes }) };
      case 'unshown':
        return { part: null, what: say('unshown', { bytes: data.bytes }) };
      case 'no-address':
        return { part: null, what: say(p < 0n ? 'belowZero' : 'pastTop', {}) };
      default:
        return { part: null, what: say('unknown', {}) };
    }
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
    const block = blockOf(k);
    if (block && line < Number(block.dataset.madeLine)) {
      write(landing, say('noBlockYet', { index: index, k: k, line: block.dataset.madeLine }));
      return;
    }
    if (!block || !block.dataset.address) {
      write(landing, say('rowLeftOut', { index: index, k: k }));
      return;
    }
    const len = BigInt(block.dataset.ints);
    const address = BigInt('0x' + block.dataset.address) + 4n * p;
    const inRange = p >= 0n && p < len;
    const found = (!inRange && stretchAt(k, p)) || partAt(address);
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
