// xpm-png.mjs: draws one of the project's XPM pictures as a PNG, each pixel a FACTOR x FACTOR block.
//
//   node xpm-png.mjs PICTURE.xpm OUT.png FACTOR
//
// Nearest-neighbour at a whole factor keeps the hard edges of a 16-colour
// picture; smoothing would blur them into colours it never had. "None" is
// transparent, as on the desktop.
import { readFileSync, writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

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

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  Buffer.from(data).copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// An 8-bit RGBA PNG, every row unfiltered.
export function encodePng(picture) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(picture.width, 0);
  header.writeUInt32BE(picture.height, 4);
  header.set([8, 6, 0, 0, 0], 8); // depth 8, RGBA, deflate, no filter method choice, no interlace
  const stride = picture.width * 4;
  const raw = Buffer.alloc((stride + 1) * picture.height);
  for (let y = 0; y < picture.height; ++y) raw.set(picture.pixels.subarray(y * stride, (y + 1) * stride), y * (stride + 1) + 1);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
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
