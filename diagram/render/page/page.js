'use strict';
// Plays back a run that array2d_diagram wrote into this page. Everything a
// step shows was decided by the diagram and written here as data: on each
// part of the SVG, how it changes from step to step (data-states, data-now,
// data-shown, data-text-*, data-class-*); on each transcript line, its step's
// sentence, code and calls; in the page-data block, what the index field
// works from. The script looks that up and puts it on screen; the only
// arithmetic it does is the address of a typed index and a search of the
// memory map, as the diagram's --index does.
(function () {
  // ---- Playing back: what a step shows, looked up from the page's data ----

  // "2:alive 18:being-destroyed" as [[2, 'alive'], [18, 'being-destroyed']].
  function changesOf(text) {
    return text.split(' ').map((change) => {
      const colon = change.indexOf(':');
      return [Number(change.slice(0, colon)), change.slice(colon + 1)];
    });
  }

  // What changes hold right after line: the last change at or before it.
  function asOf(changes, line) {
    let value = changes[0][1];
    for (const [from, then] of changes) {
      if (from <= line) {
        value = then;
      }
    }
    return value;
  }

  // Every element of root that changes from step to step: what it is after a
  // line (at), and how to put that on screen (put).
  function tracksOf(root) {
    const tracks = [];
    const add = (selector, at, put) => root.querySelectorAll(selector).forEach((element) => {
      tracks.push({ at: at(element), put: (value) => put(element, value) });
    });
    const changing = (text) => {
      const changes = changesOf(text);
      return (line) => asOf(changes, line);
    };
    add('[data-states]', (e) => changing(e.dataset.states),
      (e, value) => { e.dataset.state = value; });
    add('[data-now]', (e) => {
      const lines = e.dataset.now === '' ? [] : e.dataset.now.split(' ').map(Number);
      return (line) => lines.includes(line);
    }, (e, now) => e.classList.toggle('now', now));
    add('[data-shown]', (e) => changing(e.dataset.shown),
      (e, value) => e.setAttribute('display', value === '1' ? 'inline' : 'none'));
    add('[data-text-lines]', (e) => {
      const changes = e.dataset.textLines.split(' ').map(
        (line) => [Number(line), e.getAttribute('data-text-' + line)]);
      return (line) => asOf(changes, line);
    }, (e, value) => { e.textContent = value; });
    root.querySelectorAll('*').forEach((element) => {
      for (const name of element.getAttributeNames()) {
        if (name.startsWith('data-class-')) {
          const flag = name.slice('data-class-'.length);
          tracks.push({ at: changing(element.getAttribute(name)),
            put: (value) => element.classList.toggle(flag, value === '1') });
        }
      }
    });
    return tracks;
  }

  // Puts every track on screen as of line, the last line of the step shown.
  function showTracks(tracks, line) {
    for (const track of tracks) {
      track.put(track.at(line));
    }
  }

  // Text with the demo's own literal kept on one line.
  function write(element, text, literal) {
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

  // ---- The index field: arr[k][p] as C++ reads it, answered from the data ----

  const kTop = (1n << 64n) - 1n;

  // C++'s integer literal, as the diagram's read_index reads it.
  function literalValue(token, longBits) {
    const lower = token.toLowerCase();
    const base = lower.startsWith('0x') ? 16n : lower.startsWith('0b') ? 2n
      : token.length > 1 && token[0] === '0' ? 8n : 10n;
    let at = base === 16n || base === 2n ? 2 : 0;
    const digitOf = (c) => {
      const d = parseInt(c, 36);
      return Number.isNaN(d) ? -1 : d;
    };
    const isDigit = () => at < token.length && digitOf(token[at]) >= 0 &&
      digitOf(token[at]) < Number(base);
    if (!isDigit()) {
      const d = at < token.length ? digitOf(token[at]) : -1;
      return { refused: d >= 0 && d < 10 ? 'bad-digit' : 'no-digits' };
    }
    let magnitude = 0n;
    while (isDigit()) {
      magnitude = magnitude * base + BigInt(digitOf(token[at++]));
      if (token[at] === '\'') {
        ++at;
        if (!isDigit()) {
          return { refused: 'separator' };
        }
      }
    }
    if (magnitude > kTop) {
      return { refused: 'too-large' };
    }
    const suffix = /^(?:([uU])?(ll|LL|l|L)?|(ll|LL|l|L)([uU]))$/.exec(token.slice(at));
    if (!suffix) {
      const c = token[at];
      return { refused: c >= '0' && c <= '9' ? 'bad-digit' : 'suffix' };
    }
    const unsigned = Boolean(suffix[1] || suffix[4]);
    const longs = (suffix[2] || suffix[3] || '').length;
    const types = [];
    const both = (bits) => {
      if (!unsigned) {
        types.push([bits, false]);
      }
      if (unsigned || base !== 10n) {
        types.push([bits, true]);
      }
    };
    if (longs === 0) {
      both(32);
    }
    if (longs <= 1) {
      both(longBits);
    }
    both(64);
    const type = types.find(([bits, isUnsigned]) =>
      magnitude <= (1n << BigInt(isUnsigned ? bits : bits - 1)) - 1n);
    return type ? { magnitude: magnitude, bits: type[0], unsigned: type[1] }
      : { refused: 'too-large' };
  }

  // arr[k][p], blanks allowed between its parts: { k, p } as BigInts, or
  // { refused, literal }.
  function readIndex(text, longBits) {
    const match = /^[ \t]*(?:arr)?[ \t]*\[([^\]]*)\][ \t]*\[([^\]]*)\][ \t]*$/.exec(text);
    if (!match) {
      return { refused: 'not-an-index', literal: '' };
    }
    const values = [];
    for (const inside of [match[1], match[2]]) {
      const parts = /^[ \t]*([-+]?)[ \t]*([0-9.][0-9A-Za-z'.]*(?:[eEpP][-+][0-9A-Za-z'.]*)*)[ \t]*$/
        .exec(inside);
      if (!parts || (parts[2][0] === '.' && parts[2].length === 1)) {
        return { refused: 'not-an-index', literal: '' };
      }
      const token = parts[2];
      const hex = /^0[xX]/.test(token);
      const binary = /^0[bB]/.test(token);
      if (token.includes('.') || (!binary && (hex ? /[pP]/ : /[eE]/).test(token))) {
        return { refused: 'floating', literal: token };
      }
      const literal = literalValue(token, longBits);
      if (literal.refused) {
        return { refused: literal.refused, literal: token };
      }
      let value = parts[1] === '-' ? -literal.magnitude : literal.magnitude;
      if (value < 0n && literal.unsigned) {
        value = BigInt.asUintN(literal.bits, value);
      }
      values.push(value);
    }
    return { k: values[0], p: values[1] };
  }

  // Answers typed indices from the page's data: the run's sizes and memory
  // map, what each step leaves standing, and the sayings' templates.
  class IndexField {
    constructor(data, sayings, svg) {
      this.memory = data.memory;
      this.steps = data.steps;
      this.sayings = sayings;
      this.svg = svg;
      const m = data.memory;
      this.sizes = { int: BigInt(m.intSize), row: BigInt(m.rowSize), rows: BigInt(m.rows),
        cols: BigInt(m.cols) };
      this.regions = m.regions.map((r) => ({ first: BigInt('0x' + r[0]),
        last: BigInt('0x' + r[1]), kind: r[2], firstRow: BigInt(r[3] || 0),
        rowStep: BigInt(r[4] || 1), count: BigInt(r[5] || 1), stride: BigInt('0x' + (r[6] || '0')) }));
    }

    say(name, values) {
      const saying = this.sayings[name.replace(/-(.)/g, (dash, letter) => letter.toUpperCase())];
      return Object.keys(values || {}).reduce(
        (text, key) => text.split('{' + key + '}').join(String(values[key])), saying);
    }

    // The region that holds address: the regions cover 0 to the top in order.
    regionAt(address) {
      let [low, high] = [0, this.regions.length - 1];
      while (low < high) {
        const middle = Math.ceil((low + high) / 2);
        [low, high] = this.regions[middle].first <= address ? [middle, high] : [low, middle - 1];
      }
      return this.regions[low];
    }

    // The object or stretch that holds address: one block of a series, or the
    // allocator's bytes after it.
    placeAt(address) {
      const region = this.regionAt(address);
      if (region.kind !== 'element') {
        return region;
      }
      const blockBytes = this.sizes.int * this.sizes.cols;
      const i = region.count > 1n ? (address - region.first) / region.stride : 0n;
      const block = region.first + i * region.stride;
      return address - block < blockBytes
        ? { first: block, last: block + blockBytes - 1n, kind: 'element',
          row: region.firstRow + i * region.rowStep }
        : { first: block + blockBytes, last: block + region.stride - 1n, kind: 'allocator' };
    }

    // Row k's block, from the series that holds it; none when the page does not carry it.
    blockOfRow(k) {
      const series = this.regions.find((r) => r.kind === 'element' &&
        (k - r.firstRow) * r.rowStep >= 0n && (k - r.firstRow) * r.rowStep < r.count);
      return series ? series.first + (k - series.firstRow) * series.rowStep * series.stride : null;
    }

    // What size bytes from address reach, as the diagram's reach_of finds it.
    reachOf(address, size) {
      const place = this.placeAt(address);
      const last = address + size - 1n;
      if (!this.memory.objects.includes(place.kind) && last > place.last && place.last < kTop) {
        return { place: this.placeAt(place.last + 1n), partly: true };
      }
      return { place: place, partly: (address - place.first) % this.sizes.int !== 0n };
    }

    blockState(moment, k) {
      const span = moment[2].find(([first, last]) => k >= BigInt(first) && k <= BigInt(last));
      return span ? span[2] : 'not-made';
    }

    // base + index * size, with size bytes, where it lies in the address space.
    static offset(base, index, size) {
      const address = base + index * size;
      return address < 0n ? { bound: 'below-zero' }
        : address + size - 1n > kTop ? { bound: 'past-top' } : { address: address };
    }

    // What lies where an index reaches, and the drawn part that shows it.
    reached(where, size, moment) {
      if (where.bound) {
        return { where: this.say(where.bound) };
      }
      const reach = this.reachOf(where.address, size);
      const place = reach.place;
      const at = where.address > place.first ? where.address : place.first;
      const known = place.kind === 'element' ? this.blockState(moment, place.row) === 'alive'
        : ['allocator', 'unshown'].includes(place.kind) ? moment[1] === 1 : true;
      let what = this.say('unknown');
      let part = null;
      if (known && place.kind === 'element') {
        const q = (at - place.first) / this.sizes.int;
        what = this.say('element', { j: place.row, q: q });
        part = 'g[data-object="cell-' + place.row + '-' + q + '"]';
      } else if (known && place.kind === 'row-object') {
        const r = (at - place.first) / this.sizes.row;
        what = this.say('row-object', { r: r, offset: (at - place.first) % this.sizes.row });
        part = 'g[data-object="row-' + r + '"]';
      } else if (known) {
        what = this.say(place.kind, { bytes: place.last - place.first + 1n });
        part = place.kind === 'grid' ? 'g[data-kind="grid"]' : null;
      }
      if (reach.partly) {
        what = this.say('partly', { what: what });
      }
      return { where: this.say('addresses', { address: where.address.toString(16), what: what }),
        part: part };
    }

    // The answer to text right after step `step` (from 0), and the drawn part it names.
    answer(text, step) {
      const typed = readIndex(text, this.memory.longBits);
      if (typed.refused) {
        return { text: this.say(typed.refused, { literal: typed.literal }) };
      }
      const { k, p } = typed;
      const moment = this.steps.after[step];
      const { rows, cols } = this.sizes;
      const fields = { index: 'arr[' + k + '][' + p + ']', k: k, p: p, len: cols,
        last: cols - 1n };
      const lineOf = (lines) => BigInt(lines[0]) + k * BigInt(lines[1]);
      if (moment[0] === 'destroyed') {
        return { text: this.say('grid-gone', { ...fields, line: this.steps.gridLine }) };
      }
      const failed = this.steps.failed;
      if (moment[0] === 'never-finished') {
        return { text: this.say('grid-unfinished', { ...fields, line: failed[1] }) };
      }
      if (rows === 0n) {
        return { text: this.say('no-rows', fields) };
      }
      if (k < 0n || k >= rows) {
        const where = IndexField.offset(BigInt('0x' + this.memory.rowArray), k, this.sizes.row);
        const found = this.reached(where, this.sizes.row, moment);
        return { text: this.say('row-outside', { ...fields, last: rows - 1n, where: found.where }),
          part: found.part };
      }
      const state = this.blockState(moment, k);
      if (state === 'not-made' && failed && k >= BigInt(failed[0])) {
        return { text: this.say('no-block-ever', { ...fields, failed: failed[0], line: failed[1] }) };
      }
      if (state !== 'alive') {
        const made = state === 'not-made';
        return { text: this.say(made ? 'no-block-yet' : 'block-released',
          { ...fields, line: lineOf(made ? this.steps.made : this.steps.released) }) };
      }
      if (cols === 0n) {
        return { text: this.say('no-elements', fields) };
      }
      const block = this.blockOfRow(k);
      if (block === null) {
        return { text: this.say('row-not-carried', fields) };
      }
      const where = IndexField.offset(block, p, this.sizes.int);
      const inRange = p >= 0n && p < cols;
      const found = this.reached(where, this.sizes.int, moment);
      return { text: this.say(inRange ? 'in-range' : 'element-outside',
        { ...fields, address: inRange ? where.address.toString(16) : '', where: found.where }),
      part: inRange ? 'g[data-object="cell-' + k + '-' + p + '"]' : found.part };
    }
  }

  // ---- Panes and zoom ----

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

  // The diagram drawn at its own size times a zoom, as a vector drawing (so
  // its text stays sharp); the point of the drawing under the pointer, or the
  // pane's middle, staying where it is.
  class Zoom {
    constructor(pane, svg) {
      this.pane = pane;
      this.svg = svg;
      [this.width, this.height] = svg.getAttribute('viewBox').split(' ').slice(2).map(Number);
      this.zoom = 1;
    }

    // The point of the drawing, at its own size, under a point of the viewport.
    drawnAt(at) {
      const view = this.pane.getBoundingClientRect();
      return { x: (this.pane.scrollLeft + at.x - view.left) / this.zoom,
        y: (this.pane.scrollTop + at.y - view.top) / this.zoom };
    }

    // Zooms to next with the drawing's point held (by default the one under at) put at at.
    to(next, at, held) {
      const view = this.pane.getBoundingClientRect();
      const anchor = at || { x: view.left + this.pane.clientWidth / 2,
        y: view.top + this.pane.clientHeight / 2 };
      const point = held || this.drawnAt(anchor);
      this.zoom = Math.max(0.1, Math.min(4, next));
      this.svg.style.width = this.width * this.zoom + 'px';
      this.svg.style.height = this.height * this.zoom + 'px';
      this.pane.scrollLeft = point.x * this.zoom - (anchor.x - view.left);
      this.pane.scrollTop = point.y * this.zoom - (anchor.y - view.top);
    }

    fit() {
      return Math.min(this.pane.clientWidth / this.width, this.pane.clientHeight / this.height);
    }
  }

  // ---- The page: its data read once, then every control wired to it ----

  function start() {
    const data = JSON.parse(document.getElementById('page-data').textContent);
    const steps = Array.from(document.querySelectorAll('#transcript li'));
    const slider = document.getElementById('step');
    const counter = document.getElementById('counter');
    const sentence = document.getElementById('sentence');
    const calls = document.getElementById('calls');
    const pane = document.getElementById('diagram');
    const codePane = document.getElementById('code-pane');
    const transcriptPane = document.getElementById('transcript-pane');
    const svg = pane.querySelector('svg');
    const form = document.getElementById('probe');
    const landing = document.getElementById('landing');
    const field = new IndexField(data, form.dataset, svg);
    const tracks = tracksOf(svg);
    const zoom = new Zoom(pane, svg);
    let current = -1;
    let tried = null;  // the index last tried, answered again at every step
    // Drawn as one moment of the run, as --at draws it.
    svg.classList.add('moment');

    function probe(text) {
      tried = text;
      svg.querySelectorAll('.probe').forEach((part) => part.classList.remove('probe'));
      const found = field.answer(text, current);
      const part = found.part ? svg.querySelector(found.part) : null;
      if (part) {
        part.classList.add('probe');
      }
      write(landing, found.text, data.literal);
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

    function show(index) {
      const clamped = Math.max(0, Math.min(steps.length - 1, index));
      if (clamped === current) {
        return;
      }
      current = clamped;
      const step = steps[current];
      steps.forEach((other) => other.removeAttribute('aria-current'));
      step.setAttribute('aria-current', 'step');
      const line = around([step], transcriptPane);
      if (line) {
        reveal(line, false);
      }
      showTracks(tracks, Number(step.dataset.last));
      if (tried !== null) {
        probe(tried);
      }
      write(sentence, step.dataset.sentence, data.literal);
      markCode(step);
      const changed = around(Array.from(svg.querySelectorAll('.now')), pane);
      if (changed) {
        reveal(changed, false);
      }
      counter.textContent = counter.dataset.template
        .replace('{step}', String(current + 1)).replace('{steps}', String(steps.length));
      slider.value = String(current + 1);
      history.replaceState(null, '', '#line=' + step.dataset.first);
    }

    // The step that shows line n: its own, or the left-out lines it falls in.
    function stepOfLine(n) {
      const found = steps.findIndex((step) => n >= Number(step.dataset.first) &&
        n <= Number(step.dataset.last));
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

    zoom.to(1);
    document.getElementById('zoom-in').addEventListener('click', () => zoom.to(zoom.zoom * 1.25));
    document.getElementById('zoom-out').addEventListener('click', () => zoom.to(zoom.zoom / 1.25));
    document.getElementById('zoom-fit').addEventListener('click', () => zoom.to(zoom.fit()));
    pane.addEventListener('wheel', (event) => {
      if (event.ctrlKey) {
        event.preventDefault();
        zoom.to(zoom.zoom * Math.exp(-event.deltaY / 300), { x: event.clientX, y: event.clientY });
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
      const begun = pointers.size === 2 ? spread() : null;
      pinch = begun && { start: begun.distance, zoom: zoom.zoom, held: zoom.drawnAt(begun) };
    });
    pane.addEventListener('pointermove', (event) => {
      if (!pointers.has(event.pointerId)) {
        return;
      }
      pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
      if (pinch && pointers.size === 2) {
        const now = spread();
        zoom.to(pinch.zoom * now.distance / pinch.start, now, pinch.held);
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
      const zoomed = { '+': () => zoom.zoom * 1.25, '=': () => zoom.zoom * 1.25,
        '-': () => zoom.zoom / 1.25, 0: () => zoom.fit() }[event.key];
      if (to !== undefined) {
        event.preventDefault();
        show(to);
      } else if (zoomed) {
        event.preventDefault();
        zoom.to(zoomed());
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
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      probe(document.getElementById('index').value);
    });
    window.addEventListener('hashchange', fromAddress);
    fromAddress();
  }

  start();
}());
