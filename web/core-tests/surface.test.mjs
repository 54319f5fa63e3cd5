// surface.test.mjs: what the field's backing image says changed is, at any ratio of device pixels, a set of whole rectangles of the canvas that holds every device pixel that changed, in the field's last, partial row and column of tiles too.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Surface } from './surface_module.mjs';

const green = 0x008000;
const red = 0x0000ff;

// The device pixels that differ between two copies of the scaled image, as [x, y].
function changedPixels(before, after, width) {
  const out = [];
  for (let i = 0; i < after.length; i++) if (before[i] !== after[i]) out.push([i % width, Math.floor(i / width)]);
  return out;
}

test('a fill anywhere, the last partial row and column of tiles included, is shown whole at ratios other than 1', { timeout: 10000 }, () => {
  // 450 by 350 is 28 by 21 tiles of 16, the last column 2 wide and the last row 14 high.
  const [W, H] = [450, 350];
  for (const ratio of [1.25, 1.5, 2, 3]) {
    for (const [x, y, what] of [
      [200, 100, 'a middle tile'],
      [200, H - 6, 'the last row'],
      [W - 2, 100, 'the last column'],
      [W - 2, H - 4, 'the last corner'],
    ]) {
      const [width, height] = [Math.round(W * ratio), Math.round(H * ratio)];
      const surface = new Surface(W, H, green);
      surface.keepScaled(width, height, ratio);
      surface.takeChanged();
      const pixels = new Uint32Array(surface.scaled.image.data.buffer);
      const before = pixels.slice();
      surface.fill(x, y, x + 4, y + 4, red);
      const rects = surface.takeChanged().map((r) => surface.scaled.shown(r));
      const where = `${what} at a ratio of ${ratio}`;
      for (const r of rects) {
        assert.ok([r.x, r.y, r.width, r.height].every(Number.isInteger), `${where}: ${JSON.stringify(r)}`);
        assert.ok(r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height, `${where}: ${JSON.stringify(r)}`);
      }
      const changed = changedPixels(before, pixels, width);
      assert.ok(changed.length > 0, where);
      const outside = changed.filter(([px, py]) => !rects.some((r) => px >= r.x && px < r.x + r.width && py >= r.y && py < r.y + r.height));
      assert.deepEqual(outside.slice(0, 3), [], `${where}: ${outside.length} changed device pixels not shown`);
    }
  }
});
