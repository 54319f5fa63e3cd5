// What the page gives a screen reader: the status reached by Tab and named in words as it stands, never a live region; the dialog focused as it opens, named by its caption and described by its message; the focus never left nowhere, nor moved where a tab stop changes under it; and under the dialog the bar's keys are the page's, every other key the browser's.
import assert from 'node:assert/strict';
import { accessibleFacts } from '../testkit/axe.js';
import { expectFocus, openMenus } from '../testkit/dom.js';
import { openGame, pageTests, status, test, ticks } from '../testkit/game.js';
import { choose, playAGameOut } from '../testkit/player.js';
import { rebuild } from '../testkit/transcript.js';
import { transcript } from '../testkit/replay.mjs';

const ProductLines = 'Brellwin v1.1a by Wemlock (wemlock@brellwin.example)';

const blur = (page) => page.evaluate(() => document.activeElement?.blur());

// Every key event as it leaves the page, after the page's own handlers:
// whether the page kept it from the browser.
const recordKeys = (page) =>
  page.evaluate(() => {
    globalThis.keysSeen = [];
    for (const type of ['keydown', 'keyup'])
      addEventListener(type, (e) => globalThis.keysSeen.push(`${type} ${e.key} ${e.defaultPrevented ? 'taken' : 'passed'}`));
  });
const keysSeen = (page) => page.evaluate(() => globalThis.keysSeen.splice(0));

