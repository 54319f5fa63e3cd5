// xpm-png.mjs: draws one of the project's XPM pictures as a PNG, each pixel a FACTOR x FACTOR block.
//
//   node xpm-png.mjs PICTURE.xpm OUT.png FACTOR
//
// Nearest-neighbour at a whole factor keeps the hard edges of a 16-colour
// picture; smoothing would blur them into colours it never had. "None" is
// transparent, as on the desktop.
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { encodePng } from './png.mjs';

// The picture as RGBA bytes, row by row. Throws an Error saying what is wrong.
export function parseXpm(text) {
  const strings = [...text.matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((m) => m[1]);
  if (strings.length === 0) throw new Error('no XPM strings');
  const [width, height, colours, perPixel] = strings[0].trim().split(/\s+/).map(Number);
  if (![width, height, colours, perPixel].every((n) => Number.isInteger(n) && n > 0)) throw new Error(`bad XPM header "${strings[0]}"`);
  if (strings.length < 1 + colours + height) throw new Error(`${1 + colours + height} XPM strings wanted, ${strings.length} found`);
  const palette = new Map();
  for (const line of strings.slice(1, 1 + colours)) {
    const key = line.slice(0, perPixel);
    const m = /(?:^|\s)c\s+(None|#[0-9A-Fa-f]{6})(?:\s|$)/.exec(line.slice(perPixel));
    if (!m) throw new Error(`colour "${line}" is neither None nor #RRGGBB`);
    const rgb = m[1] === 'None' ? null : parseInt(m[1].slice(1), 16);
    palette.set(key, rgb === null ? [0, 0, 0, 0] : [rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff, 0xff]);
  }
  const pixels = new Uint8Array(width * height * 4);
  strings.slice(1 + colours, 1 + colours + height).forEach((row, y) => {
    if (row.length !== width * perPixel) throw new Error(`row ${y} is ${row.length} characters, not ${width * perPixel}`);
    for (let x = 0; x < width; ++x) {
      const colour = palette.get(row.slice(x * perPixel, (x + 1) * perPixel));
      if (!colour) throw new Error(`row ${y}, column ${x}: a character with no colour`);
      pixels.set(colour, (y * width + x) * 4);
    }
  });
  return { width, height, pixels };
}

export function enlarge(picture, factor) {
  const width = picture.width * factor;
  const height = picture.height * factor;
  const pixels = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const from = (Math.floor(y / factor) * picture.width + Math.floor(x / factor)) * 4;
      pixels.set(picture.pixels.subarray(from, from + 4), (y * width + x) * 4);
    }
  return { width, height, pixels };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [input, output, factorText] = process.argv.slice(2);
  const factor = Number(factorText);
  if (!output || !Number.isInteger(factor) || factor < 1 || factor > 64) {
    console.error('usage: node xpm-png.mjs PICTURE.xpm OUT.png FACTOR (a whole number from 1 to 64)');
    process.exit(2);
  }
  try {
    writeFileSync(output, encodePng(enlarge(parseXpm(readFileSync(input, 'latin1')), factor)));
  } catch (e) {
    console.error(`xpm-png: ${input}: ${e.message}`);
    process.exit(1);
  }
}
