// window_place.js: where the window stands in the page and how large it may be: wholly in the page as the page changes size, centred until the grip moves it, and filling the page when the player asks.

export class WindowPlace {
  #form;
  #canvas;
  #size;
  #onResize;
  // The window's left edge in the page once the grip has moved it, null
  // while the page still centres it.
  #left = null;
  // The size the player chose (the designed size until they do): the page
  // gives the field as much of it as it has room for, and gives it back
  // when it has the room again.
  #wanted = null;
  // While the window fills the page: the size and place to go back to.
  #before = null;
  #dragging = false;

  // form: the window; canvas: the field; size(): the field's size now, as
  // [width, height]; onResize(width, height): the field is to take this
  // size, which the game keeps or answers with the size it keeps.
  constructor({ form, canvas, size, onResize }) {
    this.#form = form;
    this.#canvas = canvas;
    this.#size = size;
    this.#onResize = onResize;
    addEventListener('resize', () => this.#refit());
  }

  get filled() {
    return this.#before !== null;
  }

  // The size the window opens with: the one asked for, or less where the
  // page has not the room.
  opening(width, height) {
    this.#wanted = [width, height];
    return this.#fit(width, height);
  }

  // A drag of the grip, or its keys, began or ended: the page leaves the
  // window alone meanwhile.
  set dragging(on) {
    this.#dragging = on;
  }

  // The grip asks for this size; the window keeps its left edge, and moves
  // left only as far as it must to stay in the page, so that a drag can
  // take all of the page's width. A window that fills the page no longer
  // does, and stays where it is.
  ask(width, height) {
    if (this.filled) {
      this.#before = null;
      this.#form.style.marginTop = '0px';
      this.#form.classList.remove('filled');
    }
    this.#pin();
    this.#resize(Math.max(width, 0), Math.max(height, 0));
    this.#wanted = this.#size();
  }

  // Fills the page with the window, the menu bar kept, or gives it back the
  // size and place it had before.
  toggleFilled() {
    if (this.filled) {
      const { wanted, left, top } = this.#before;
      this.#before = null;
      this.#form.classList.remove('filled');
      this.#form.style.marginTop = top;
      this.#wanted = wanted;
      this.#left = left;
      this.#form.style.marginLeft = left === null ? '' : `${left}px`;
      this.#resize(...this.#fit(...wanted));
      return;
    }
    this.#before = { wanted: this.#wanted, left: this.#left, top: this.#form.style.marginTop };
    this.#form.classList.add('filled');
    this.#left = 0;
    this.#form.style.marginLeft = '0px';
    this.#resize(...this.#fit(Infinity, Infinity));
  }

  // The page changed size (the browser's window, its zoom, a phone turned):
  // the window takes what it had, as far as the page has room, and stays in
  // view, the grip with it.
  #refit() {
    if (this.#dragging || this.#wanted === null) return;
    const [width, height] = this.filled ? [Infinity, Infinity] : this.#wanted;
    // A window that overflowed the page gave it scroll bars, which leave
    // it less room until the window fits: once more, then, without them.
    for (let again = 0; again < 3; again++) {
      const [w, h] = this.#fit(width, height);
      const [now, nowHeight] = this.#size();
      if (w === now && h === nowHeight) break;
      this.#resize(w, h);
    }
    this.#keepInPage();
  }

  #resize(width, height) {
    const [now, nowHeight] = this.#size();
    if (width !== now || height !== nowHeight) this.#onResize(width, height);
    this.#keepInPage();
  }

  // As much of width by height as the page has room for.
  #fit(width, height) {
    const w = Math.min(width, this.#pageWidth());
    return [w, Math.min(height, this.#mostHeight(w))];
  }

  #pageWidth() {
    return document.documentElement.clientWidth;
  }

  // The field's most height for a window `width` wide where it stands: what
  // the page has under the window's top once the menu bar (which may take
  // two rows when narrow) and the grip's strip are in, and the margin below.
  #mostHeight(width) {
    const form = this.#form;
    const was = form.style.width;
    form.style.width = `${width}px`;
    const box = form.getBoundingClientRect();
    const besides = box.height - this.#canvas.getBoundingClientRect().height;
    const margin = parseFloat(getComputedStyle(form).marginBottom);
    form.style.width = was;
    return Math.max(Math.floor(document.documentElement.clientHeight - (box.top + scrollY) - besides - margin), 0);
  }

  // A window grown from its middle would move its corner half as far as the
  // pointer, and slide its menu bar: as a desktop window keeps its top-left
  // corner when its frame is dragged, this one stays where it stands.
  #pin() {
    if (this.#left !== null) return;
    this.#left = this.#form.getBoundingClientRect().left + scrollX;
    this.#form.style.marginLeft = `${this.#left}px`;
  }

  // A window that would pass the page's right edge moves left as far as it
  // needs to stay in it, as far as it can.
  #keepInPage() {
    if (this.#left === null) return;
    const room = Math.max(this.#pageWidth() - this.#form.offsetWidth, 0);
    if (this.#left <= room) return;
    this.#left = room;
    this.#form.style.marginLeft = `${room}px`;
  }
}
