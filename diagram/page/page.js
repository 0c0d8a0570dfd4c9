'use strict';
// Steps through the run: after each step, every object of the diagram is
// marked with its state (data-state), cells not yet written show the 0 they
// hold, and the step's line is the current one. One step is one transcript
// line, or the cell lines left out of a large run together.
(function () {
  const steps = Array.from(document.querySelectorAll('#transcript li'));
  const slider = document.getElementById('step');
  const counter = document.getElementById('counter');
  const sentence = document.getElementById('sentence');
  const objects = Array.from(document.querySelectorAll('#diagram [data-made-line]'));
  const cells = Array.from(document.querySelectorAll('#diagram [data-written-line]'));
  let current = -1;
  // Drawn as one moment of the run, as --at draws it.
  document.querySelector('#diagram svg').classList.add('moment');

  const number = (text) => (text === undefined ? Infinity : Number(text));
  const within = (line, first, last) => line >= first && line <= last;

  function stateAfter(object, line) {
    if (line < number(object.dataset.madeLine)) {
      return 'not-made';
    }
    return line >= number(object.dataset.destroyedLine) ? 'destroyed' : 'alive';
  }

  // What the step made, used or destroyed.
  function touched(object, first, last) {
    const lines = [object.dataset.madeLine, object.dataset.destroyedLine,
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
    step.scrollIntoView({ block: 'nearest' });
    for (const object of objects) {
      object.dataset.state = stateAfter(object, last);
      object.classList.toggle('now', touched(object, first, last));
    }
    for (const cell of cells) {
      const written = last >= Number(cell.dataset.writtenLine);
      cell.classList.toggle('unwritten', !written);
      cell.querySelector('text.value').textContent = written ? cell.dataset.value : '0';
    }
    sentence.textContent = step.dataset.sentence;
    counter.textContent = counter.dataset.template
      .replace('{step}', String(current + 1)).replace('{steps}', String(steps.length));
    slider.value = String(current + 1);
    history.replaceState(null, '', '#line=' + step.dataset.first);
  }

  // The step that shows line n: its own, or the left-out lines it falls in.
  function stepOfLine(n) {
    const found = steps.findIndex((step) => within(n, Number(step.dataset.first),
      Number(step.dataset.last)));
    return found < 0 ? 0 : found;
  }

  function fromAddress() {
    const match = /^#line=(\d+)$/.exec(location.hash);
    show(match ? stepOfLine(Number(match[1])) : 0);
  }

  document.getElementById('first').addEventListener('click', () => show(0));
  document.getElementById('previous').addEventListener('click', () => show(current - 1));
  document.getElementById('next').addEventListener('click', () => show(current + 1));
  document.getElementById('last').addEventListener('click', () => show(steps.length - 1));
  slider.addEventListener('input', () => show(Number(slider.value) - 1));
  steps.forEach((step, index) => step.addEventListener('click', () => show(index)));
  document.addEventListener('keydown', (event) => {
    if (event.target === slider || event.altKey || event.ctrlKey || event.metaKey) {
      return;  // the slider steps by itself
    }
    const to = { ArrowLeft: current - 1, ArrowRight: current + 1, Home: 0,
      End: steps.length - 1 }[event.key];
    if (to !== undefined) {
      event.preventDefault();
      show(to);
    }
  });
  window.addEventListener('hashchange', fromAddress);
  fromAddress();
}());
