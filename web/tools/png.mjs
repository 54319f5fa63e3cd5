// png.mjs: PNG pictures of 8-bit RGB or RGBA, not interlaced, written and read: the site's icons as the build draws them, and the browsers' screenshots as the tests read them.
import zlib from 'node:zlib';

const Signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// The channels of a pixel for each colour type read here: RGB and RGBA.
const Channels = { 2: 3, 6: 4 };

// Each chunk's CRC-32 is zlib's, which node has from version 20.15 on;
// Debian 12's own node (18) has none, and computes it from the table.
let crcTable = null;
export function tableCrc32(bytes) {
  crcTable ??= Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
const crc32 = zlib.crc32 ?? tableCrc32;

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  out.set(data, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// A PNG of the chunks given, each [type, data], their lengths and CRCs added.
export function pngOf(chunks) {
  return Buffer.concat([Signature, ...chunks.map(([type, data]) => chunk(type, data))]);
}

// picture: { width, height, pixels }, its pixels RGBA bytes row by row. An
// 8-bit RGBA PNG, every row unfiltered, at deflate's best.
export function encodePng(picture) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(picture.width, 0);
  header.writeUInt32BE(picture.height, 4);
  header.set([8, 6, 0, 0, 0], 8); // depth 8, RGBA, deflate, adaptive filtering, no interlace
  const stride = picture.width * 4;
  const raw = Buffer.alloc((stride + 1) * picture.height);
  for (let y = 0; y < picture.height; ++y) raw.set(picture.pixels.subarray(y * stride, (y + 1) * stride), y * (stride + 1) + 1);
  return pngOf([
    ['IHDR', header],
    ['IDAT', zlib.deflateSync(raw, { level: 9 })],
    ['IEND', Buffer.alloc(0)],
  ]);
}

function paeth(a, b, c) {
  const p = a + b - c;
  const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// The picture a PNG holds, with what its header says and the filter of each
// row: { width, height, depth, colourType, interlace, filters, rgba(x, y),
// at(x, y) }, rgba a pixel's [red, green, blue, alpha] (alpha 255 where the
// picture has none), at its 0x00BBGGRR. Throws an Error saying what is wrong
// with a file that is no such PNG or is damaged: a CRC that fails, bytes
// after its end.
export function decodePng(bytes) {
  if (bytes.length < 8 || !Signature.equals(bytes.subarray(0, 8))) throw new Error('not a PNG: no PNG signature');
  let at = 8;
  let header = null;
  let ended = false;
  const data = [];
  while (at < bytes.length && !ended) {
    if (at + 12 > bytes.length) throw new Error('a PNG cut short');
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    if (at + 12 + length > bytes.length) throw new Error(`a PNG cut short in its ${type}`);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (bytes.readUInt32BE(at + 8 + length) !== crc32(bytes.subarray(at + 4, at + 8 + length))) throw new Error(`a PNG whose ${type} fails its CRC`);
    if (type === 'IHDR') header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colourType: body[9], interlace: body[12] };
    if (type === 'IDAT') data.push(body);
    ended = type === 'IEND';
    at += 12 + length;
  }
  if (!header || !ended) throw new Error(`a PNG with no ${header ? 'IEND' : 'IHDR'}`);
  if (at !== bytes.length) throw new Error('a PNG with bytes after its IEND');
  const { width, height, depth, colourType, interlace } = header;
  const channels = Channels[colourType];
  if (depth !== 8 || !channels || interlace !== 0)
    throw new Error(`a PNG of depth ${depth}, colour type ${colourType}, interlace ${interlace}: only 8-bit RGB and RGBA, not interlaced, are read here`);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  if (raw.length !== (stride + 1) * height) throw new Error(`a PNG of ${raw.length} bytes of rows, not ${(stride + 1) * height}`);
  const filters = [];
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    if (filter > 4) throw new Error(`row ${y} of a PNG has filter ${filter}`);
    filters.push(filter);
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? rows[y * stride + i - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? rows[(y - 1) * stride + i - channels] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      rows[y * stride + i] = (line[i] + predictor) & 0xff;
    }
  }
  const place = (x, y) => y * stride + x * channels;
  return {
    ...header,
    filters,
    rgba: (x, y) => {
      const i = place(x, y);
      return [rows[i], rows[i + 1], rows[i + 2], channels === 4 ? rows[i + 3] : 255];
    },
    at: (x, y) => {
      const i = place(x, y);
      return rows[i] | (rows[i + 1] << 8) | (rows[i + 2] << 16);
    },
  };
}
