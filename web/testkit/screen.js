// screen.js: what the viewport shows, read from a screenshot: its pixels as 0x00BBGGRR, at one pixel a CSS pixel.
import { decodePng } from '../tools/png.mjs';
import { eventually } from './poll.js';

// A PNG of 8-bit RGB or RGBA, not interlaced, as the drivers' screenshots
// are: { width, height, at(x, y) } and more (tools/png.mjs).
export { decodePng };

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
