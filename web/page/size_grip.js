// size_grip.js: the size grip under the field's bottom-right corner: dragged, or moved by the arrow keys, it asks for a new client size; a double click (or Enter) fills the page with the window, and the next gives it back its size.

// The keyboard's way: an arrow moves the corner a pixel its way, ten with
// Shift: Up makes the field lower, Left narrower.
const Steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

export class SizeGrip {
  #place;
  #drag = null;

  // grip: its element; place: the window's WindowPlace, which the grip asks
  // for sizes; size(): the field's size now, as [width, height]. The game
  // owns the minimum, and answers with the size it keeps.
  constructor({ grip, place, size }) {
    this.#place = place;
    grip.addEventListener('pointerdown', (e) => {
      if (!e.isPrimary || e.button !== 0) return;
      e.preventDefault();
      grip.setPointerCapture(e.pointerId);
      const [width, height] = size();
      this.#drag = { x: e.pageX, y: e.pageY, width, height };
    });
    grip.addEventListener('pointermove', (e) => {
      const drag = this.#drag;
      if (drag === null || !grip.hasPointerCapture(e.pointerId)) return;
      this.#ask(Math.round(drag.width + e.pageX - drag.x), Math.round(drag.height + e.pageY - drag.y), size);
    });
    const end = () => {
      this.#drag = null;
    };
    grip.addEventListener('pointerup', end);
    grip.addEventListener('pointercancel', end);
    // A desktop window fills the screen at a double click on its title, and
    // goes back at the next: this one fills the page.
    grip.addEventListener('dblclick', (e) => {
      e.preventDefault();
      place.toggleFilled();
    });
    grip.addEventListener('keydown', (e) => {
      if (e.altKey || e.ctrlKey || e.metaKey) return;
      if ((e.key === 'Enter' || e.key === ' ') && !e.shiftKey) {
        e.preventDefault();
        if (!e.repeat) place.toggleFilled();
        return;
      }
      const step = Steps[e.key];
      if (!step) return;
      e.preventDefault();
      const by = e.shiftKey ? 10 : 1;
      const [width, height] = size();
      this.#ask(width + step[0] * by, height + step[1] * by, size);
    });
  }

  #ask(width, height, size) {
    const [now, nowHeight] = size();
    if (width !== now || height !== nowHeight) this.#place.ask(width, height);
  }
}
