// transcript.js: the field's picture rebuilt from a transcript's fill and pixel lines, at any ratio of device pixels, and the page held to it.
import assert from 'node:assert/strict';
import { commands, transcript } from './replay.mjs';
import { design } from './design.js';
import { readField, status, textOf } from './game.js';
import { green } from './pixels.js';

// The device pixels a fill from place to place + length covers at ratio
// device pixels a CSS pixel, as the page draws the game's fills: its place
// rounded, its length rounded for the ratio, at least one; within 0 to limit.
function devicePixels(place, length, ratio, limit) {
  const from = Math.round(place * ratio);
  return [Math.max(from, 0), Math.min(from + Math.max(Math.round(length * ratio), 1), limit)];
}

// What the window shows at the end of the transcript: the field as the
// desktop's backing image would hold it, or as the page's canvas holds it at
// ratio device pixels a CSS pixel, and the last caption and comment.
export function rebuild(text, ratio = 1) {
  let width = design.clientWidth;
  let height = design.clientHeight;
  const device = (w, h) => [Math.round(w * ratio), Math.round(h * ratio)];
  let [deviceWidth, deviceHeight] = device(width, height);
  let pixels = new Uint32Array(deviceWidth * deviceHeight).fill(green);
  const shown = { caption: null, comment: null };
  const resize = (w, h) => {
    const [dw, dh] = device(w, h);
    const next = new Uint32Array(dw * dh).fill(green);
    for (let y = 0; y < Math.min(dh, deviceHeight); y++) next.set(pixels.subarray(y * deviceWidth, y * deviceWidth + Math.min(dw, deviceWidth)), y * dw);
    [pixels, width, height, deviceWidth, deviceHeight] = [next, w, h, dw, dh];
  };
  const fill = ({ left, top, right, bottom, colour }) => {
    const [x0, x1] = [Math.max(left, 0), Math.min(right, width)];
    const [y0, y1] = [Math.max(top, 0), Math.min(bottom, height)];
    if (x0 >= x1 || y0 >= y1) return;
    const [dx0, dx1] = devicePixels(x0, x1 - x0, ratio, deviceWidth);
    const [dy0, dy1] = devicePixels(y0, y1 - y0, ratio, deviceHeight);
    for (let y = dy0; y < dy1; y++) pixels.fill(colour, y * deviceWidth + dx0, y * deviceWidth + Math.max(dx1, dx0));
  };
  for (const { command, events } of commands(text)) {
    // A size before the window is made is the size it is made with, and
    // its picture all green, which is what a resize of all green gives.
    const [verb, ...args] = command.split(' ');
    if (verb === 'client') resize(Number(args[0]), Number(args[1]));
    for (const e of events) {
      if (e.kind === 'clientsize') resize(e.width, e.height);
      else if (e.kind === 'fill') fill(e);
      else if (e.kind === 'caption' || e.kind === 'comment') shown[e.kind] = e.text;
    }
  }
  return { width: deviceWidth, height: deviceHeight, pixels, at: (x, y) => pixels[y * deviceWidth + x], ...shown };
}

// Where two pictures differ: the count and the first few places.
function differences(field, expected) {
  const out = [];
  for (let y = 0; y < expected.height; y++) {
    for (let x = 0; x < expected.width; x++) {
      if (field.at(x, y) !== expected.at(x, y)) out.push(`(${x},${y}) ${field.at(x, y).toString(16)} not ${expected.at(x, y).toString(16)}`);
    }
  }
  return out;
}

// The page, played through script from its start with this seed, shows
// what the transcript of the same script shows, device pixel for device
// pixel at the ratio the page has, which is to be the one given.
export async function expectTranscript(page, script, seed, { ratio = 1 } = {}) {
  const shownAt = await page.evaluate(() => devicePixelRatio);
  assert.ok(Math.abs(shownAt - ratio) < 1e-6, `the page at a ratio of ${shownAt}, not ${ratio}`);
  const expected = rebuild(transcript(script, seed), shownAt);
  const field = await readField(page);
  assert.deepEqual([field.width, field.height], [expected.width, expected.height]);
  const wrong = differences(field, expected);
  assert.equal(wrong.length, 0, `${wrong.length} pixels differ: ${wrong.slice(0, 5).join(', ')}`);
  assert.equal(await status(page), expected.caption);
  assert.equal(await textOf(page, '#Comment'), expected.comment ?? '');
}
