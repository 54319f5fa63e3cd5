// screen.js: what the viewport shows, read from a screenshot: its pixels as 0x00BBGGRR, at one pixel a CSS pixel.
import zlib from 'node:zlib';
import { eventually } from './poll.js';

function paeth(a, b, c) {
  const p = a + b - c;
  const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// A PNG of 8-bit RGB or RGBA, not interlaced, as the drivers' screenshots are.
export function decodePng(bytes) {
  let at = 8;
  let header = null;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9], interlace: body[12] };
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
    if (type === 'IEND') break;
  }
  const channels = { 2: 3, 6: 4 }[header.colour];
  if (header.depth !== 8 || !channels || header.interlace !== 0)
    throw new Error(`a screenshot PNG of depth ${header.depth}, colour type ${header.colour}: not read here`);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const { width, height } = header;
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? rows[y * stride + i - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? rows[(y - 1) * stride + i - channels] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      rows[y * stride + i] = (line[i] + predictor) & 0xff;
    }
  }
  const at_ = (x, y) => {
    const i = y * stride + x * channels;
    return rows[i] | (rows[i + 1] << 8) | (rows[i + 2] << 16);
  };
  return { width, height, at: at_ };
}

// The viewport as it stands, at a ratio of device pixels of 1.
export async function screen(page) {
  return decodePng(await page.screenshot());
}

// The assertion on the screen that holds in the end: the page paints what
// a key or a click changed a frame or more later, so the viewport is read
// again, with whatever else probe(page) reads of the page at the same
// moment (the boxes the check looks at), until check({ image, ...read })
// passes; resolves to that reading.
//   await screenShows(page, ({ image }) => assert.equal(image.at(4, 4), white), { what: 'the corner white' });
export function screenShows(page, check, { probe = async () => ({}), what = 'the screen', ...options } = {}) {
  const read = async () => ({ ...(await probe(page)), image: await screen(page) });
  return eventually(read, check, { ...options, what: `${page.engine}: ${what}` });
}

// The colours of a rectangle of the screen (CSS pixels of the viewport, as
// { left, top, right, bottom }), row by row.
export function pixelsIn(image, r) {
  const rows = [];
  for (let y = Math.ceil(r.top); y < Math.floor(r.bottom); y++) {
    const row = [];
    for (let x = Math.ceil(r.left); x < Math.floor(r.right); x++) row.push(image.at(x, y));
    rows.push(row);
  }
  return rows;
}
