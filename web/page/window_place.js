// window_place.js: where the window stands in the page and how large it may be: wholly in the page, its border with it, as the page changes size, centred until the grip moves it, and filling the page when the player asks.

export class WindowPlace {
  #form;
  #canvas;
  #size;
  #onResize;
  // A box over the whole page, as it stands: the room the page has, to the
  // fraction of a pixel that a zoom leaves (1366 device pixels at 125% are
  // 1092.8 CSS pixels), less any scroll bars. The page's clientWidth rounds
  // it, and may round it up.
  #room;
  // The window's border, drawn round its box (style.css's --border): kept
  // in the page but where the window fills it.
  #border;
  // What the player chose, which the window goes back to whenever the page
  // has the room: its size (the designed size until they do) and its left
  // edge in the page, null while the page still centres it.
  #wanted = null;
  #left = null;
  // Whether it stands in the page's top left corner, margins and border
  // outside the page: filling it, or dragged from there.
  #corner = false;
  // While the window fills the page: what it goes back to.
  #before = null;

  // form: the window; canvas: the field; size(): the field's size now, as
  // [width, height]; onResize(width, height): the field is to take this
  // size, which the game keeps or answers with the size it keeps.
  constructor({ form, canvas, size, onResize }) {
    this.#form = form;
    this.#canvas = canvas;
    this.#size = size;
    this.#onResize = onResize;
    this.#room = document.createElement('div');
    Object.assign(this.#room.style, { position: 'fixed', inset: '0', visibility: 'hidden', pointerEvents: 'none' });
    this.#room.setAttribute('aria-hidden', 'true');
    document.body.append(this.#room);
    this.#border = parseFloat(getComputedStyle(form).getPropertyValue('--border')) || 0;
    addEventListener('resize', () => this.#refit());
  }

  get filled() {
    return this.#before !== null;
  }

  // The size the window opens with: the one asked for, or less where the
  // page has not the room.
  opening(width, height) {
    this.#wanted = [width, height];
    this.#show();
    return this.#fit(width, height);
  }

  // The grip asks for this size; the window keeps its left edge, and moves
  // left only as far as it must to stay in the page, so that a drag can
  // take all of the page's width: where the grip leaves it is its place
  // from then on. A window that fills the page no longer does, and stays
  // where it is.
  ask(width, height) {
    this.#before = null;
    if (this.#left === null) this.#left = this.#form.getBoundingClientRect().left + scrollX;
    this.#resize(Math.max(width, 0), Math.max(height, 0));
    this.#left = this.#leftInPage();
    this.#wanted = this.#size();
  }

  // Fills the page with the window, the menu bar kept, or gives it back the
  // size and place it had before, as far as the page now has room for them.
  toggleFilled() {
    if (this.filled) {
      ({ wanted: this.#wanted, left: this.#left, corner: this.#corner } = this.#before);
      this.#before = null;
    } else {
      this.#before = { wanted: this.#wanted, left: this.#left, corner: this.#corner };
      this.#left = 0;
      this.#corner = true;
    }
    this.#refit();
  }

  // The page changed size (the browser's window, its zoom, a phone turned),
  // or the window is to fill it or no longer: the window takes what the
  // player chose, as far as the page has room, and stays in view, the grip
  // and its border with it.
  #refit() {
    if (this.#wanted === null) return;
    const [width, height] = this.filled ? [Infinity, Infinity] : this.#wanted;
    this.#show();
    // A window that overflowed the page gave it scroll bars, which leave
    // it less room until the window fits: once more, then, without them.
    for (let again = 0; again < 3; again++) {
      const [w, h] = this.#fit(width, height);
      const [now, nowHeight] = this.#size();
      if (w === now && h === nowHeight) break;
      this.#resize(w, h);
    }
    this.#show();
  }

  #resize(width, height) {
    const [now, nowHeight] = this.#size();
    if (width !== now || height !== nowHeight) this.#onResize(width, height);
    this.#show();
  }

  // The window's margins for where it stands: in the corner, at its left
  // edge, moved left as far as it must to keep in the page, or centred by
  // the style sheet.
  #show() {
    const style = this.#form.style;
    style.marginTop = this.#corner ? '0px' : '';
    style.marginBottom = this.filled ? '0px' : '';
    style.marginLeft = this.#left === null ? '' : `${this.#leftInPage()}px`;
  }

  #leftInPage() {
    const most = this.#pageRoom().width - this.#form.offsetWidth - this.#border;
    return Math.max(Math.min(this.#left, most), 0);
  }

  // As much of width by height as the page has room for: whole CSS pixels
  // within its room, the border's too.
  #fit(width, height) {
    const sides = this.#corner ? 0 : 2 * this.#border;
    const w = Math.min(width, wholePixels(this.#pageRoom().width - sides));
    return [w, Math.min(height, this.#mostHeight(w))];
  }

  #pageRoom() {
    return this.#room.getBoundingClientRect();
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
    return Math.max(wholePixels(this.#pageRoom().height - (box.top + scrollY) - besides - margin), 0);
  }
}

// The whole CSS pixels in a length the browser measured, which it gives to
// a 64th of a pixel or finer, and in single precision: 1092.8 may come as
// 1092.800048828125, and 536 as 535.99997.
function wholePixels(length) {
  return Math.floor(length + 1 / 1024);
}
