// The browser's zoom during a game, after the grip made the window larger: at 80%, 125%, 175% and 200% and back the page has no scroll bar, the window's every border and its grip are in view, every sheep is one square of device pixels, and at 100% again the window has its size and place back.
//
// The zoom is Chromium's own, set on the tab as Ctrl and + sets it (by
// chrome.tabs.setZoom, through the kit's extension: no command of the
// DevTools protocol sets it), in a window of 1366 by 768 device pixels with
// its scroll bars shown: at 125% the page is 1092.8 CSS pixels wide, and at
// 175% 780.57 by 438.86, fractions that an emulated ratio of device pixels,
// whose page is always whole CSS pixels, never makes.
import assert from 'node:assert/strict';
import { eventually, openGame, pageTests, readField, test, ticks } from '../testkit/game.js';
import { squares } from '../testkit/pixels.js';
import { dragGrip } from '../testkit/player.js';

// The window's border lies round its box, 1 px wide.
const Border = 1;

// What a player sees of the page: its room (the viewport less any scroll
// bars, to the fraction of a pixel), whether it scrolls at all (a scroll
// bar's room taken, or overflow of a fraction of a pixel, which clientWidth
// rounds away), and the boxes of the window and the grip.
function view(page) {
  return page.evaluate(() => {
    const d = document.documentElement;
    scrollTo(1e6, 1e6);
    const scrolled = [scrollX, scrollY];
    scrollTo(0, 0);
    const box = (id) => {
      const { left, top, right, bottom, width, height } = document.getElementById(id).getBoundingClientRect();
      return { left, top, right, bottom, width, height };
    };
    return {
      room: [visualViewport.width, visualViewport.height],
      scrollBars: [innerWidth - d.clientWidth, innerHeight - d.clientHeight],
      scrolled,
      window: box('Form1'),
      grip: box('SizeGrip'),
      field: box('Field'),
      marginBottom: parseFloat(getComputedStyle(document.getElementById('Form1')).marginBottom),
    };
  });
}

// Chromium lays a zoomed page out in 64ths of a device pixel: at 80% a
// window at 458 CSS pixels stands at 457.988, and at 175% one 778 wide is
// 778.00006. A box is where it is asked to be to within one of them.
const layoutUnit = (zoom) => 1 / 64 / zoom;

pageTests((env) => {
  test(
    'zoomed to 80%, 125%, 175% and 200% and back, the page has no scroll bar, the window and its grip are in view and as large as the page lets them, each sheep one square, and at 100% the window has its size and place back',
    { skip: env.cannot({ zoom: true }) },
    async () => {
      const game = await openGame(env, { seed: 5, width: 1366, height: 768, zoom: true });
      const { page } = game;
      await dragGrip(page, 900, 600);
      const chosen = await view(page);
      assert.deepEqual([chosen.field.width, chosen.field.height], [900, 600], 'the size the grip gave it');
      assert.deepEqual([chosen.window.left, chosen.window.top], [458, 8], 'the left edge it had, centred at 450 wide, and 8 px from the top');
      for (const zoom of [0.8, 1.25, 1.75, 2, 1.75, 1.25, 0.8, 1]) {
        await page.zoom(zoom);
        const at = `at ${zoom * 100}%`;
        const unit = layoutUnit(zoom);
        const seen = await eventually(
          () => view(page),
          (v) => {
            assert.deepEqual(
              [v.scrollBars, v.scrolled],
              [
                [0, 0],
                [0, 0],
              ],
              `${at}: no scroll bar, and nothing to scroll`,
            );
            const [width, height] = v.room;
            const w = v.window;
            assert.ok(
              w.left >= Border - unit && w.top >= Border - unit && w.right + Border <= width + unit && w.bottom + Border <= height + unit,
              `${at}: the window's border in ${width} by ${height}: ${JSON.stringify(w)}`,
            );
            const g = v.grip;
            assert.ok(g.left >= 0 && g.top >= 0 && g.right <= width + unit && g.bottom <= height + unit, `${at}: the grip in view: ${JSON.stringify(g)}`);
            // As much of the size chosen as the page has room for: where it
            // is smaller, less than a pixel more would fit.
            if (v.field.width < 900) assert.ok(width - 2 * Border - w.width < 1, `${at}: the width the page has: ${w.width} in ${width}`);
            if (v.field.height < 600) assert.ok(height - w.bottom - v.marginBottom < 1, `${at}: the height the page has: ${w.bottom} in ${height}`);
          },
          { what: `the window fitted to the page ${at}` },
        );
        // Where the grip left it, or as far left of it as the page makes it.
        const left = Math.min(458, seen.room[0] - Border - seen.window.width);
        assert.ok(Math.abs(seen.window.left - left) < unit, `${at}: the window's left edge at ${seen.window.left}, not ${left}`);
        // Every sheep a square of 4 CSS pixels at the ratio, rounded.
        await ticks(page, 1);
        const side = { 0.8: 3, 1: 4, 1.25: 5, 1.75: 7, 2: 8 }[zoom];
        assert.equal(squares(await readField(page), side).length, 30, `${at}: the flock as squares of ${side} device pixels`);
      }
      const back = await view(page);
      assert.deepEqual([back.field, back.window], [chosen.field, chosen.window], 'at 100% the size and place chosen');
    },
  );
});
