// size_grip.js: the size grip under the field's bottom-right corner: dragged, or moved by the arrow keys, it asks for a new client size, and the window keeps its left edge meanwhile.

// The keyboard's way: an arrow moves the corner a pixel its way, ten with
// Shift: Up makes the field lower, Left narrower.
const Steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

export class SizeGrip {
  #form;
  #size;
  #onResize;
  // The window's left edge in the page once the grip has moved it, null
  // while the page still centres it.
  #left = null;
  #drag = null;

  // grip: its element; form: the window; size(): the field's size now, as
  // [width, height]; onResize(width, height): the grip asks for this size.
  // It passes on any size it is taken to: the game owns the minimum, and
  // answers with the size it keeps.
  constructor({ grip, form, size, onResize }) {
    this.#form = form;
    this.#size = size;
    this.#onResize = onResize;
    grip.addEventListener('pointerdown', (e) => {
      if (!e.isPrimary || e.button !== 0) return;
      e.preventDefault();
      grip.setPointerCapture(e.pointerId);
      this.#pin();
      const [width, height] = size();
      this.#drag = { x: e.pageX, y: e.pageY, width, height };
    });
    grip.addEventListener('pointermove', (e) => {
      const drag = this.#drag;
      if (drag === null || !grip.hasPointerCapture(e.pointerId)) return;
      this.#ask(Math.round(drag.width + e.pageX - drag.x), Math.round(drag.height + e.pageY - drag.y));
    });
    const end = () => {
      this.#drag = null;
    };
    grip.addEventListener('pointerup', end);
    grip.addEventListener('pointercancel', end);
    grip.addEventListener('keydown', (e) => {
      const step = Steps[e.key];
      if (!step || e.altKey || e.ctrlKey || e.metaKey) return;
      e.preventDefault();
      this.#pin();
      const by = e.shiftKey ? 10 : 1;
      const [width, height] = size();
      this.#ask(width + step[0] * by, height + step[1] * by);
    });
    addEventListener('resize', () => this.#keepInPage());
  }

  #ask(width, height) {
    const [now, nowHeight] = this.#size();
    const w = Math.max(width, 0);
    const h = Math.max(height, 0);
    if (w !== now || h !== nowHeight) this.#onResize(w, h);
  }

  // A window grown from its middle would move its corner half as far as the
  // pointer, and slide its menu bar: as a desktop window keeps its top-left
  // corner when its frame is dragged, this one stays where it stands.
  #pin() {
    if (this.#left !== null) return;
    this.#left = this.#form.getBoundingClientRect().left + scrollX;
    this.#form.style.marginLeft = `${this.#left}px`;
  }

  // A page made narrower moves the window left as far as it needs to stay
  // in it, as far as it can; a drag is not disturbed.
  #keepInPage() {
    if (this.#left === null || this.#drag !== null) return;
    const room = Math.max(document.documentElement.clientWidth - this.#form.offsetWidth, 0);
    if (this.#left <= room) return;
    this.#left = room;
    this.#form.style.marginLeft = `${room}px`;
  }
}
