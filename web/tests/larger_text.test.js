// A larger text never cuts the page's text: with the text alone twice as large, a minimum font size of 24 px, or WCAG's text spacing, the dialog, the error box and the menus grow with their text and keep at least their designed sizes.
import assert from 'node:assert/strict';
import { openGame, pageTests, test } from '../testkit/game.js';

// What a player's browser does to the page's text, done by the page's own
// style: text zoom and a minimum font size change the size of each font
// alone, and the text-spacing bookmarklet of WCAG 1.4.12 sets its four
// spacings on everything.
const settings = {
  'the text alone at 200%': { times: 2, least: 0 },
  'a minimum font size of 24 px': { times: 1, least: 24 },
  "WCAG 1.4.12's text spacing": null,
};

function larger(page, setting) {
  if (setting === null) {
    return page.evaluate(() => {
      const sheet = [...document.styleSheets].find((s) => s.href?.endsWith('style.css'));
      sheet.insertRule('* { line-height: 1.5 !important; letter-spacing: 0.12em !important; word-spacing: 0.16em !important; }', sheet.cssRules.length);
      sheet.insertRule('p { margin-bottom: 2em !important; }', sheet.cssRules.length);
    });
  }
  return page.evaluate(({ times, least }) => {
    const elements = [...document.querySelectorAll('*')];
    const fonts = elements.map((e) => parseFloat(getComputedStyle(e).fontSize));
    elements.forEach((e, i) => e.style.setProperty('font-size', `${Math.max(fonts[i] * times, least)}px`));
  }, setting);
}

// Every text shown under the element of this selector that lies outside a
// box it is in, up to that element or the menu that holds it: its words and
// the box that cuts it.
function cutTexts(page, selector) {
  return page.evaluate((s) => {
    const root = document.querySelector(s);
    const cut = [];
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (!node.data.trim()) continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      if (range.getClientRects().length === 0) continue;
      const t = range.getBoundingClientRect();
      for (let box = node.parentElement; box !== root.parentElement; box = box.parentElement) {
        const b = box.getBoundingClientRect();
        if (t.left < b.left - 0.5 || t.right > b.right + 0.5 || t.top < b.top - 0.5 || t.bottom > b.bottom + 0.5) {
          cut.push(`"${node.data.trim()}" outside ${box.id || box.className || box.tagName}`);
          break;
        }
        if (box.matches('.menu')) break;
      }
    }
    return cut;
  }, selector);
}

const size = async (page, selector) => {
  const b = await page.box(selector);
  return [b.width, b.height];
};

pageTests((env) => {
  for (const [name, setting] of Object.entries(settings)) {
    // Firefox's text zoom and minimum font size change the fonts the page
    // asks for; the page's own style does the same here in every engine.
    test(`with ${name} no text of the dialog, the error box or the menus is cut, and each keeps at least its designed size`, async () => {
      const game = await openGame(env, { seed: 2 });
      const { page } = game;
      await larger(page, setting);
      // The dialog, with its score line filled in as at the end of a game.
      await page.evaluate(() => {
        document.getElementById('Comment').textContent = 'Your score is -1234';
        document.getElementById('AboutBox').showModal();
      });
      assert.deepEqual(await cutTexts(page, '#AboutBox .window'), [], 'the dialog');
      const [w, h] = await size(page, '#AboutBox .client');
      const [pw, ph] = await size(page, '#Panel1');
      const [ow, oh] = await size(page, '#OKButton');
      assert.ok(w >= 232 && h >= 111 && pw >= 217 && ph >= 65 && ow >= 58 && oh >= 23, `at least the designed sizes: ${[w, h, pw, ph, ow, oh]}`);
      await page.evaluate(() => document.getElementById('OKButton').click());
      await page.evaluate(() =>
        globalThis.brellwinTest.run(() => {
          throw new Error('The help could not be opened: the browser refused a new tab');
        }),
      );
      assert.deepEqual(await cutTexts(page, '#ErrorBox .window'), [], 'the error box');
      const [ew, eh] = await size(page, '#ErrorOK');
      assert.ok(ew >= 75 && eh >= 23, `the error box's OK at least 75 by 23: ${[ew, eh]}`);
      await page.evaluate(() => document.getElementById('ErrorOK').click());
      // The menu bar, and each menu and submenu opened in turn.
      assert.deepEqual(await cutTexts(page, '.menu-rows'), [], 'the menu bar');
      for (const path of [['Game1'], ['Options1', 'Speed1'], ['Options1', 'Sheep1'], ['Options1', 'Timer2'], ['Help1']]) {
        await page.click(`#${path[0]}`);
        for (const item of path.slice(1)) await page.hover(`#${item}`);
        await page.waitForFunction((n) => document.querySelectorAll('.menu:not([hidden])').length === n, path.length, { what: 'the menus of the path open' });
        for (const item of path) {
          const menu = `#${item} + .menu`;
          assert.deepEqual(await cutTexts(page, menu), [], `${path.join(', ')}: the menu of ${item}`);
        }
        await page.keyboard.press('Escape');
        await page.keyboard.press('Escape');
        await page.keyboard.press('Escape');
      }
    });
  }
});