pageTests((env) => {
  test('the status is a status named in words as it stands, reached by Tab after the menu bar, and no live region', async () => {
    const { page } = await openGame(env, { seed: 1 });
    assert.deepEqual(await accessibleFacts(page, 'Score1'), { role: 'status', name: 'Score 0, best 0, 120 seconds left', description: '', live: 'off' });
    await ticks(page, 30);
    assert.equal(await status(page), '-15/0 T:119');
    assert.equal((await accessibleFacts(page, 'Score1')).name, 'Score -15, best 0, 119 seconds left');
    // From the bar, Tab goes to the status, the field and on to the size grip.
    await page.keyboard.press('F10');
    await page.keyboard.press('Tab');
    await expectFocus(page, 'Score1');
    await page.keyboard.press('Tab');
    await expectFocus(page, 'Field');
    await page.keyboard.press('Tab');
    await expectFocus(page, 'SizeGrip');
    // The last second of a game is one second.
    await choose(page, 'Options1', 'Timer2', 'N60sec1');
    await choose(page, 'Game1', 'New1');
    await ticks(page, 1130);
    assert.equal(await status(page), '-50/0 T:1');
    assert.equal((await accessibleFacts(page, 'Score1')).name, 'Score -50, best 0, 1 second left');
  });

  test("the dialog takes the focus as it opens, named by its caption and described by the product lines in About and by the score at a game's end; Tab goes on to OK", async () => {
    const { page } = await openGame(env, { seed: 2 });
    await page.keyboard.press('Alt+h');
    await page.keyboard.press('a');
    await expectFocus(page, 'AboutBox');
    assert.deepEqual(await accessibleFacts(page, 'AboutBox'), { role: 'dialog', name: 'Brellwin Dialog', description: ProductLines, live: null });
    await page.keyboard.press('Tab');
    await expectFocus(page, 'OKButton');
    assert.deepEqual(await accessibleFacts(page, 'OKButton'), { role: 'button', name: 'OK', description: '', live: null });
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.getElementById('AboutBox').open), false);

    const expected = rebuild(transcript(await playAGameOut(page), 2));
    assert.match(expected.comment, /^Your score is -?\d+$/);
    await expectFocus(page, 'AboutBox');
    assert.deepEqual(await accessibleFacts(page, 'AboutBox'), { role: 'dialog', name: 'Brellwin Dialog', description: expected.comment, live: null });
    await page.keyboard.press('Enter');
    // About after a game's end has its own lines again, and no score.
    await choose(page, 'Help1', 'About1');
    assert.equal((await accessibleFacts(page, 'AboutBox')).description, ProductLines);
  });

  test('Escape out of the bar and OK give the focus back where it was, and to the field where it came from nowhere', async () => {
    const { page } = await openGame(env);
    const cases = [
      ['the grip, Escape out of the bar', () => page.evaluate(() => document.getElementById('SizeGrip').focus()), ['F10', 'Escape'], 'SizeGrip'],
      ['nowhere, Escape out of the bar', () => blur(page), ['F10', 'Escape'], 'Field'],
      ['nowhere, Escape out of a menu opened by Alt and a letter', () => blur(page), ['Alt+g', 'Escape', 'Escape'], 'Field'],
      ['the grip, About and Enter', () => page.evaluate(() => document.getElementById('SizeGrip').focus()), ['Alt+h', 'a', 'Enter'], 'SizeGrip'],
      // The dialog opened with nothing focused, as the game's end opens it.
      [
        'nowhere, the dialog and Enter',
        () =>
          page.evaluate(() => {
            document.activeElement?.blur();
            globalThis.brellwinTest.run((core) => core.about());
          }),
        ['Enter'],
        'Field',
      ],
      [
        'nowhere, the dialog, Tab and Space on OK',
        () =>
          page.evaluate(() => {
            document.activeElement?.blur();
            globalThis.brellwinTest.run((core) => core.about());
          }),
        ['Tab', ' '],
        'Field',
      ],
    ];
    for (const [from, start, keys, back] of cases) {
      await start();
      for (const key of keys) await page.keyboard.press(key);
      await expectFocus(page, back, from);
      assert.equal(await page.evaluate(() => document.querySelector('dialog[open]')), null, from);
    }
  });

  test('the focus moves along the bar with no tab stop changed under it, and Shift+Tab comes back to the title it left', async () => {
    // WebKit tells a screen reader of no focus on an element whose tabindex
    // changes as it takes the focus: Right along the bar would be silent.
    const { page } = await openGame(env);
    await page.evaluate(() => {
      globalThis.tabStopsChanged = [];
      globalThis.tabStops = new MutationObserver((records) => globalThis.tabStopsChanged.push(...records.map((r) => r.target.id)));
      globalThis.tabStops.observe(document.getElementById('MainMenu1'), { subtree: true, attributeFilter: ['tabindex'] });
    });
    const changed = () => page.evaluate(() => [...globalThis.tabStopsChanged.splice(0), ...globalThis.tabStops.takeRecords().map((r) => r.target.id)]);
    await page.evaluate(() => document.getElementById('SizeGrip').focus());
    for (const [key, at] of [
      ['F10', 'Game1'],
      ['ArrowRight', 'Options1'],
      ['ArrowRight', 'Help1'],
      ['ArrowLeft', 'Options1'],
      ['ArrowDown', 'Speed1'],
      ['Escape', 'Options1'],
      ['End', 'Help1'],
      ['Home', 'Game1'],
      ['ArrowRight', 'Options1'],
    ]) {
      await page.keyboard.press(key);
      await expectFocus(page, at, key);
      assert.deepEqual(await changed(), [], `${key} to ${at}`);
    }
    await page.keyboard.press('Escape');
    await expectFocus(page, 'SizeGrip');
    assert.deepEqual(await page.evaluate(() => ['Game1', 'Options1', 'Help1'].map((id) => document.getElementById(id).tabIndex)), [-1, 0, -1]);
    await page.keyboard.press('Shift+Tab');
    await expectFocus(page, 'Field');
    await page.keyboard.press('Shift+Tab');
    await expectFocus(page, 'Score1');
    await page.keyboard.press('Shift+Tab');
    await expectFocus(page, 'Options1');
  });

  test("Alt and a letter give the focus to the title, then to the first item of its menu, as F10 and Down do; a key pressed before is the item's", async () => {
    const { page } = await openGame(env);
    await page.evaluate(() => {
      globalThis.focusTaken = [];
      document.addEventListener('focusin', (e) => globalThis.focusTaken.push(e.target.id));
    });
    const taken = () => page.evaluate(() => globalThis.focusTaken.splice(0));
    for (const [letter, path] of [
      ['h', ['Help1', 'Index1']],
      ['o', ['Options1', 'Speed1']],
      ['g', ['Game1', 'New1']],
    ]) {
      await page.keyboard.press(`Alt+${letter}`);
      await expectFocus(page, path[1], letter);
      assert.deepEqual(await taken(), path, letter);
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
      await taken();
    }
    // Keys sent in one go, before a frame has passed.
    const quickly = (keys) =>
      page.evaluate((list) => {
        for (const [key, altKey] of list) document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key, altKey, bubbles: true, cancelable: true }));
        return document.activeElement.id;
      }, keys);
    assert.equal(
      await quickly([
        ['o', true],
        ['ArrowDown', false],
      ]),
      'Sheep1',
    );
    assert.equal(
      await quickly([
        ['Escape', false],
        ['Escape', false],
        ['Escape', false],
        ['h', true],
        ['a', false],
      ]),
      'AboutBox',
    );
  });

  test("under the dialog F10 and Alt with a menu's letter are the page's and do nothing; Alt alone and every other key are the browser's", async () => {
    const { page } = await openGame(env);
    await choose(page, 'Help1', 'About1');
    await recordKeys(page);
    for (const [combo, seen] of [
      ['F10', ['keydown F10 taken', 'keyup F10 passed']],
      ['Alt+g', ['keydown Alt passed', 'keydown g taken', 'keyup g passed', 'keyup Alt passed']],
      ['Alt+o', ['keydown Alt passed', 'keydown o taken', 'keyup o passed', 'keyup Alt passed']],
      ['Alt+h', ['keydown Alt passed', 'keydown h taken', 'keyup h passed', 'keyup Alt passed']],
      ['Alt', ['keydown Alt passed', 'keyup Alt passed']],
      // No menu of the bar has these letters: the x of Exit is in a menu.
      ['Alt+f', ['keydown Alt passed', 'keydown f passed', 'keyup f passed', 'keyup Alt passed']],
      ['Alt+x', ['keydown Alt passed', 'keydown x passed', 'keyup x passed', 'keyup Alt passed']],
      ['Escape', ['keydown Escape taken', 'keyup Escape passed']],
    ]) {
      await page.keyboard.press(combo);
      assert.deepEqual(await keysSeen(page), seen, combo);
      assert.deepEqual(await openMenus(page), [], combo);
      await expectFocus(page, 'AboutBox', combo);
      assert.equal(await page.evaluate(() => document.getElementById('AboutBox').matches(':modal')), true, combo);
    }
    // Once it is closed, F10 and Alt and a letter lead into the bar again.
    await page.keyboard.press('Enter');
    await page.keyboard.press('F10');
    await expectFocus(page, 'Game1');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Alt+o');
    assert.deepEqual(await openMenus(page), ['Options1']);
  });
});
