// surface-box.test.mjs: what the field's backing image says changed is the one box round every fill since it last said, clipped to the image, and all of it after a resize.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Surface } from './surface_module.mjs';

const green = 0x008000;
const white = 0xffffff;

// The box the surface says changed, without its image; null where none.
function changedBox(surface) {
  const changed = surface.takeChanged();
  if (changed === null) return null;
  const { x, y, width, height } = changed;
  return { x, y, width, height };
}

test('the changed box is the one round the fills since the last time, clipped to the image', { timeout: 10000 }, () => {
  for (const [what, fills, box] of [
    ['nothing filled', [], null],
    ['one sheep', [[10, 20, 14, 24]], { x: 10, y: 20, width: 4, height: 4 }],
    [
      'two sheep far apart',
      [
        [10, 20, 14, 24],
        [100, 5, 104, 9],
      ],
      { x: 10, y: 5, width: 94, height: 19 },
    ],
    [
      'one pixel inside the first fill',
      [
        [50, 50, 60, 60],
        [55, 55, 56, 56],
      ],
      { x: 50, y: 50, width: 10, height: 10 },
    ],
    ['across the bottom left corner', [[-3, 340, 2, 360]], { x: 0, y: 340, width: 2, height: 10 }],
    [
      'wholly outside, then a sheep',
      [
        [460, 10, 464, 14],
        [440, 300, 444, 304],
      ],
      { x: 440, y: 300, width: 4, height: 4 },
    ],
    ['wholly outside alone', [[-10, -10, -6, -6]], null],
  ]) {
    const surface = new Surface(450, 350, green);
    assert.deepEqual(changedBox(surface), { x: 0, y: 0, width: 450, height: 350 }, `${what}: a new image is shown whole`);
    assert.equal(changedBox(surface), null, `${what}: and then not again`);
    for (const fill of fills) surface.fill(...fill, white);
    assert.deepEqual(changedBox(surface), box, what);
    assert.equal(changedBox(surface), null, `${what}: said once`);
  }
});

test('after a resize, a new ratio or an invalidation all of the image is changed, whatever was filled', { timeout: 10000 }, () => {
  const surface = new Surface(450, 350, green);
  surface.takeChanged();
  surface.fill(10, 10, 14, 14, white);
  surface.resize(300, 200, 1);
  assert.deepEqual(changedBox(surface), { x: 0, y: 0, width: 300, height: 200 });
  surface.fill(10, 10, 14, 14, white);
  surface.invalidate();
  surface.fill(20, 20, 24, 24, white);
  assert.deepEqual(changedBox(surface), { x: 0, y: 0, width: 300, height: 200 });
  surface.fill(10, 10, 14, 14, white);
  surface.resize(300, 200, 1.5);
  assert.deepEqual(changedBox(surface), { x: 0, y: 0, width: 450, height: 300 });
});
