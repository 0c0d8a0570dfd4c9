// Checks a diagram with the browser's own layout, after its fonts have drawn
// it: every label lies inside its box, every box inside the box that holds
// it (the outermost inside the picture), no two boxes of one kind overlap,
// nor two boxes side by side in the same box, no label covers a box inside
// its own box, no label outside every box covers a box, no block is wider
// than its elements and no note between blocks wider than its block. Writes
// "layout ok: ..." or one line per fault into the element #result. What a
// page hides at the step it shows is not drawn, and not checked.
(function checkLayout() {
  const svg = document.querySelector('svg');
  const faults = [];
  const slack = 0.5;  // pixels: rounding, not overlap
  const drawn = (element) => element.getClientRects().length > 0;

  const picture = {x: 0, y: 0, width: svg.width.baseVal.value, height: svg.height.baseVal.value};
  const rectOf = (box) => box.querySelector(':scope > rect').getBBox();
  const nameOf = (box) => {
    const data = Object.entries(box.dataset)
                     .filter(([key]) => key !== 'kind')
                     .map(([key, value]) => `${key}=${value}`);
    return `${box.dataset.kind} box (${data.join(' ')})`;
  };
  const inside = (inner, outer) => inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
      inner.x + inner.width <= outer.x + outer.width + slack &&
      inner.y + inner.height <= outer.y + outer.height + slack;
  const overlap = (a, b) =>
      Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x) > slack &&
      Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y) > slack;
  const holderOf = (element) => element.parentElement.closest('g.box');
  const boxesIn = (holder) => Array.from(holder.querySelectorAll(':scope > g.box')).filter(drawn);
  const forEachPair = (items, visit) => {
    for (let i = 0; i < items.length; ++i) {
      for (let j = i + 1; j < items.length; ++j) {
        visit(items[i], items[j]);
      }
    }
  };

  const boxes = Array.from(svg.querySelectorAll('g.box')).filter(drawn);
  for (const box of boxes) {
    const holder = holderOf(box);
    if (!inside(rectOf(box), holder ? rectOf(holder) : picture)) {
      faults.push(`${nameOf(box)} is not inside ${holder ? nameOf(holder) : 'the picture'}`);
    }
    for (const label of Array.from(box.querySelectorAll(':scope > text')).filter(drawn)) {
      if (!inside(label.getBBox(), rectOf(box))) {
        faults.push(`label "${label.textContent}" is not inside its ${nameOf(box)}`);
      }
      for (const inner of boxesIn(box)) {
        if (overlap(label.getBBox(), rectOf(inner))) {
          faults.push(`label "${label.textContent}" of ${nameOf(box)} covers ${nameOf(inner)}`);
        }
      }
    }
    forEachPair(boxesIn(box), (a, b) => {
      if (overlap(rectOf(a), rectOf(b))) {
        faults.push(`${nameOf(a)} and ${nameOf(b)}, side by side, overlap`);
      }
    });
  }
  forEachPair(boxes, (a, b) => {
    if (a.dataset.kind === b.dataset.kind && overlap(rectOf(a), rectOf(b))) {
      faults.push(`${nameOf(a)} and ${nameOf(b)} overlap`);
    }
  });
  const freeLabels = Array.from(svg.querySelectorAll('text'))
                         .filter((t) => !t.closest('g.box') && drawn(t));
  for (const label of freeLabels) {
    if (!inside(label.getBBox(), picture)) {
      faults.push(`label "${label.textContent}" is not inside the picture`);
    }
    for (const box of boxes) {
      if (overlap(label.getBBox(), rectOf(box))) {
        faults.push(`label "${label.textContent}" covers ${nameOf(box)}`);
      }
    }
  }
  // Shapes that fit: a block no wider than its elements and its padding, a
  // note between blocks no wider than the block it follows.
  const padding = 8;
  for (const block of boxes.filter((box) => box.dataset.kind === 'block')) {
    const cells = boxesIn(block).map(rectOf);
    if (cells.length > 0) {
      const right = Math.max(...cells.map((cell) => cell.x + cell.width));
      const rect = rectOf(block);
      if (rect.x + rect.width - right > padding + slack) {
        faults.push(`${nameOf(block)} is wider than its elements`);
      }
    }
  }
  for (const gap of boxes.filter((box) => box.dataset.kind === 'gap')) {
    const block = svg.querySelector(`g.box[data-kind="block"][data-row="${gap.dataset.fromRow}"]`);
    if (block && rectOf(gap).width > rectOf(block).width + slack) {
      faults.push(`${nameOf(gap)} is wider than ${nameOf(block)}`);
    }
  }
  const labels = svg.querySelectorAll('text').length;
  document.getElementById('result').textContent = faults.length === 0 ?
      `layout ok: ${boxes.length} boxes, ${labels} labels` :
      faults.join('\n');
})();
