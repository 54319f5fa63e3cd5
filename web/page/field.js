// field.js: the green canvas that plays the window's client area: its size, the crisp copy of the backing image and the pointer.
import { Surface } from './surface.js';

// The game's colour 0x00BBGGRR as CSS writes it, #rrggbb.
function cssColour(colour) {
  return `#${[colour & 0xff, (colour >>> 8) & 0xff, (colour >>> 16) & 0xff].map((v) => v.toString(16).padStart(2, '0')).join('')}`;
}

export class Field {
  #form;
  #canvas;
  #context;
  #ratio = 1;
  #shown = false;
  #surface;

  // background: the window's colour, 0x00BBGGRR, where the game has not
  // drawn; numbersPerDraw: the numbers a rectangle takes in a batch's draws;
  // onPointer(x, y): the pointer moved, in whole CSS pixels of the field.
  constructor({ form, canvas, background, numbersPerDraw, onPointer }) {
    this.#form = form;
    this.#canvas = canvas;
    canvas.style.backgroundColor = cssColour(background);
    // A canvas kept in memory (what willReadFrequently asks for), not on the
    // GPU: a tile is put into it in a microsecond or two, while WebKit puts
    // each into a GPU canvas by waiting on the GPU, a third of a
    // millisecond a tile and some 40 ms a tick.
    this.#context = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
    this.#surface = new Surface(0, 0, background, numbersPerDraw);
    this.#ratio = devicePixelRatio || 1;
    this.#watchRatio();
    this.#listenToPointer(onPointer);
  }

  get width() {
    return this.#surface.width;
  }

  get height() {
    return this.#surface.height;
  }

  // The client area takes this size; the window (menu bar included) is as
  // wide as the field.
  setSize(width, height) {
    if (width === this.width && height === this.height) return;
    this.#canvas.style.width = `${width}px`;
    this.#canvas.style.height = `${height}px`;
    this.#form.style.width = `${width}px`;
    this.#sizeBacking(width, height);
  }

  // The draws of a batch, shown at once: the canvas is the browser's to
  // put on screen at its next frame, and a frame asked for besides would
  // cost a callback a tick for nothing.
  draw(draws) {
    this.#surface.draw(draws);
    this.#present();
  }

  // The canvas holds one pixel per device pixel, so that a sheep stays a
  // sharp square at any zoom or screen density.
  #sizeBacking(width, height) {
    this.#surface.resize(width, height, this.#ratio);
    this.#canvas.width = this.#surface.deviceWidth;
    this.#canvas.height = this.#surface.deviceHeight;
  }

  // The ratio changes with the page's zoom or a move to another screen. The
  // browser says so at once, where it does; each batch looks again besides.
  #watchRatio() {
    const query = matchMedia(`(resolution: ${this.#ratio}dppx)`);
    query.addEventListener('change', () => this.#present(), { once: true });
  }

  // If the ratio changed, the canvas is sized anew and all of it is to be
  // shown again.
  #followRatio() {
    const ratio = devicePixelRatio || 1;
    if (ratio === this.#ratio) return;
    this.#ratio = ratio;
    this.#sizeBacking(this.width, this.height);
    this.#watchRatio();
  }

  // Only what changed since the last copy is copied, in one piece.
  #present() {
    this.#followRatio();
    const changed = this.#surface.takeChanged();
    if (changed === null) return;
    const { image, x, y, width, height } = changed;
    this.#context.putImageData(image, 0, 0, x, y, width, height);
    // The first frame that holds the field is the one about to be drawn.
    if (!this.#shown) requestAnimationFrame(() => performance.mark('brellwin-first-frame'));
    this.#shown = true;
  }

  #point(e) {
    const box = this.#canvas.getBoundingClientRect();
    return { x: Math.floor(e.clientX - box.left), y: Math.floor(e.clientY - box.top) };
  }

  // Moves over the field reach the game; so do all moves, anywhere, while
  // the button pressed over it (or the finger put on it) is held, as the
  // desktop window keeps the pointer during a drag.
  #listenToPointer(onPointer) {
    const canvas = this.#canvas;
    // The desktop's field has no context menu; the rest of the page keeps
    // the browser's.
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    canvas.addEventListener('pointerdown', (e) => {
      if (!e.isPrimary || e.button !== 0) return;
      canvas.setPointerCapture(e.pointerId);
      const p = this.#point(e);
      onPointer(p.x, p.y);
    });
    canvas.addEventListener('pointermove', (e) => {
      if (!e.isPrimary) return;
      const p = this.#point(e);
      const inside = p.x >= 0 && p.y >= 0 && p.x < this.width && p.y < this.height;
      if (inside || canvas.hasPointerCapture(e.pointerId)) onPointer(p.x, p.y);
    });
  }
}
