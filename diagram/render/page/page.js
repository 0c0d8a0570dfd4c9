'use strict';
// Plays back a run that array2d_diagram wrote into this page. Everything a
// step shows was decided by the diagram and written here as data: on each
// part of the SVG and each question beside it, how it changes from step to
// step (data-states, data-now, data-shown, data-text-*, data-class-*); on
// each transcript line, its step's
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
    add('[data-shown]', (e) => changing(e.dataset.shown), (e, value) => {
      if (e instanceof SVGElement) {
        e.setAttribute('display', value === '1' ? 'inline' : 'none');
      } else {
        e.hidden = value !== '1';
      }
    });
    // A caption of several lines holds a step's lines, a line feed between two, one a tspan.
    add('[data-text-lines]', (e) => {
      const changes = e.dataset.textLines.split(' ').map(
        (line) => [Number(line), e.getAttribute('data-text-' + line)]);
      return (line) => asOf(changes, line);
    }, (e, value) => {
      const lines = e.querySelectorAll('tspan');
      if (lines.length === 0) {
        e.textContent = value;
      } else {
        const parts = value.split('\n');
        lines.forEach((line, i) => { line.textContent = parts[i] || ''; });
      }
    });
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
      this.regions = m.regions.map(IndexField.region);
    }

    // A region of the page's data, as memory_data writes it.
    static region(r) {
      const region = { first: BigInt('0x' + r[0]), last: BigInt('0x' + r[1]), kind: r[2] };
      const owner = (o) => o && { kind: o[0], row: BigInt(o[1] || 0) };
      if (region.kind === 'element') {
        Object.assign(region, { firstRow: BigInt(r[3]), rowStep: BigInt(r[4]),
          count: BigInt(r[5]), stride: BigInt('0x' + r[6]), word: BigInt(r[7] || 0),
          value: r[8], chunk: r[9] });
      } else if (region.kind === 'array-count') {
        region.value = r[3];
      } else if (region.kind === 'size-word') {
        Object.assign(region, { of: owner(r[3]), value: r[4], chunk: r[5] });
      } else if (region.kind === 'rounding') {
        Object.assign(region, { of: owner(r[3]), chunk: r[4] });
      } else if (region.kind === 'unshown') {
        Object.assign(region, { below: owner(r[3]), above: owner(r[4]), amount: r[5],
          likely: r[6] === 1 });
      }
      return region;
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

    // The object or stretch that holds address: one block of a series, or what
    // lies after it: the allocator's bytes, or glibc's rounding and the next
    // block's size word.
    placeAt(address) {
      const region = this.regionAt(address);
      if (region.kind !== 'element') {
        return region;
      }
      const blockBytes = this.sizes.int * this.sizes.cols;
      const i = region.count > 1n ? (address - region.first) / region.stride : 0n;
      const block = region.first + i * region.stride;
      const row = region.firstRow + i * region.rowStep;
      if (address - block < blockBytes) {
        return { first: block, last: block + blockBytes - 1n, kind: 'element', row: row };
      }
      const between = { first: block + blockBytes, last: block + region.stride - 1n };
      if (region.word === 0n) {
        return { ...between, kind: 'allocator' };
      }
      if (address - block >= region.stride - region.word) {
        return { ...between, first: block + region.stride - region.word, kind: 'size-word',
          of: { kind: 'block', row: row + region.rowStep }, value: region.value,
          chunk: region.chunk };
      }
      return { ...between, last: block + region.stride - region.word - 1n, kind: 'rounding',
        of: { kind: 'block', row: row }, chunk: region.chunk };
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
      const partly = (address - place.first) % this.sizes.int !== 0n;
      if (last <= place.last || place.last === kTop) {
        return { place: place, partly: partly };
      }
      const next = this.placeAt(place.last + 1n);
      if (!this.memory.objects.includes(place.kind)) {
        return { place: next, partly: true };
      }
      return { place: place, partly: partly, then: next };
    }

    owner(owner) {
      return owner.kind === 'block' ? this.say('owner-block', { row: owner.row })
        : this.say('owner-' + owner.kind);
    }

    // What lies at a place that is not an element or a row object, as the
    // diagram's place_words says it.
    placeWords(place) {
      if (place.kind === 'array-count') {
        return this.say('array-count', { count: place.value });
      }
      if (place.kind === 'size-word') {
        return this.say('size-word', { whose: this.owner(place.of), value: place.value,
          chunk: place.chunk });
      }
      if (place.kind === 'rounding') {
        return this.say('rounding', { whose: this.owner(place.of),
          bytes: place.last - place.first + 1n, chunk: place.chunk });
      }
      if (place.kind === 'allocator') {
        return this.say('allocator', { bytes: place.last - place.first + 1n });
      }
      if (place.kind === 'unshown') {
        const bytes = place.last - place.first + 1n;
        const size = place.amount ? this.say('bytes-large', { bytes: bytes, amount: place.amount })
          : this.say('bytes', { bytes: bytes });
        const what = this.say('unshown', { size: size, below: this.owner(place.below),
          above: this.owner(place.above) });
        return place.likely ? this.say('likely-buffer', { what: what, line: this.memory.printLine })
          : what;
      }
      return this.say(['grid', 'not-carried'].includes(place.kind) ? place.kind : 'unknown');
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

    // Whether the step shows what lies at place, as the diagram's known_at says.
    known(place, moment) {
      if (place.kind === 'element') {
        return this.blockState(moment, place.row) === 'alive';
      }
      if (['size-word', 'rounding'].includes(place.kind)) {
        return place.of.kind !== 'block' || this.blockState(moment, place.of.row) === 'alive';
      }
      return ['allocator', 'unshown'].includes(place.kind) ? moment[1] === 1 : true;
    }

    // What an access from address finds at place, and the drawn part that shows it.
    foundAt(place, address, moment) {
      if (!this.known(place, moment)) {
        return { what: this.say('unknown'), part: null };
      }
      const at = address > place.first ? address : place.first;
      if (place.kind === 'element') {
        const q = (at - place.first) / this.sizes.int;
        return { what: this.say('element', { j: place.row, q: q }),
          part: 'g[data-object="cell-' + place.row + '-' + q + '"]' };
      }
      if (place.kind === 'row-object') {
        const r = (at - place.first) / this.sizes.row;
        return { what: this.say('row-object', { r: r, offset: (at - place.first) % this.sizes.row }),
          part: 'g[data-object="row-' + r + '"]' };
      }
      const parts = { grid: 'g[data-kind="grid"]', 'array-count': 'g[data-object="array-count"]',
        'size-word': place.of && ('g[data-object="size-word-' +
          (place.of.kind === 'block' ? place.of.row : 'row-array') + '"]') };
      return { what: this.placeWords(place), part: parts[place.kind] || null };
    }

    // What lies where an index reaches, and the drawn part that shows it.
    reached(where, size, moment) {
      if (where.bound) {
        return { where: this.say(where.bound) };
      }
      const reach = this.reachOf(where.address, size);
      const found = this.foundAt(reach.place, where.address, moment);
      let what = found.what;
      if (reach.partly) {
        what = this.say('partly', { what: what });
      }
      if (reach.then) {
        what = this.say('then', { what: what,
          then: this.foundAt(reach.then, reach.then.first, moment).what });
      }
      return { where: this.say('addresses', { address: where.address.toString(16), what: what }),
        part: found.part };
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

  const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');

  // Scrolls pane, and only pane, by as little as brings box into view below
  // what sticks at the pane's top (down to the viewport's y `under`); centred
  // when asked.
  function reveal(box, centred, under) {
    const view = box.pane.getBoundingClientRect();
    const top = Math.max(view.top + box.pane.clientTop, under || 0);
    const left = view.left + box.pane.clientLeft;
    const shift = (low, high, viewLow, viewHigh) => {
      if (centred) {
        return (low + high) / 2 - (viewLow + viewHigh) / 2;
      }
      if (high - low > viewHigh - viewLow || low < viewLow) {
        return low - viewLow;
      }
      return high > viewHigh ? high - viewHigh : 0;
    };
    box.pane.scrollTop += shift(box.top, box.bottom, top,
      view.top + box.pane.clientTop + box.pane.clientHeight);
    box.pane.scrollLeft += shift(box.left, box.right, left, left + box.pane.clientWidth);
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
  // its text stays sharp). The learner's zoom keeps the point of the drawing
  // under the pointer, or the pane's middle, where it is; a step's parts are
  // followed at the learner's zoom, or smaller where they would not fit.
  class Zoom {
    constructor(pane, svg) {
      this.pane = pane;
      this.svg = svg;
      [this.width, this.height] = svg.getAttribute('viewBox').split(' ').slice(2).map(Number);
      this.zoom = 1;
      this.chosen = 1;  // the learner's
      this.frame = 0;  // of a glide under way
    }

    // Draws the drawing at zoom, its point (left, top) at the pane's top left corner.
    place(zoom, left, top) {
      this.zoom = zoom;
      this.svg.style.width = this.width * zoom + 'px';
      this.svg.style.height = this.height * zoom + 'px';
      this.pane.scrollLeft = left * zoom;
      this.pane.scrollTop = top * zoom;
    }

    stop() {
      cancelAnimationFrame(this.frame);
      this.frame = 0;
    }

    // The point of the drawing, at its own size, under a point of the viewport.
    drawnAt(at) {
      const view = this.pane.getBoundingClientRect();
      return { x: (this.pane.scrollLeft + at.x - view.left) / this.zoom,
        y: (this.pane.scrollTop + at.y - view.top) / this.zoom };
    }

    // Zooms to next, the learner's zoom from then on, with the drawing's point held (by
    // default the one under at) put at at.
    to(next, at, held) {
      this.stop();
      const view = this.pane.getBoundingClientRect();
      const anchor = at || { x: view.left + this.pane.clientWidth / 2,
        y: view.top + this.pane.clientHeight / 2 };
      const point = held || this.drawnAt(anchor);
      this.zoom = Math.max(0.1, Math.min(4, next));
      this.svg.style.width = this.width * this.zoom + 'px';
      this.svg.style.height = this.height * this.zoom + 'px';
      this.pane.scrollLeft = point.x * this.zoom - (anchor.x - view.left);
      this.pane.scrollTop = point.y * this.zoom - (anchor.y - view.top);
      this.chosen = this.zoom;
    }

    fit() {
      return Math.min(this.pane.clientWidth / this.width, this.pane.clientHeight / this.height);
    }

    // The box around every drawn part of a list, in the drawing's own pixels; null for none.
    boxOf(parts) {
      const boxes = parts.map((part) => part.getBoundingClientRect())
        .filter((box) => box.width > 0 || box.height > 0);
      if (boxes.length === 0) {
        return null;
      }
      const view = this.pane.getBoundingClientRect();
      const x = (at) => (this.pane.scrollLeft + at - view.left - this.pane.clientLeft) / this.zoom;
      const y = (at) => (this.pane.scrollTop + at - view.top - this.pane.clientTop) / this.zoom;
      return { left: x(Math.min(...boxes.map((b) => b.left))),
        right: x(Math.max(...boxes.map((b) => b.right))),
        top: y(Math.min(...boxes.map((b) => b.top))),
        bottom: y(Math.max(...boxes.map((b) => b.bottom))) };
    }

    // Brings box (in the drawing's pixels) whole into the pane, a margin round it: at the
    // learner's zoom where it fits, else as large as fits; moved by as little as that takes;
    // gliding there when asked and the learner has not asked for less motion.
    follow(box, glide) {
      const margin = 12;
      const [width, height] = [this.pane.clientWidth, this.pane.clientHeight];
      const fits = Math.min((width - 2 * margin) / Math.max(box.right - box.left, 1),
        (height - 2 * margin) / Math.max(box.bottom - box.top, 1));
      const zoom = Math.max(0.1, Math.min(this.chosen, fits));
      const room = margin / zoom;
      const along = (low, high, from, size, whole) => {
        const at = low - room < from ? low - room
          : high + room > from + size ? high + room - size : from;
        return Math.max(0, Math.min(at, whole - size));
      };
      this.glide(zoom, along(box.left, box.right, this.pane.scrollLeft / this.zoom,
        width / zoom, this.width), along(box.top, box.bottom, this.pane.scrollTop / this.zoom,
        height / zoom, this.height), glide && !reducedMotion.matches);
    }

    // To zoom with the drawing's point (left, top) at the pane's top left corner: at once, or
    // in a third of a second, easing in and out, and in six frames at the least, so that a
    // browser slow to draw still shows the way there.
    glide(zoom, left, top, smoothly) {
      this.stop();
      if (!smoothly) {
        this.place(zoom, left, top);
        return;
      }
      const from = { zoom: this.zoom, left: this.pane.scrollLeft / this.zoom,
        top: this.pane.scrollTop / this.zoom };
      // Timed from its first frame: a frame's time is when that frame began, which may come
      // before the glide was asked for.
      let start = null;
      let frames = 0;
      const frame = (now) => {
        start = start === null ? now : start;
        const t = Math.min(1, (now - start) / 300, frames++ / 6);
        const eased = t * t * (3 - 2 * t);
        this.place(from.zoom * Math.pow(zoom / from.zoom, eased),
          from.left + (left - from.left) * eased, from.top + (top - from.top) * eased);
        this.frame = t < 1 ? requestAnimationFrame(frame) : 0;
      };
      this.frame = requestAnimationFrame(frame);
    }
  }

  // ---- Predicting: the question before a step, shown and compared, never worked out here ----

  // The predict mode's panel. Each question was written into the page with its
  // step's first line, its choices, the index and words of the right one, its
  // kind, and the parts of the drawing that pick each choice; this only shows
  // one, compares the choice made with the right one and keeps the score.
  // Each question is asked once; the score lives as long as the page.
  class Predictor {
    constructor(panel, toggle) {
      this.panel = panel;
      this.toggle = toggle;
      this.on = false;
      this.pending = null; // the step whose question is open, by index
      this.question = null;
      this.asked = 0;
      this.right = 0;
      this.done = new Set();
      this.missed = new Map(); // kind: { name, count, line of the first missed }
      this.questions = new Map();
      panel.querySelectorAll('fieldset.prediction').forEach((question) => {
        this.questions.set(question.dataset.line, question);
      });
      this.verdict = panel.querySelector('#verdict');
      this.score = panel.querySelector('#score');
      this.summary = panel.querySelector('#missed');
    }

    say(name, fields) {
      return Object.keys(fields).reduce((text, field) =>
        text.split('{' + field + '}').join(String(fields[field])), this.panel.dataset[name]);
    }

    turn(on) {
      this.on = on;
      this.toggle.checked = on;
      if (!on) {
        this.close();
        this.panel.hidden = true;
      }
    }

    // Opens the question before step `index`, whose first line is `line`, if
    // it has one not yet asked; whether it did.
    ask(index, line) {
      if (this.pending !== null) {
        this.focus();
        return true;
      }
      const question = this.questions.get(line);
      if (!this.on || !question || this.done.has(line)) {
        return false;
      }
      if (this.question) {
        this.question.hidden = true; // the last one answered
      }
      this.pending = index;
      this.question = question;
      question.hidden = false;
      question.disabled = false;
      question.querySelectorAll('input').forEach((input) => { input.checked = false; });
      question.querySelectorAll('label').forEach((label) => label.classList.remove('right', 'wrong'));
      this.verdict.textContent = '';
      this.summary.hidden = true;
      this.panel.hidden = false;
      this.panel.classList.add('asking');
      this.focus();
      return true;
    }

    focus() {
      this.question.querySelector('input').focus();
    }

    // The open question put away, unanswered: another step was shown instead.
    close() {
      if (this.question && this.pending !== null) {
        this.question.hidden = true;
      }
      this.pending = null;
      this.panel.classList.remove('asking');
    }

    // A click on a part of the drawing picks the choice that names it, or else
    // the one that names the part it lies in (a row in the row array).
    pick(target) {
      if (this.pending === null) {
        return;
      }
      const choices = Array.from(this.question.querySelectorAll('input[data-parts]'));
      for (let part = target.closest('[data-object]'); part;
        part = part.parentElement.closest('[data-object]')) {
        const choice = choices.find((input) =>
          input.dataset.parts.split(' ').includes(part.dataset.object));
        if (choice) {
          choice.checked = true;
          choice.focus();
          return;
        }
      }
    }

    // Checks the choice made, or with skip none; the step to show, or null
    // when no choice was made.
    answer(skip, sentence) {
      if (this.pending === null) {
        return null;
      }
      const question = this.question;
      const chosen = question.querySelector('input:checked');
      if (!skip && !chosen) {
        this.verdict.textContent = this.panel.dataset.chooseFirst;
        this.focus();
        return null;
      }
      const step = this.pending;
      const line = question.dataset.line;
      const answer = question.dataset.answer;
      const right = Number(question.dataset.right);
      this.done.add(line);
      this.pending = null;
      this.panel.classList.remove('asking');
      question.disabled = true;
      const labels = question.querySelectorAll('label');
      labels[right].classList.add('right');
      let verdict = this.say('skipped', { answer: answer });
      if (!skip) {
        this.asked += 1;
        const wasRight = Number(chosen.value) === right;
        if (wasRight) {
          this.right += 1;
        } else {
          chosen.parentElement.classList.add('wrong');
          const kind = question.dataset.kind;
          const missed = this.missed.get(kind) ||
            { name: question.dataset.kindName, count: 0, line: line };
          missed.count += 1;
          this.missed.set(kind, missed);
        }
        verdict = this.say(wasRight ? 'right' : 'wrong', { answer: answer });
      }
      this.verdict.textContent = verdict + ' ' + sentence(step);
      this.score.textContent = this.say('score', { right: this.right, asked: this.asked });
      return step;
    }

    // At the last step, the kind of step missed most and a link to its first.
    shown(index, last) {
      if (this.pending !== null && this.pending !== index) {
        this.close();
      }
      if (!this.on || index !== last || this.asked === 0) {
        this.summary.hidden = true;
        return;
      }
      let most = null;
      this.missed.forEach((missed) => {
        if (most === null || missed.count > most.count) {
          most = missed;
        }
      });
      const link = this.summary.querySelector('a');
      this.summary.querySelector('#missed-kind').textContent = most
        ? this.say('missed', { kind: most.name }) : this.panel.dataset.allRight;
      link.hidden = !most;
      if (most) {
        link.textContent = this.say('firstMissed', { line: most.line });
        link.href = '#line=' + most.line + '&predict=1';
      }
      this.summary.hidden = false;
      this.panel.hidden = false;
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
    const chain = document.getElementById('call-chain');
    const pane = document.getElementById('diagram');
    const codePane = document.getElementById('code-pane');
    const transcriptPane = document.getElementById('transcript-pane');
    const svg = pane.querySelector('svg');
    const form = document.getElementById('probe');
    const landing = document.getElementById('landing');
    // The runs the page plays back: its one run, or the two of a comparison,
    // each with its part of the drawing, its index field and the line of its
    // own transcript a step ends with (data-last, and data-last-b for B's).
    const runs = (data.compared || [data]).map((run, i) => {
      const root = data.compared ? svg.querySelector('g[data-run="' + run.name + '"]') : svg;
      return { root: root, label: root.dataset.label, field: new IndexField(run, form.dataset, svg),
        tracks: tracksOf(root), last: i === 0 ? 'last' : 'last' + run.name.toUpperCase() };
    });
    // The parts of the page beside the drawing that change by step: the note after the calls,
    // and the questions, listed while their markers are drawn.
    const questions = document.getElementById('questions');
    const pageTracks = tracksOf(calls).concat(questions ? tracksOf(questions) : []);
    const zoom = new Zoom(pane, svg);
    let current = -1;
    const panel = document.getElementById('predict-panel');
    const predictor = panel ? new Predictor(panel, document.getElementById('predict')) : null;
    // The address of a step: its first line, and the predict mode when it is on.
    const addressOf = (line) => '#line=' + line + (predictor && predictor.on ? '&predict=1' : '');
    // The index last tried, answered again at every step: from the start, the one the
    // field is filled with.
    let tried = document.getElementById('index').value || null;
    // The learner panned or zoomed the diagram since the step shown: the next step leaves it.
    let held = false;
    const hold = () => {
      held = true;
      zoom.stop();
    };
    const zoomTo = (next, at, point) => {
      hold();
      zoom.to(next, at, point);
    };
    // Drawn as one moment of the run, as --at draws it.
    svg.classList.add('moment');

    // Each run's answer, after its label when there are two.
    function probe(text) {
      tried = text;
      svg.querySelectorAll('.probe').forEach((part) => part.classList.remove('probe'));
      landing.textContent = '';
      for (const run of runs) {
        const found = run.field.answer(text, current);
        const part = found.part ? run.root.querySelector(found.part) : null;
        if (part) {
          part.classList.add('probe');
        }
        const answer = document.createElement('span');
        answer.className = 'answer';
        write(answer, runs.length > 1
          ? run.field.say('run-answer', { answer: found.text, run: run.label }) : found.text,
        data.literal);
        landing.append(answer);
      }
    }

    // The statement that did what the step tells, with the lines around it for
    // print; the other lines that wrote the step's line; and the calls that led there.
    function markCode(step) {
      document.querySelectorAll('#code li[aria-current], #code li.near, #code li.also')
        .forEach((item) => {
          item.removeAttribute('aria-current');
          item.classList.remove('near', 'also');
        });
      const statement = document.getElementById(step.dataset.code);
      statement.setAttribute('aria-current', 'location');
      (step.dataset.wrote || '').split(' ').filter((id) => id !== '').forEach((id) => {
        document.getElementById(id).classList.add('also');
      });
      let [before, after] = [statement, statement];
      for (let i = 0; i < 3; ++i) {
        before = before.previousElementSibling || before;
        after = after.nextElementSibling || after;
        before.classList.add('near');
        after.classList.add('near');
      }
      if (step.dataset.also) {
        document.getElementById(step.dataset.also).classList.add('also');
      }
      chain.textContent = calls.dataset.label + ' ' + step.dataset.calls;
      reveal(around([statement], codePane), true, calls.getBoundingClientRect().bottom);
    }

    function show(index) {
      const clamped = Math.max(0, Math.min(steps.length - 1, index));
      if (clamped === current) {
        return;
      }
      const opening = current === -1;
      current = clamped;
      if (predictor) {
        predictor.shown(current, steps.length - 1);
      }
      const step = steps[current];
      steps.forEach((other) => other.removeAttribute('aria-current'));
      step.setAttribute('aria-current', 'step');
      runs.forEach((run) => showTracks(run.tracks, Number(step.dataset[run.last])));
      showTracks(pageTracks, Number(step.dataset.last));
      if (tried !== null) {
        probe(tried);
      }
      write(sentence, step.dataset.sentence, data.literal);
      counter.textContent = counter.dataset.template
        .replace('{step}', String(current + 1)).replace('{steps}', String(steps.length));
      slider.value = String(current + 1);
      history.replaceState(null, '', addressOf(step.dataset.first));
      // The sentence has set the header's height, and so each pane's: the statement, the
      // line and what the step touched are brought into view in the panes as they now are.
      markCode(step);
      const line = around([step], transcriptPane);
      if (line) {
        reveal(line, false);
      }
      const changed = zoom.boxOf(Array.from(svg.querySelectorAll('.now')));
      if (held) {
        held = false;
      } else if (changed) {
        zoom.follow(changed, !opening);
      }
    }

    // The step that shows line n: its own, or the left-out lines it falls in.
    function stepOfLine(n) {
      const found = steps.findIndex((step) => n >= Number(step.dataset.first) &&
        n <= Number(step.dataset.last));
      return found < 0 ? 0 : found;
    }

    // The line an address names: its line parameter, percent-decoded, when that
    // is digits and nothing else, as the step slider would take a number; else none.
    function lineOfAddress(hash) {
      const parameter = hash.replace(/^#/, '').split('&').find((part) => part.startsWith('line='));
      if (parameter === undefined) {
        return null;
      }
      try {
        const value = decodeURIComponent(parameter.slice('line='.length));
        return /^[0-9]+$/.test(value) ? Number(value) : null;
      } catch {
        return null;
      }
    }

    // The step an address names; a line outside the run opens the nearest step
    // there is, anything else (no line, a sign, a blank, an exponent) the first;
    // and the address is made to name it.
    function fromAddress() {
      const asked = lineOfAddress(location.hash);
      const lastLine = Number(steps[steps.length - 1].dataset.last);
      if (predictor) {
        predictor.turn(location.hash.replace(/^#/, '').split('&').includes('predict=1'));
      }
      show(stepOfLine(asked === null ? 1 : Math.max(1, Math.min(lastLine, asked))));
      history.replaceState(null, '', addressOf(steps[current].dataset.first));
    }

    zoom.to(1);
    document.getElementById('zoom-in').addEventListener('click', () => zoomTo(zoom.zoom * 1.25));
    document.getElementById('zoom-out').addEventListener('click', () => zoomTo(zoom.zoom / 1.25));
    document.getElementById('zoom-fit').addEventListener('click', () => zoomTo(zoom.fit()));
    // The wheel pans, or with ctrl zooms; a finger on the pane, or the pointer on its
    // scrollbars, pans it, and so do the keys that page through it.
    pane.addEventListener('wheel', (event) => {
      hold();
      if (event.ctrlKey) {
        event.preventDefault();
        zoom.to(zoom.zoom * Math.exp(-event.deltaY / 300), { x: event.clientX, y: event.clientY });
      }
    }, { passive: false });
    pane.addEventListener('keydown', (event) => {
      if (['PageUp', 'PageDown', ' '].includes(event.key)) {
        hold();
      }
    });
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
      const view = pane.getBoundingClientRect();
      const onScrollbar = event.clientX - view.left - pane.clientLeft >= pane.clientWidth ||
        event.clientY - view.top - pane.clientTop >= pane.clientHeight;
      if (event.pointerType !== 'mouse' || onScrollbar) {
        hold();
      }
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
    // Forward one step: in the predict mode, its question first, if it has one.
    const forward = () => {
      const next = Math.min(current + 1, steps.length - 1);
      if (next === current || !predictor || !predictor.ask(next, steps[next].dataset.first)) {
        show(next);
      }
    };
    document.getElementById('next').addEventListener('click', forward);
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
      if (event.key === 'ArrowRight') {
        event.preventDefault();
        forward();
        return;
      }
      const to = { ArrowLeft: current - 1, Home: 0, End: steps.length - 1 }[event.key];
      const zoomed = { '+': () => zoom.zoom * 1.25, '=': () => zoom.zoom * 1.25,
        '-': () => zoom.zoom / 1.25, 0: () => zoom.fit() }[event.key];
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
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      probe(document.getElementById('index').value);
    });
    if (predictor) {
      const sentenceOf = (index) => steps[index].dataset.sentence;
      const answered = (skip) => {
        const step = predictor.answer(skip, sentenceOf);
        if (step !== null) {
          // The verdict announces the sentence with it: the sentence's own region keeps still.
          sentence.setAttribute('aria-live', 'off');
          show(step);
          requestAnimationFrame(() => sentence.setAttribute('aria-live', 'polite'));
          document.getElementById('predict-check').focus();
        }
      };
      document.getElementById('predict-check').addEventListener('click', () => answered(false));
      document.getElementById('predict-skip').addEventListener('click', () => answered(true));
      predictor.toggle.addEventListener('change', () => {
        predictor.turn(predictor.toggle.checked);
        history.replaceState(null, '', addressOf(steps[current].dataset.first));
      });
      svg.addEventListener('click', (event) => predictor.pick(event.target));
    }
    window.addEventListener('hashchange', fromAddress);
    fromAddress();
  }

  start();
}());
