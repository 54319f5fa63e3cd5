// pixels.js: what a picture of the field shows: its colours and the squares on it.

export const green = 0x008000;
export const white = 0xffffff;
export const yellow = 0x00ffff;
export const red = 0x0000ff;

// Every patch of pixels other than green, joined side by side: its
// bounding box, its size in pixels and its colours.
export function patches(image) {
  const { width, height, pixels } = image;
  const seen = new Uint8Array(pixels.length);
  const found = [];
  for (let start = 0; start < pixels.length; start++) {
    if (seen[start] || pixels[start] === green) continue;
    const patch = { left: width, top: height, right: 0, bottom: 0, size: 0, colours: new Set() };
    const stack = [start];
    seen[start] = 1;
    while (stack.length) {
      const i = stack.pop();
      const x = i % width;
      const y = (i - x) / width;
      patch.size++;
      patch.colours.add(pixels[i]);
      patch.left = Math.min(patch.left, x);
      patch.top = Math.min(patch.top, y);
      patch.right = Math.max(patch.right, x + 1);
      patch.bottom = Math.max(patch.bottom, y + 1);
      for (const [nx, ny] of [
        [x - 1, y],
        [x + 1, y],
        [x, y - 1],
        [x, y + 1],
      ]) {
        const j = ny * width + nx;
        if (nx >= 0 && ny >= 0 && nx < width && ny < height && !seen[j] && pixels[j] !== green) {
          seen[j] = 1;
          stack.push(j);
        }
      }
    }
    found.push(patch);
  }
  return found;
}

// The sheep: patches that are whole side-by-side squares of one colour.
export function squares(image, side = 4) {
  return patches(image).filter((p) => p.right - p.left === side && p.bottom - p.top === side && p.size === side * side && p.colours.size === 1);
}

// How many pixels of each colour, as { '008000': n, ... }.
export function colourCounts(image) {
  const counts = {};
  for (const p of image.pixels) {
    const key = p.toString(16).padStart(6, '0');
    counts[key] = (counts[key] ?? 0) + 1;
  }
  return counts;
}
