// surface.test.mjs: the field's backing image at any ratio of device pixels: a fill lands at its place rounded, at its size rounded once for the ratio, so that every sheep is the same square wherever it stands; whole ratios are the CSS pixels' picture exactly; what changed is said whole; and an image painted again at a new ratio is what the same fills would have made there.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Surface } from './surface_module.mjs';

const green = 0x008000;
const white = 0xffffff;
const yellow = 0x00ffff;
const red = 0x0000ff;

// devicePixelRatio as Chromium gives it at 80% zoom: 0.8 in single precision.
const Zoom80 = Math.fround(0.8);

// The whole image at the surface's density, each pixel as the surface keeps it.
function imageOf(surface) {
  surface.invalidate();
  const { image } = surface.takeChanged();
  return { width: image.width, height: image.height, pixels: new Uint32Array(image.data.buffer).slice() };
}

// The surface's own pixel for a colour.
function pixelOf(colour) {
  const surface = new Surface(1, 1, colour);
  return imageOf(surface).pixels[0];
}

// The device pixels of the image that are not the ground's, as their box and count.
function ink(image, ground) {
  const box = { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity, count: 0 };
  for (let i = 0; i < image.pixels.length; i++) {
    if (image.pixels[i] === ground) continue;
    const [x, y] = [i % image.width, Math.floor(i / image.width)];
    box.left = Math.min(box.left, x);
    box.top = Math.min(box.top, y);
    box.right = Math.max(box.right, x + 1);
    box.bottom = Math.max(box.bottom, y + 1);
    box.count++;
  }
  return box;
}

test('at every ratio a sheep is the same square of device pixels wherever it stands, and so is the centre point', { timeout: 10000 }, () => {
  const ground = pixelOf(green);
  // ratio: the side of a sheep (4 CSS pixels) and of the centre point (1)
  // in device pixels, and where a sheep at 20, 21, ... 27 begins.
  for (const [ratio, side, point, places] of [
    [Zoom80, 3, 1, [16, 17, 18, 18, 19, 20, 21, 22]],
    [1, 4, 1, [20, 21, 22, 23, 24, 25, 26, 27]],
    [1.25, 5, 1, [25, 26, 28, 29, 30, 31, 33, 34]],
    [1.5, 6, 2, [30, 32, 33, 35, 36, 38, 39, 41]],
    [1.75, 7, 2, [35, 37, 39, 40, 42, 44, 46, 47]],
    [2, 8, 2, [40, 42, 44, 46, 48, 50, 52, 54]],
    [3, 12, 3, [60, 63, 66, 69, 72, 75, 78, 81]],
  ]) {
    for (const [size, length] of [
      [4, side],
      [1, point],
    ]) {
      for (const [i, place] of places.entries()) {
        const surface = new Surface(100, 100, green);
        surface.resize(100, 100, ratio);
        // The same place down as across, and one further down.
        surface.fill(20 + i, 21 + i, 20 + i + size, 21 + i + size, white);
        const at = `a fill of ${size} at ${20 + i} at a ratio of ${ratio}`;
        const below = places[i + 1] ?? null;
        const box = ink(imageOf(surface), ground);
        assert.deepEqual([box.right - box.left, box.bottom - box.top, box.count], [length, length, length * length], `${at}: its size`);
        assert.equal(box.left, place, `${at}: its place across`);
        if (below !== null) assert.equal(box.top, below, `${at}: its place down`);
      }
    }
  }
});

// The pixels of a CSS-pixel picture, painted plainly, fill by fill.
function paintPlainly(width, height, fills, pixel) {
  const pixels = new Uint32Array(width * height).fill(pixel(green));
  for (const [l, t, r, b, colour] of fills) {
    for (let y = Math.max(t, 0); y < Math.min(b, height); y++) {
      for (let x = Math.max(l, 0); x < Math.min(r, width); x++) pixels[y * width + x] = pixel(colour);
    }
  }
  return pixels;
}

// A sequence of numbers from a seed, the same on every run.
function numbers(seed) {
  let n = seed;
  return (below) => {
    n = (n * 1103515245 + 12345) % 2147483648;
    return n % below;
  };
}

test('at whole ratios every CSS pixel is ratio by ratio device pixels of its colour, fills across the edges included', { timeout: 10000 }, () => {
  const pixels = { [green]: pixelOf(green), [white]: pixelOf(white), [yellow]: pixelOf(yellow), [red]: pixelOf(red) };
  const colours = [white, yellow, red, green];
  const next = numbers(5);
  const [W, H] = [123, 77];
  const fills = [];
  for (let i = 0; i < 200; i++) {
    const [x, y] = [next(W + 20) - 10, next(H + 20) - 10];
    const [w, h] = i % 10 === 0 ? [next(60), next(40)] : [1 + next(5), 1 + next(5)];
    fills.push([x, y, x + w, y + h, colours[next(4)]]);
  }
  const plain = paintPlainly(W, H, fills, (c) => pixels[c]);
  for (const ratio of [1, 2, 3]) {
    const surface = new Surface(W, H, green);
    surface.resize(W, H, ratio);
    for (const f of fills) surface.fill(...f);
    const image = imageOf(surface);
    assert.deepEqual([image.width, image.height], [W * ratio, H * ratio]);
    const wrong = [];
    for (let y = 0; y < image.height; y++) {
      for (let x = 0; x < image.width; x++) {
        if (image.pixels[y * image.width + x] !== plain[Math.floor(y / ratio) * W + Math.floor(x / ratio)]) wrong.push([x, y]);
      }
    }
    assert.deepEqual(wrong.slice(0, 5), [], `at ${ratio}: ${wrong.length} device pixels differ`);
  }
});

