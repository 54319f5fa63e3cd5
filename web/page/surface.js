// surface.js: the field's backing image at the canvas's density: the game's fills, in CSS pixels, land there at whole device pixels, and what they changed is noted for the next frame.

const littleEndian = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;

// The game's 0x00BBGGRR colour as one opaque RGBA pixel of an ImageData.
function pixelOf(colour) {
  const r = colour & 0xff;
  const g = (colour >>> 8) & 0xff;
  const b = (colour >>> 16) & 0xff;
  return littleEndian ? (0xff000000 | (b << 16) | (g << 8) | r) >>> 0 : ((r << 24) | (g << 16) | (b << 8) | 0xff) >>> 0;
}

// Sets the rectangle x0..x1 by y0..y1 (exclusive) of pixels laid out in
// rows of this width. Most rectangles are a sheep's, a few pixels a row,
// which are set quicker one by one than by a call of fill().
function fillRows(pixels, width, x0, y0, x1, y1, pixel) {
  for (let row = y0 * width, end = y1 * width; row < end; row += width) {
    if (x1 - x0 > 16) pixels.fill(pixel, row + x0, row + x1);
    else for (let i = row + x0; i < row + x1; i++) pixels[i] = pixel;
  }
}

export class Surface {
  #background;
  #numbersPerDraw;
  #shown = new Shown();
  #ratio = 1;
  #image = null;
  #pixels = null;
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
    this.resize(width, height, 1);
  }

  // The field's size in CSS pixels.
  get width() {
    return this.#shown.width;
  }

  get height() {
    return this.#shown.height;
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
  // the platform paints a newly uncovered part, and all of it is painted
  // again at the ratio from the fills that still show, as each was painted.
  resize(width, height, ratio) {
    this.#shown.resize(width, height);
    this.#ratio = ratio;
    this.#image = new ImageData(Math.max(Math.round(width * ratio), 1), Math.max(Math.round(height * ratio), 1));
    this.#pixels = new Uint32Array(this.#image.data.buffer);
    this.#pixels.fill(this.#background);
    this.#shown.forEach((x0, y0, x1, y1, pixel) => this.#paint(x0, y0, x1, y1, pixel));
    this.invalidate();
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
    this.#shown.add(x0, y0, x1, y1, this.#pixel);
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

  // Paints the CSS pixels x0..x1 by y0..y1 at their device pixels. A fill
  // stands at its place times the ratio, rounded, and is its size times the
  // ratio, rounded once, at least one device pixel: every sheep, and the
  // centre point, is drawn at one size wherever it stands, where the device
  // pixels under each CSS pixel's centre would make a sheep of 4 CSS pixels
  // 3 or 4 device pixels wide at 0.8. At a whole ratio it is the fill's own
  // pixels times the ratio.
  #paint(x0, y0, x1, y1, pixel) {
    const ratio = this.#ratio;
    const width = this.deviceWidth;
    const height = this.deviceHeight;
    let dx0 = Math.round(x0 * ratio);
    let dy0 = Math.round(y0 * ratio);
    let dx1 = dx0 + (Math.round((x1 - x0) * ratio) || 1);
    let dy1 = dy0 + (Math.round((y1 - y0) * ratio) || 1);
    if (dx0 < 0) dx0 = 0;
    if (dy0 < 0) dy0 = 0;
    if (dx1 > width) dx1 = width;
    if (dy1 > height) dy1 = height;
    if (dx0 >= dx1 || dy0 >= dy1) return;
    fillRows(this.#pixels, width, dx0, dy0, dx1, dy1, pixel);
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
}

// Sets the pixels x0..x1 by y0..y1 of rows of this width to the fill that
// covers them: a loop of its own, as JavaScriptCore runs a loop that has met
// two kinds of typed array at the slower one's speed.
function cover(fills, width, x0, y0, x1, y1, fill) {
  for (let row = y0 * width, end = y1 * width; row < end; row += width) {
    for (let i = row + x0; i < row + x1; i++) fills[i] = fill;
  }
}

// The fills that still show, whatever the density: for each CSS pixel of
// the field the number of the fill that last covered it (0, none: the
// background), and those fills' rectangles (clipped to the field) and
// pixels, numbered from 1 in their order. Those that no pixel shows are
// forgotten from time to time, the others numbered again.
class Shown {
  width = 0;
  height = 0;
  #fills = new Int32Array(0);
  #rects = new Int32Array(4 * 4096);
  #pixels = new Uint32Array(4096);
  #count = 0;

  // The pixels of x0..x1 by y0..y1 (within the field) are this pixel's now.
  add(x0, y0, x1, y1, pixel) {
    const whole = x0 === 0 && y0 === 0 && x1 === this.width && y1 === this.height;
    // A fill of the whole field hides every fill before it.
    if (whole) this.#count = 0;
    else if (this.#count + 1 === this.#pixels.length) this.#forgetHidden();
    const fill = ++this.#count;
    const rects = this.#rects;
    rects[4 * fill] = x0;
    rects[4 * fill + 1] = y0;
    rects[4 * fill + 2] = x1;
    rects[4 * fill + 3] = y1;
    this.#pixels[fill] = pixel;
    if (whole) this.#fills.fill(fill);
    else cover(this.#fills, this.width, x0, y0, x1, y1, fill);
  }

  // The field becomes width by height: each pixel that still fits keeps its
  // fill, the others are background, and the fills are cut to it.
  resize(width, height) {
    if (width === this.width && height === this.height) return;
    const fills = new Int32Array(width * height);
    const keepWidth = Math.min(width, this.width);
    for (let y = 0; y < Math.min(height, this.height); y++) {
      fills.set(this.#fills.subarray(y * this.width, y * this.width + keepWidth), y * width);
    }
    [this.#fills, this.width, this.height] = [fills, width, height];
    const rects = this.#rects;
    for (let fill = 1; fill <= this.#count; fill++) {
      rects[4 * fill + 2] = Math.min(rects[4 * fill + 2], width);
      rects[4 * fill + 3] = Math.min(rects[4 * fill + 3], height);
    }
  }

  // paint(x0, y0, x1, y1, pixel) for each fill that still shows, oldest first.
  forEach(paint) {
    this.#forgetHidden();
    const rects = this.#rects;
    for (let fill = 1; fill <= this.#count; fill++) paint(rects[4 * fill], rects[4 * fill + 1], rects[4 * fill + 2], rects[4 * fill + 3], this.#pixels[fill]);
  }

  // The fills that no pixel shows are forgotten, the others numbered again
  // from 1, in their order; and there is room for eight times as many
  // fills as are kept, so that this comes seldom, a pass over the field each time.
  #forgetHidden() {
    const fills = this.#fills;
    const number = new Int32Array(this.#count + 1);
    for (let i = 0; i < fills.length; i++) number[fills[i]] = 1;
    number[0] = 0;
    let kept = 0;
    for (let fill = 1; fill <= this.#count; fill++) {
      if (number[fill] === 0) continue;
      number[fill] = ++kept;
      this.#rects.copyWithin(4 * kept, 4 * fill, 4 * fill + 4);
      this.#pixels[kept] = this.#pixels[fill];
    }
    for (let i = 0; i < fills.length; i++) fills[i] = number[fills[i]];
    this.#count = kept;
    if (8 * (kept + 1) > this.#pixels.length) {
      const room = 16 * (kept + 1);
      const rects = new Int32Array(4 * room);
      rects.set(this.#rects.subarray(0, 4 * (kept + 1)));
      const pixels = new Uint32Array(room);
      pixels.set(this.#pixels.subarray(0, kept + 1));
      [this.#rects, this.#pixels] = [rects, pixels];
    }
  }
}
