// replay.js: the replay tool's transcript of a script, and the field's picture rebuilt from its fill and pixel lines.
import assert from 'node:assert/strict';
import { transcript } from '../../testkit/replay.mjs';
import { readField, status } from './game.js';
import { cssPixels, green } from './pixels.js';

export function replay(script, seed) {
  return transcript(script, seed);
}

// What the window shows at the end of the transcript: the field as the
// desktop's backing image would hold it, the last caption and comment.
export function rebuild(transcript) {
  let width = 450;
  let height = 350;
  let pixels = new Uint32Array(width * height).fill(green);
  let created = false;
  const shown = { caption: null, comment: null };
  const resize = (w, h) => {
    const next = new Uint32Array(w * h).fill(green);
    for (let y = 0; y < Math.min(h, height); y++) next.set(pixels.subarray(y * width, y * width + Math.min(w, width)), y * w);
    [pixels, width, height] = [next, w, h];
  };
  const fill = (l, t, r, b, colour) => {
    for (let y = Math.max(t, 0); y < Math.min(b, height); y++) {
      pixels.fill(colour, y * width + Math.max(l, 0), y * width + Math.max(Math.min(r, width), Math.max(l, 0)));
    }
  };
  for (const line of transcript.split('\n')) {
    const words = line.split(' ');
    const n = words.slice(1).map(Number);
    if (line.startsWith('> client ')) {
      if (created) resize(Number(words[2]), Number(words[3]));
      else [width, height, pixels] = [Number(words[2]), Number(words[3]), new Uint32Array(Number(words[2]) * Number(words[3])).fill(green)];
    } else if (line === '> create') created = true;
    else if (words[0] === 'clientsize') resize(n[0], n[1]);
    else if (words[0] === 'fill') fill(n[0], n[1], n[2], n[3], parseInt(words[5], 16));
    else if (words[0] === 'pixel') fill(n[0], n[1], n[0] + 1, n[1] + 1, parseInt(words[3], 16));
    else if (words[0] === 'caption') shown.caption = line.slice('caption '.length);
    else if (words[0] === 'comment') shown.comment = line.slice('comment '.length);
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
  const expected = rebuild(replay(script, seed));
  const field = ratio === 1 ? await readField(page) : cssPixels(await readField(page), ratio);
  assert.deepEqual([field.width, field.height], [expected.width, expected.height]);
  const wrong = differences(field, expected);
  assert.equal(wrong.length, 0, `${wrong.length} pixels differ: ${wrong.slice(0, 5).join(', ')}`);
  assert.equal(await status(page), expected.caption);
  assert.equal(await page.locator('#Comment').textContent(), expected.comment ?? '');
}
