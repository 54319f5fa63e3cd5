// surface.js: the field's backing image in CSS pixels: the game's fills land here, and what they changed is noted for the next frame; and the image at the canvas's density.

const littleEndian = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;

// The game's 0x00BBGGRR colour as one opaque RGBA pixel of an ImageData.
function pixelOf(colour) {
  const r = colour & 0xff;
  const g = (colour >>> 8) & 0xff;
  const b = (colour >>> 16) & 0xff;
  return littleEndian ? (0xff000000 | (b << 16) | (g << 8) | r) >>> 0 : ((r << 24) | (g << 16) | (b << 8) | 0xff) >>> 0;
}

// Sets the rectangle x0..x1 by y0..y1 (exclusive) of pixels laid out in
// rows of this width. Most rectangles are a sheep's, four pixels a row,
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
  #pixels = new Uint32Array(0);
  // The box round every fill since the last copy (empty while x0 >= x1).
  // One copy of it a frame costs less than one of each changed part: in
  // every engine a copy costs far more than its pixels, and the first
  // write into a canvas after a frame most of all.
  #x0 = 0;
  #y0 = 0;
  #x1 = 0;
  #y1 = 0;
  // The last colour filled with, and its pixel.
  #colour = -1;
  #pixel = 0;
  // The image at the canvas's density, kept in step with every fill, where
  // that is not one device pixel per CSS pixel; null where it is.
  scaled = null;

  // background: the colour of what the game has not drawn, 0x00BBGGRR;
  // numbersPerDraw: the numbers a rectangle takes in a batch's draws.
  constructor(width, height, background, numbersPerDraw) {
    this.#background = pixelOf(background);
    this.#numbersPerDraw = numbersPerDraw;
    this.image = new ImageData(Math.max(width, 1), Math.max(height, 1));
    this.width = 0;
    this.height = 0;
    this.resize(width, height);
  }

  // The client area changed size: what still fits is kept, the rest is
  // background, as the platform paints a newly uncovered part. All of it is
  // shown again, at a density given anew (keepScaled).
  resize(width, height) {
    if (width === this.width && height === this.height) return;
    const old = this.image;
    const oldPixels = new Uint32Array(old.data.buffer);
    const oldWidth = this.width;
    const image = new ImageData(Math.max(width, 1), Math.max(height, 1));
    const pixels = new Uint32Array(image.data.buffer);
    pixels.fill(this.#background);
    const keepWidth = Math.min(width, this.width);
    for (let y = 0; y < Math.min(height, this.height); y++) {
      pixels.set(oldPixels.subarray(y * oldWidth, y * oldWidth + keepWidth), y * width);
    }
    this.image = image;
    this.#pixels = pixels;
    this.width = width;
    this.height = height;
    this.scaled = null;
    this.invalidate();
  }

  // The image is kept besides as a canvas of width by height device pixels
  // holds it at ratio device pixels a CSS pixel; at a ratio of 1 it is not.
  keepScaled(width, height, ratio) {
    this.scaled = ratio === 1 ? null : new ScaledImage(this.image, width, height, ratio);
  }

  // All of the image is to be shown again (the canvas was resized).
  invalidate() {
    this.#x0 = 0;
    this.#y0 = 0;
    this.#x1 = this.width;
    this.#y1 = this.height;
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
    fillRows(this.#pixels, this.width, x0, y0, x1, y1, this.#pixel);
    this.scaled?.fill(x0, y0, x1, y1, this.#pixel);
    if (this.#x0 >= this.#x1) {
      this.#x0 = x0;
      this.#y0 = y0;
      this.#x1 = x1;
      this.#y1 = y1;
    } else {
      if (x0 < this.#x0) this.#x0 = x0;
      if (y0 < this.#y0) this.#y0 = y0;
      if (x1 > this.#x1) this.#x1 = x1;
      if (y1 > this.#y1) this.#y1 = y1;
    }
  }

  // What changed since the last call, as rectangles { x, y, width, height }
  // within the image: the one box round every fill, or none.
  takeChanged() {
    if (this.#x0 >= this.#x1 || this.#y0 >= this.#y1) return [];
    const changed = { x: this.#x0, y: this.#y0, width: this.#x1 - this.#x0, height: this.#y1 - this.#y0 };
    this.#x1 = this.#x0;
    return [changed];
  }
}

// Which pixel of an image size pixels long each of a canvas's device pixels
// shows at ratio device pixels a pixel: the one under its centre. Where the
// canvas is a fraction of a pixel longer than the image (450 pixels take
// 563 device pixels at 1.25), the last one's centre lies on the edge, and
// it shows the image's last pixel.
function pixelsShown(devicePixels, size, ratio) {
  const shown = new Int32Array(devicePixels);
  for (let d = 0; d < devicePixels; d++) shown[d] = Math.min(Math.floor((d + 0.5) / ratio), size - 1);
  return shown;
}

// The first device pixel that shows each pixel of the image or a later
// one, and after them the canvas's length: the pixels x0 to x1 of the
// image are shown by the device pixels first[x0] to first[x1].
function firstShowing(shown, size) {
  const first = new Int32Array(size + 1).fill(shown.length);
  for (let d = shown.length - 1; d >= 0; d--) first[shown[d]] = d;
  // Below one device pixel a pixel, some pixels are shown by none.
  for (let x = size - 1; x >= 0; x--) first[x] = Math.min(first[x], first[x + 1]);
  return first;
}

// An image as a canvas of width by height device pixels holds it at ratio
// device pixels a CSS pixel: each device pixel exactly the image's pixel
// under its centre, whatever the ratio, which no copy scaled by the browser
// promises. Made from the image once, then filled as the image is, a fill
// at a time: a fill costs a few device pixels, while a copy anew of the
// changed tiles would cost all of theirs.
class ScaledImage {
  #pixels;
  #width;
  #firstColumn;
  #firstRow;

  constructor(source, width, height, ratio) {
    this.image = new ImageData(width, height);
    this.#pixels = new Uint32Array(this.image.data.buffer);
    this.#width = width;
    const columns = pixelsShown(width, source.width, ratio);
    const rows = pixelsShown(height, source.height, ratio);
    this.#firstColumn = firstShowing(columns, source.width);
    this.#firstRow = firstShowing(rows, source.height);
    const from = new Uint32Array(source.data.buffer);
    for (let y = 0; y < height; y++) {
      const row = rows[y] * source.width;
      for (let x = 0, to = y * width; x < width; x++) this.#pixels[to + x] = from[row + columns[x]];
    }
  }

  // The rectangle x0..x1 by y0..y1 of the image (exclusive, within it) is
  // filled with this pixel.
  fill(x0, y0, x1, y1, pixel) {
    const columns = this.#firstColumn;
    const rows = this.#firstRow;
    fillRows(this.#pixels, this.#width, columns[x0], rows[y0], columns[x1], rows[y1], pixel);
  }

  // The device pixels that show the rectangle r of the image, as a rectangle.
  shown(r) {
    const x = this.#firstColumn[r.x];
    const y = this.#firstRow[r.y];
    return { x, y, width: this.#firstColumn[r.x + r.width] - x, height: this.#firstRow[r.y + r.height] - y };
  }
}
