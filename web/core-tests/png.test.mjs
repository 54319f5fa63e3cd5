// png.test.mjs: the one PNG codec reads back what it writes and what a browser's screenshot holds (RGB or RGBA, rows under any of the five filters), and refuses a file that is no PNG or is damaged, saying how.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import zlib from 'node:zlib';
import { decodePng, encodePng, pngOf as png, tableCrc32 } from '../tools/png.mjs';

function header(width, height, colourType, depth = 8, interlace = 0) {
  const h = Buffer.alloc(13);
  h.writeUInt32BE(width, 0);
  h.writeUInt32BE(height, 4);
  h.set([depth, colourType, 0, 0, interlace], 8);
  return h;
}

test("the CRC is PNG's (and zlib's)", () => {
  assert.equal(tableCrc32(Buffer.from('123456789')), 0xcbf43926);
  assert.equal(tableCrc32(Buffer.from('IEND', 'latin1')), 0xae426082);
  if (typeof zlib.crc32 === 'function') assert.equal(tableCrc32(Buffer.from('IHDR, IDAT')), zlib.crc32(Buffer.from('IHDR, IDAT')));
});

test('a picture written is read back pixel for pixel, transparent ones too', () => {
  const pixels = Uint8Array.from([0, 128, 0, 255, 0, 0, 0, 0, 255, 255, 255, 255, 1, 2, 3, 4, 250, 251, 252, 253, 9, 8, 7, 6]);
  const read = decodePng(encodePng({ width: 3, height: 2, pixels }));
  assert.deepEqual([read.width, read.height, read.depth, read.colourType, read.interlace, read.filters], [3, 2, 8, 6, 0, [0, 0]]);
  const seen = [];
  for (let y = 0; y < 2; y++) for (let x = 0; x < 3; x++) seen.push(...read.rgba(x, y));
  assert.deepEqual(seen, [...pixels]);
  assert.equal(read.at(0, 0), 0x008000);
  assert.equal(read.at(1, 1), 0xfcfbfa);
});

test('RGB rows under each of the five filters are read as the picture they hold', () => {
  // Three pixels a row, one row for each filter, each row's bytes filtered
  // by hand against the rows above: the values the decoder must give back.
  const picture = [
    [10, 20, 30, 40, 50, 60, 70, 80, 90],
    [15, 25, 35, 100, 0, 200, 255, 1, 2],
    [20, 40, 60, 30, 90, 10, 5, 250, 128],
    [200, 100, 50, 210, 90, 40, 0, 255, 7],
    [60, 70, 80, 61, 69, 90, 3, 200, 100],
  ];
  const paeth = (a, b, c) => {
    const p = a + b - c;
    const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
  };
  const rows = picture.map((row, y) => {
    const up = (i) => (y > 0 ? picture[y - 1][i] : 0);
    const left = (i) => (i >= 3 ? row[i - 3] : 0);
    const upLeft = (i) => (y > 0 && i >= 3 ? picture[y - 1][i - 3] : 0);
    const predict = [() => 0, left, up, (i) => (left(i) + up(i)) >> 1, (i) => paeth(left(i), up(i), upLeft(i))][y];
    return [y, ...row.map((v, i) => (v - predict(i)) & 0xff)];
  });
  const read = decodePng(
    png([
      ['IHDR', header(3, 5, 2)],
      ['IDAT', zlib.deflateSync(Buffer.from(rows.flat()))],
      ['IEND', Buffer.alloc(0)],
    ]),
  );
  assert.deepEqual(read.filters, [0, 1, 2, 3, 4]);
  const seen = picture.map((_, y) => [0, 1, 2].flatMap((x) => read.rgba(x, y)));
  assert.deepEqual(
    seen,
    picture.map((row) => [0, 3, 6].flatMap((i) => [...row.slice(i, i + 3), 255])),
  );
  assert.equal(read.at(2, 1), 0x0201ff);
});

test('a file that is no PNG this reads, or a damaged one, is refused, saying why', () => {
  const good = png([
    ['IHDR', header(1, 1, 6)],
    ['IDAT', zlib.deflateSync(Buffer.from([0, 1, 2, 3, 4]))],
    ['IEND', Buffer.alloc(0)],
  ]);
  assert.deepEqual(decodePng(good).rgba(0, 0), [1, 2, 3, 4]);
  const flipped = Buffer.from(good);
  flipped[8 + 8 + 2] ^= 1; // a bit of IHDR's width
  const idat = (data) =>
    png([
      ['IHDR', header(1, 1, 6)],
      ['IDAT', zlib.deflateSync(Buffer.from(data))],
      ['IEND', Buffer.alloc(0)],
    ]);
  const cases = [
    ['no signature', Buffer.from('GIF89a'), /no PNG signature/],
    ['a CRC that fails', flipped, /IHDR fails its CRC/],
    ['cut short', good.subarray(0, good.length - 6), /cut short/],
    ['no IEND', good.subarray(0, good.length - 12), /no IEND/],
    ['bytes after IEND', Buffer.concat([good, Buffer.from([0])]), /bytes after its IEND/],
    [
      '16 bits a channel',
      png([
        ['IHDR', header(1, 1, 6, 16)],
        ['IEND', Buffer.alloc(0)],
      ]),
      /depth 16/,
    ],
    [
      'a palette',
      png([
        ['IHDR', header(1, 1, 3)],
        ['IEND', Buffer.alloc(0)],
      ]),
      /colour type 3/,
    ],
    [
      'interlaced',
      png([
        ['IHDR', header(1, 1, 6, 8, 1)],
        ['IEND', Buffer.alloc(0)],
      ]),
      /interlace 1/,
    ],
    ['a row short', idat([0, 1, 2, 3]), /4 bytes of rows, not 5/],
    ['a filter of no kind', idat([5, 1, 2, 3, 4]), /row 0 of a PNG has filter 5/],
  ];
  for (const [what, bytes, message] of cases) assert.throws(() => decodePng(bytes), message, what);
});
