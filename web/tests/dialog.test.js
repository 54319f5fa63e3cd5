// The dialog "Brellwin Dialog": the desktop's texts and layout, modal, Escape leaves it open, Enter presses OK; the game goes on behind About and waits behind the end-of-game dialog; the help works beside it.
import assert from 'node:assert/strict';
import { expectFocus, openMenus } from '../testkit/dom.js';
import { isVisible, openGame, pageTests, readField, runFor, status, test, textOf, ticks } from '../testkit/game.js';
import { choose, playAGameOut } from '../testkit/player.js';
import { rebuild } from '../testkit/transcript.js';
import { transcript } from '../testkit/replay.mjs';

pageTests((env) => {
  test("About shows the desktop's dialog: caption, lines, layout and the OK button with its tick, the dialog focused and OK its default", async () => {
    const game = await openGame(env);
    const { page } = game;
    await choose(page, 'Help1', 'About1');
    const dialog = await page.evaluate(() => {
      const d = document.getElementById('AboutBox');
      return {
        modal: d.matches(':modal'),
        role: d.getAttribute('role') ?? 'dialog',
        name: document.getElementById(d.getAttribute('aria-labelledby')).textContent,
      };
    });
    assert.deepEqual(dialog, { modal: true, role: 'dialog', name: 'Brellwin Dialog' });
    assert.equal(await textOf(page, '#ProductName'), 'Brellwin v1.1a by Wemlock');
    assert.match(await textOf(page, '#Version'), /^\(.+\)$/);
    assert.equal(await textOf(page, '#Comment'), '');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'AboutBox');
    assert.equal(await page.evaluate(() => document.getElementById('OKButton').textContent.trim()), 'OK');
    const glyph = await page.evaluate(() => {
      const img = document.querySelector('#OKButton img');
      return [img.complete, img.naturalWidth, img.width, img.currentSrc.split('/').pop()];
    });
    assert.deepEqual(glyph, [true, 16, 16, 'ok.png']);
    // The designed client area, 232 by 111, and its controls' places in it.
    const client = await page.box('.about-box .client');
    assert.deepEqual([client.width, client.height], [232, 111]);
    const place = async (selector) => {
      const { x, y, width, height } = await page.box(selector);
      return [x - client.x, y - client.y, width, height];
    };
    assert.deepEqual(await place('#Panel1'), [8, 8, 217, 65]);
    assert.deepEqual(await place('#OKButton'), [87, 80, 58, 23]);
    // The labels are placed in the panel, from its outer edge.
    const labels = [];
    for (const id of ['ProductName', 'Version', 'Comment']) labels.push((await place(`#${id}`)).map((v, i) => (i < 2 ? v - 8 : v)));
    assert.deepEqual(labels, [
      [6, 4, 208, 18],
      [11, 22, 195, 18],
      [8, 40, 193, 20],
    ]);
    const fonts = await page.evaluate(() =>
      ['ProductName', 'Comment', 'OKButton'].map((id) => {
        const s = getComputedStyle(document.getElementById(id));
        return `${s.fontWeight} ${s.fontSize} ${s.fontFamily.split(',')[0]}`;
      }),
    );
    assert.deepEqual(fonts, ['700 15px "Times New Roman"', '700 16px Arial', '400 15px Arial']);
  });

  test('behind About the game goes on, the bar and the field take nothing, Escape leaves it open and Enter presses OK', async () => {
    const game = await openGame(env, { seed: 4 });
    const { page } = game;
    await ticks(page, 5);
    await choose(page, 'Help1', 'About1');
    const before = await status(page);
    const image = await readField(page);
    await ticks(page, 40);
    assert.notEqual(await status(page), before, 'the clock and score go on');
    assert.notDeepEqual((await readField(page)).pixels, image.pixels, 'the flock goes on moving');
    // The dialog is modal: a click on the bar opens no menu.
    const title = await page.box('#Game1');
    await page.mouse.click(title.x + 5, title.y + 5);
    assert.deepEqual(await openMenus(page), []);
    await page.keyboard.press('Alt+g');
    assert.deepEqual(await openMenus(page), []);
    for (let i = 0; i < 3; i++) await page.keyboard.press('Escape');
    await runFor(page, 100);
    assert.equal(await isVisible(page, '#AboutBox'), true, 'Escape leaves it open');
    await page.keyboard.press('Enter');
    assert.equal(await isVisible(page, '#AboutBox'), false);
  });

  test("Alt alone while About is open is the browser's: the page takes neither press nor release, and the bar keeps its Tab stop", async () => {
    const { page } = await openGame(env);
    // The player leaves the bar from Options.
    for (const key of ['F10', 'ArrowRight', 'Escape']) await page.keyboard.press(key);
    const tabStop = () => page.evaluate(() => [...document.querySelectorAll('#MainMenu1 [tabindex="0"]')].map((e) => e.id));
    assert.deepEqual(await tabStop(), ['Options1']);
    await page.evaluate(() => globalThis.brellwinTest.run((core) => core.about()));
    await page.evaluate(() => {
      globalThis.altTaken = [];
      for (const type of ['keydown', 'keyup']) addEventListener(type, (e) => e.key === 'Alt' && globalThis.altTaken.push(`${type} ${e.defaultPrevented}`));
    });
    await page.keyboard.press('Alt');
    assert.deepEqual(await page.evaluate(() => globalThis.altTaken), ['keydown false', 'keyup false']);
    await expectFocus(page, 'AboutBox');
    await page.keyboard.press('Enter');
    assert.equal(await isVisible(page, '#AboutBox'), false);
    assert.deepEqual(await tabStop(), ['Options1']);
    // From the status after the bar, Shift+Tab goes back into it.
    await page.evaluate(() => document.getElementById('Score1').focus());
    await page.keyboard.press('Shift+Tab');
    await expectFocus(page, 'Options1', 'Tab into the bar lands on the title the player left');
  });

  for (const [key, name] of [
    ['Enter', 'Enter'],
    [' ', 'Space'],
  ]) {
    test(
      `${name} held from the menu opens About and presses nothing in it; ${name} pressed again presses OK`,
      { skip: env.cannot({ keyRepeat: true }) },
      async () => {
        const { page } = await openGame(env);
        await page.keyboard.press('Alt+h');
        await page.keyboard.press('ArrowDown');
        await expectFocus(page, 'About1');
        // Held, the key's press is repeated, on OK once the dialog is up.
        for (let i = 0; i < 3; i++) await page.keyboard.down(key);
        await page.keyboard.up(key);
        await runFor(page, 100);
        assert.equal(await isVisible(page, '#AboutBox'), true, 'the held key pressed OK');
        await expectFocus(page, 'AboutBox');
        await page.keyboard.press(key);
        assert.equal(await isVisible(page, '#AboutBox'), false);
      },
    );
  }

  test('at the end of a game the dialog reports the best score and the game waits; OK starts the next one', async () => {
    const game = await openGame(env, { seed: 2 });
    const { page } = game;
    // The shepherd in the middle: the score changes at the last tick, from
    // the one before it (-68 to -69).
    const expected = rebuild(transcript(await playAGameOut(page, [225, 175]), 2));
    await runFor(page, 20);
    assert.equal(await isVisible(page, '#AboutBox'), true);
    assert.match(expected.comment, /^Your score is -?\d+$/);
    assert.equal(await textOf(page, '#Comment'), expected.comment);
    assert.equal(await status(page), expected.caption, 'the status of the last tick');
    const waiting = await readField(page);
    await ticks(page, 20);
    assert.deepEqual((await readField(page)).pixels, waiting.pixels, 'no tick while it waits');
    await page.click('#OKButton');
    assert.equal(await textOf(page, '#Comment'), '');
    await ticks(page, 1);
    assert.match(await status(page), /^-?\d+\/-?\d+ T:60$/);
  });

  test('a game that runs out while a menu is open leaves the bar: the dialog comes up with no menu open, and OK gives the focus back where it was', async () => {
    const { page } = await openGame(env);
    await choose(page, 'Options1', 'Timer2', 'N60sec1');
    await choose(page, 'Game1', 'New1');
    await page.evaluate(() => document.getElementById('SizeGrip').focus());
    await page.keyboard.press('Alt+o');
    await page.keyboard.press('ArrowRight');
    assert.deepEqual(await openMenus(page), ['Options1', 'Speed1']);
    await ticks(page, 1159);
    assert.equal(await isVisible(page, '#AboutBox'), true);
    assert.deepEqual(await openMenus(page), []);
    await expectFocus(page, 'AboutBox');
    await page.keyboard.press('Enter');
    await expectFocus(page, 'SizeGrip');
    assert.deepEqual(await openMenus(page), []);
  });

  test('Help, Index opens the help in a tab of its own at How to play, and it stays usable beside the dialog', async () => {
    const game = await openGame(env, { paused: false });
    const { page, session } = game;
    const help = await session.waitForPage(() => choose(page, 'Help1', 'Index1'));
    assert.match(await help.url(), /\/help\.html#HID_N0001$/);
    assert.equal(await help.title(), 'Brellwin Help');
    assert.equal(await textOf(help, '#HID_N0001'), 'How to play');
    await page.bringToFront();
    await choose(page, 'Help1', 'About1');
    assert.equal(await isVisible(page, '#AboutBox'), true);
    await help.bringToFront();
    await help.click('a[href="#HID_N0002"]');
    await help.waitForFunction(() => location.hash === '#HID_N0002');
    assert.equal(await help.evaluate(() => document.querySelector(':target')?.textContent), 'The menus');
    // Index again opens the same tab, not another.
    await page.bringToFront();
    await page.click('#OKButton');
    await choose(page, 'Help1', 'Index1');
    await help.waitForFunction(() => location.hash === '#HID_N0001');
    assert.equal(await session.pageCount(), 2);
  });

  test('About closed, opened and closed again before the browser has told of the first close stays closed', async () => {
    const { page } = await openGame(env);
    const open = await page.evaluate(async () => {
      const dialog = document.getElementById('AboutBox');
      const ok = document.getElementById('OKButton');
      let told = 0;
      // After the page's own handler of each.
      const bothTold = new Promise((resolve) => dialog.addEventListener('close', () => ++told === 2 && resolve()));
      // A close is told a task later: a busy browser hands on the player's keys first.
      for (let i = 0; i < 2; i++) {
        globalThis.brellwinTest.run((core) => core.about());
        ok.click();
      }
      await bothTold;
      return dialog.open;
    });
    assert.equal(open, false);
  });

  test('a dialog the browser closes by itself comes back at once, focused', async () => {
    const game = await openGame(env);
    const { page } = game;
    await choose(page, 'Help1', 'About1');
    const after = await page.evaluate(async () => {
      const dialog = document.getElementById('AboutBox');
      const closed = new Promise((resolve) => dialog.addEventListener('close', resolve, { once: true }));
      dialog.close();
      await closed;
      return [dialog.open, dialog.matches(':modal'), document.activeElement.id];
    });
    assert.deepEqual(after, [true, true, 'AboutBox']);
  });
});
