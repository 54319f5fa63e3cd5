// surface.js: the field's backing image at the canvas's density: the game's fills, in CSS pixels, land there at whole device pixels, and what they changed is noted for the next frame.

const littleEndian = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;

// The game's 0x00BBGGRR colour as one opaque RGBA pixel of an ImageData.
function pixelOf(colour) {
  const r = colour & 0xff;
  const g = (colour >>> 8) & 0xff;
  const b = (colour >>> 16) & 0xff;
  return littleEndian ? (0xff000000 | (b << 16) | (g << 8) | r) >>> 0 : ((r << 24) | (g << 16) | (b << 8) | 0xff) >>> 0;
}

// Sets the rectangle x0..x1 by y0..y1 (exclusive) of values laid out in
// rows of this width. Most rectangles are a sheep's, a few values a row,
// which are set quicker one by one than by a call of fill(). (Called with
// one kind of typed array only: JavaScriptCore runs a loop that has met two
// kinds at the slower one's speed.)
function fillRows(values, width, x0, y0, x1, y1, value) {
  for (let row = y0 * width, end = y1 * width; row < end; row += width) {
    if (x1 - x0 > 16) values.fill(value, row + x0, row + x1);
    else for (let i = row + x0; i < row + x1; i++) values[i] = value;
  }
}

function ownRows(owners, width, x0, y0, x1, y1, fill) {
  for (let row = y0 * width, end = y1 * width; row < end; row += width) owners.fill(fill, row + x0, row + x1);
}

// The device pixels a fill from place to place + length CSS pixels covers
// at ratio device pixels a CSS pixel, from 0 to limit: its place rounded,
// its length rounded once for the ratio, at least one. So every sheep, and
// the centre point, is drawn at the same size wherever it stands, where
// device pixels under each CSS pixel's centre would make a sheep of 4 CSS
// pixels 3 or 4 device pixels wide at 0.8. At a whole ratio it is the
// fill's own pixels times the ratio.
function devicePixels(place, length, ratio, limit) {
  const from = Math.round(place * ratio);
  const to = from + Math.max(Math.round(length * ratio), 1);
  return [Math.max(from, 0), Math.min(to, limit)];
}

// Fills kept, oldest first, as left, top, right, bottom each, and their pixels.
const Numbers = 4;

export class Surface {
  #background;
  #numbersPerDraw;
  #ratio = 1;
  #image = null;
  #pixels = new Uint32Array(0);
  // What the field shows, whatever its density: for each of its CSS pixels
  // the fill that last covered it (counted from 1; 0, none: the
  // background), and those fills, clipped to the field, oldest first. At
  // another density the image is painted again from the fills that still
  // show, each at its own device pixels, as it was painted fill by fill.
  #owners = new Int32Array(0);
  #rects = new Int32Array(256 * Numbers);
  #fillPixels = new Uint32Array(256);
  #fills = 0;
  // The box round every fill since the last copy, in device pixels (empty
  // while x0 >= x1). One copy of it a frame costs less than one of each
  // changed part: in every engine a copy costs far more than its pixels,
  // and the first write into a canvas after a frame most of all.
  #x0 = 0;
  #y0 = 0;
  #x1 = 0;
  #y1 = 0;
  // The last colour filled with, and its pixel.
  #colour = -1;
  #pixel = 0;

  // background: the colour of what the game has not drawn, 0x00BBGGRR;
  // numbersPerDraw: the numbers a rectangle takes in a batch's draws.
  constructor(width, height, background, numbersPerDraw) {
    this.#background = pixelOf(background);
    this.#numbersPerDraw = numbersPerDraw;
    this.width = 0;
    this.height = 0;
    this.resize(width, height, 1);
  }

  // The image's size in device pixels: the canvas's.
  get deviceWidth() {
    return this.#image.width;
  }

  get deviceHeight() {
    return this.#image.height;
  }

  // The client area takes this size in CSS pixels, shown at ratio device
  // pixels a CSS pixel. What still fits is kept, the rest is background, as
  // the platform paints a newly uncovered part, and all of it is shown again.
  resize(width, height, ratio) {
    if (width !== this.width || height !== this.height) this.#keep(width, height);
    this.#ratio = ratio;
    this.#image = new ImageData(Math.max(Math.round(width * ratio), 1), Math.max(Math.round(height * ratio), 1));
    this.#pixels = new Uint32Array(this.#image.data.buffer);
    this.#repaint();
  }

  // All of the image is to be shown again (the canvas was cleared).
  invalidate() {
    this.#x0 = 0;
    this.#y0 = 0;
    this.#x1 = this.deviceWidth;
    this.#y1 = this.deviceHeight;
  }

  // A batch's draws: left, top, right (exclusive), bottom (exclusive) and
  // colour each, in the game's order, clipped here.
  draw(draws) {
    const n = this.#numbersPerDraw;
    for (let i = 0; i + n <= draws.length; i += n) {
      this.fill(draws[i], draws[i + 1], draws[i + 2], draws[i + 3], draws[i + 4]);
    }
  }

