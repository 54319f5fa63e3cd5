// Forced colours (high contrast): a submenu's arrow in the colour of its item's text, HighlightText on the Highlight of the item whose submenu is open while the keyboard is inside that submenu, as on the item the keyboard is on, and CanvasText elsewhere.
import assert from 'node:assert/strict';
import { openGame, pageTests, test } from '../testkit/game.js';

// The colour an arrow is drawn in, its item's text colour, and the system's
// colours as the page resolves them, each as computed.
function arrows(page) {
  return page.evaluate(() => {
    const system = (name) => {
      const probe = document.createElement('span');
      probe.style.forcedColorAdjust = 'none';
      probe.style.color = name;
      document.body.append(probe);
      const colour = getComputedStyle(probe).color;
      probe.remove();
      return colour;
    };
    const item = (id) => {
      const element = document.getElementById(id);
      return { arrow: getComputedStyle(element, '::after').borderLeftColor, text: getComputedStyle(element).color };
    };
    return {
      Speed: item('Speed1'),
      Sheep: item('Sheep1'),
      HighlightText: system('HighlightText'),
      CanvasText: system('CanvasText'),
    };
  });
}

pageTests((env) => {
  test(
    'in forced colours the arrow of the item whose submenu is open, the keyboard in that submenu, is HighlightText, as its caption; the others CanvasText',
    { skip: env.cannot({ forcedColors: true }) },
    async () => {
      const { page } = await openGame(env, { forcedColors: true });
      assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), true, 'forced colours are on');
      await page.keyboard.press('Alt+o');
      await page.waitForFunction(() => document.activeElement?.id === 'Speed1', undefined, { what: 'the keyboard on Speed' });
      const on = await arrows(page);
      await page.keyboard.press('ArrowRight');
      await page.waitForFunction(() => document.activeElement?.id === 'Slow1', undefined, { what: "the keyboard on Speed's first item" });
      const inside = await arrows(page);
      assert.notEqual(on.HighlightText, on.CanvasText, "the system's two colours differ");
      for (const [when, seen] of [
        ['the keyboard on Speed', on],
        ["the keyboard in Speed's submenu", inside],
      ]) {
        assert.deepEqual([seen.Speed.arrow, seen.Speed.text], [seen.HighlightText, seen.HighlightText], `${when}: Speed's arrow and caption`);
        assert.equal(seen.Sheep.arrow, seen.CanvasText, `${when}: Sheep's arrow`);
      }
    },
  );
});