test('a fill anywhere, the last row and column included, changes nothing outside the box said to have changed', { timeout: 10000 }, () => {
  const [W, H] = [450, 350];
  for (const ratio of [Zoom80, 1.25, 1.5, 1.75, 2, 3]) {
    for (const [x, y, what] of [
      [200, 100, 'the middle'],
      [200, H - 4, 'the last row'],
      [W - 2, 100, 'the last column'],
      [W - 1, H - 1, 'the last corner'],
    ]) {
      const surface = new Surface(W, H, green);
      surface.resize(W, H, ratio);
      const before = imageOf(surface).pixels;
      surface.fill(x, y, x + 4, y + 4, red);
      const { image, ...r } = surface.takeChanged();
      const after = new Uint32Array(image.data.buffer);
      const where = `${what} at a ratio of ${ratio}`;
      assert.ok(r.x >= 0 && r.y >= 0 && r.x + r.width <= image.width && r.y + r.height <= image.height, `${where}: ${JSON.stringify(r)} in the image`);
      const outside = [];
      let changed = 0;
      for (let i = 0; i < after.length; i++) {
        if (after[i] === before[i]) continue;
        changed++;
        const [px, py] = [i % image.width, Math.floor(i / image.width)];
        if (px < r.x || px >= r.x + r.width || py < r.y || py >= r.y + r.height) outside.push([px, py]);
      }
      assert.ok(changed > 0, `${where}: the fill is seen`);
      assert.deepEqual(outside.slice(0, 3), [], `${where}: ${outside.length} changed device pixels outside the box`);
    }
  }
});

// A game's drawing, as its rules draw: the field filled (unless field is
// false, which leaves the ground as the surface paints it), then each tick
// the centre point and every sheep erased where it was and drawn where it is.
class Flock {
  #next = numbers(11);
  #sheep = [];

  constructor(surfaces, width, height, count, field = true) {
    this.surfaces = surfaces;
    [this.width, this.height] = [width, height];
    if (field) this.#fill(0, 0, width, height, green);
    for (let i = 0; i < count; i++) this.#sheep.push({ x: 20 + this.#next(width - 40), y: 20 + this.#next(height - 40), colour: i % 2 ? white : yellow });
    for (const s of this.#sheep) this.#fill(s.x, s.y, s.x + 4, s.y + 4, s.colour);
  }

  #fill(...f) {
    for (const surface of this.surfaces) surface.fill(...f);
  }

  tick(ticks = 1) {
    for (let t = 0; t < ticks; t++) {
      this.#fill(this.width / 2 - 1, this.height / 2 - 1, this.width / 2, this.height / 2, white);
      for (const s of this.#sheep) {
        this.#fill(s.x, s.y, s.x + 4, s.y + 4, green);
        s.x = Math.min(Math.max(s.x + this.#next(7) - 3, 20), this.width - 24);
        s.y = Math.min(Math.max(s.y + this.#next(7) - 3, 20), this.height - 24);
        this.#fill(s.x, s.y, s.x + 4, s.y + 4, s.colour);
      }
    }
  }
}

test('a fill that no pixel shows any longer is not painted again at a new ratio, where the fills that hid it leave a seam', { timeout: 10000 }, () => {
  const surface = new Surface(40, 40, green);
  surface.fill(10, 10, 14, 14, white);
  // Painted again once while it shows, and then hidden by four columns,
  // which at 1.25 stand at device columns 13, 14, 15 and 16 of its 13 to 17.
  surface.resize(40, 40, 1);
  for (let x = 10; x < 14; x++) surface.fill(x, 10, x + 1, 14, green);
  surface.resize(40, 40, 1.25);
  const image = imageOf(surface);
  assert.deepEqual(ink(image, pixelOf(green)).count, 0, 'all of it the ground');
});

// The game's sheep are each drawn in one fill and erased in one fill of the
// same square, so that a fill hidden by several together is rare: these
// games meet none, and where one is, the next tick draws it anew.
test(
  "an image painted again at a new ratio is what the game's fills would have painted there from the start, and so after the next tick",
  { timeout: 30000 },
  () => {
    for (const [ratios, field] of [
      [[1, Zoom80], true],
      [[1, 1.75, 1.25], true],
      [[2, 1.5, Zoom80, 1], true],
      [[1, 1.5, Zoom80], false],
    ]) {
      const [W, H] = [450, 350];
      const playing = new Surface(W, H, green);
      playing.resize(W, H, ratios[0]);
      const flock = new Flock([playing], W, H, 100, field);
      flock.tick(40);
      for (const [n, ratio] of ratios.entries()) {
        if (n === 0) continue;
        // What the same game would show had it been played at this ratio all along.
        const there = new Surface(W, H, green);
        there.resize(W, H, ratio);
        const again = new Flock([there], W, H, 100, field);
        again.tick(40 * n);
        const what = `at ${ratios.slice(0, n + 1).join(', then ')}${field ? '' : ', the field never filled'}`;
        playing.resize(W, H, ratio);
        assert.deepEqual(imageOf(playing), imageOf(there), what);
        flock.tick(1);
        again.tick(1);
        assert.deepEqual(imageOf(playing), imageOf(there), `${what}, and a tick`);
        flock.tick(39);
      }
    }
  },
);