  fill(left, top, right, bottom, colour) {
    const x0 = Math.max(left, 0);
    const y0 = Math.max(top, 0);
    const x1 = Math.min(right, this.width);
    const y1 = Math.min(bottom, this.height);
    if (x0 >= x1 || y0 >= y1) return;
    if (colour !== this.#colour) {
      this.#colour = colour;
      this.#pixel = pixelOf(colour);
    }
    // A fill of the whole field hides every fill before it.
    if (x0 === 0 && y0 === 0 && x1 === this.width && y1 === this.height) this.#fills = 0;
    else if (this.#fills === this.#fillPixels.length) this.#makeRoom();
    const fill = ++this.#fills;
    const at = (fill - 1) * Numbers;
    const rects = this.#rects;
    rects[at] = x0;
    rects[at + 1] = y0;
    rects[at + 2] = x1;
    rects[at + 3] = y1;
    this.#fillPixels[fill - 1] = this.#pixel;
    ownRows(this.#owners, this.width, x0, y0, x1, y1, fill);
    this.#paint(x0, y0, x1, y1, this.#pixel);
  }

  // What changed since the last call, as the image at the canvas's density
  // and the box of it to put into the canvas, { image, x, y, width, height };
  // null where nothing did.
  takeChanged() {
    if (this.#x0 >= this.#x1 || this.#y0 >= this.#y1) return null;
    const changed = { image: this.#image, x: this.#x0, y: this.#y0, width: this.#x1 - this.#x0, height: this.#y1 - this.#y0 };
    this.#x1 = this.#x0;
    return changed;
  }

  // Paints the CSS pixels x0..x1 by y0..y1 at their device pixels.
  #paint(x0, y0, x1, y1, pixel) {
    const [dx0, dx1] = devicePixels(x0, x1 - x0, this.#ratio, this.deviceWidth);
    const [dy0, dy1] = devicePixels(y0, y1 - y0, this.#ratio, this.deviceHeight);
    if (dx0 >= dx1 || dy0 >= dy1) return;
    fillRows(this.#pixels, this.deviceWidth, dx0, dy0, dx1, dy1, pixel);
    if (this.#x0 >= this.#x1) {
      this.#x0 = dx0;
      this.#y0 = dy0;
      this.#x1 = dx1;
      this.#y1 = dy1;
    } else {
      if (dx0 < this.#x0) this.#x0 = dx0;
      if (dy0 < this.#y0) this.#y0 = dy0;
      if (dx1 > this.#x1) this.#x1 = dx1;
      if (dy1 > this.#y1) this.#y1 = dy1;
    }
  }

  // The image painted anew, at its density, from the fills that still show.
  #repaint() {
    this.#forgetHidden();
    this.#pixels.fill(this.#background);
    const rects = this.#rects;
    for (let f = 0; f < this.#fills; f++) {
      const at = f * Numbers;
      this.#paint(rects[at], rects[at + 1], rects[at + 2], rects[at + 3], this.#fillPixels[f]);
    }
    this.invalidate();
  }

  // The field of width by height keeps what still fits of what it showed;
  // the fills are cut to it.
  #keep(width, height) {
    const owners = new Int32Array(width * height);
    const keepWidth = Math.min(width, this.width);
    for (let y = 0; y < Math.min(height, this.height); y++) {
      owners.set(this.#owners.subarray(y * this.width, y * this.width + keepWidth), y * width);
    }
    const rects = this.#rects;
    for (let at = 0; at < this.#fills * Numbers; at += Numbers) {
      rects[at + 2] = Math.min(rects[at + 2], width);
      rects[at + 3] = Math.min(rects[at + 3], height);
    }
    this.#owners = owners;
    this.width = width;
    this.height = height;
  }

  // The fills that no pixel shows any longer are forgotten, the others
  // counted again from 1 in their order.
  #forgetHidden() {
    const number = new Int32Array(this.#fills + 1);
    const owners = this.#owners;
    for (let i = 0; i < owners.length; i++) number[owners[i]] = 1;
    number[0] = 0;
    let kept = 0;
    for (let f = 1; f <= this.#fills; f++) {
      if (number[f] === 0) continue;
      number[f] = ++kept;
      this.#rects.copyWithin((kept - 1) * Numbers, (f - 1) * Numbers, f * Numbers);
      this.#fillPixels[kept - 1] = this.#fillPixels[f - 1];
    }
    for (let i = 0; i < owners.length; i++) owners[i] = number[owners[i]];
    this.#fills = kept;
  }

  // Room for another fill: those hidden are forgotten, and where most
  // still show the room is doubled.
  #makeRoom() {
    this.#forgetHidden();
    if (this.#fills * 2 <= this.#fillPixels.length) return;
    const rects = new Int32Array(this.#rects.length * 2);
    rects.set(this.#rects);
    const pixels = new Uint32Array(this.#fillPixels.length * 2);
    pixels.set(this.#fillPixels);
    this.#rects = rects;
    this.#fillPixels = pixels;
  }
}
