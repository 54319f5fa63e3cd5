// transcript.js: the field's picture rebuilt from a transcript's fill and pixel lines, and the page held to it.
import assert from 'node:assert/strict';
import { commands, transcript } from './replay.mjs';
import { design } from './design.js';
import { readField, status, textOf } from './game.js';
import { cssPixels, green } from './pixels.js';

// What the window shows at the end of the transcript: the field as the
// desktop's backing image would hold it, the last caption and comment.
export function rebuild(text) {
  let width = design.clientWidth;
  let height = design.clientHeight;
  let pixels = new Uint32Array(width * height).fill(green);
  const shown = { caption: null, comment: null };
  const resize = (w, h) => {
    const next = new Uint32Array(w * h).fill(green);
    for (let y = 0; y < Math.min(h, height); y++) next.set(pixels.subarray(y * width, y * width + Math.min(w, width)), y * w);
    [pixels, width, height] = [next, w, h];
  };
  const fill = ({ left, top, right, bottom, colour }) => {
    for (let y = Math.max(top, 0); y < Math.min(bottom, height); y++) {
      const from = Math.max(left, 0);
      pixels.fill(colour, y * width + from, y * width + Math.max(Math.min(right, width), from));
    }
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
  return { width, height, pixels, at: (x, y) => pixels[y * width + x], ...shown };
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
// what the transcript of the same script shows. At a ratio other than 1
// the field is read at one pixel per CSS pixel.
export async function expectTranscript(page, script, seed, { ratio = 1 } = {}) {
  const expected = rebuild(transcript(script, seed));
  const field = ratio === 1 ? await readField(page) : cssPixels(await readField(page), ratio);
  assert.deepEqual([field.width, field.height], [expected.width, expected.height]);
  const wrong = differences(field, expected);
  assert.equal(wrong.length, 0, `${wrong.length} pixels differ: ${wrong.slice(0, 5).join(', ')}`);
  assert.equal(await status(page), expected.caption);
  assert.equal(await textOf(page, '#Comment'), expected.comment ?? '');
}
