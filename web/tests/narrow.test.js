// On a narrow page every menu and submenu opens wholly in view, on the other side or lower where it must; the dialog keeps its designed size with no text cut, the page scrolling to show it; the error box fits the page.
import assert from 'node:assert/strict';
import { openMenus } from '../testkit/dom.js';
import { eventually, openGame, pageTests, test } from '../testkit/game.js';
import { choose, dragGrip, playAGameOut } from '../testkit/player.js';

// The open menus and their items that are not wholly in the viewport, or
// whose captions do not fit them.
const outOfView = (page) =>
  page.evaluate(() => {
    const { clientWidth, clientHeight } = document.documentElement;
    const out = [];
    for (const menu of document.querySelectorAll('.menu:not([hidden])')) {
      for (const element of [menu, ...menu.querySelectorAll(':scope > li > .menuitem')]) {
        const r = element.getBoundingClientRect();
        const cut = element !== menu && element.scrollWidth > element.clientWidth;
        if (r.left < 0 || r.top < 0 || r.right > clientWidth || r.bottom > clientHeight || cut) {
          out.push(`${element.id || menu.getAttribute('aria-label')} at ${r.left}..${r.right}, ${r.top}..${r.bottom}`);
        }
      }
    }
    return out;
  });

const paths = [['Game1'], ['Options1'], ['Options1', 'Speed1'], ['Options1', 'Sheep1'], ['Options1', 'Timer2'], ['Help1']];

pageTests((env) => {
  for (const width of [180, 200, 240, 320, 360, 450, 800]) {
    test(`at ${width} px every menu and submenu opens wholly in view, its captions whole`, { skip: env.cannot({ width }) }, async () => {
      const game = await openGame(env, { width, height: 480 });
      const { page } = game;
      for (const path of paths) {
        await page.click(`#${path[0]}`);
        for (const name of path.slice(1)) await page.hover(`#${name}`);
        assert.deepEqual(await openMenus(page), path, `${path.join('/')} at ${width}`);
        assert.deepEqual(await outOfView(page), [], `${path.join('/')} at ${width}`);
        await page.keyboard.press('Escape');
        await page.keyboard.press('Escape');
      }
    });
  }

  test('menus open while the page grows narrow are placed again, in view', { skip: env.cannot({ width: 200 }) }, async () => {
    const game = await openGame(env);
    const { page } = game;
    await page.click('#Options1');
    await page.hover('#Timer2');
    await page.setViewport(200, 480);
    // The page hears of its new size with its next frame.
    await eventually(
      () => outOfView(page),
      (out) => assert.deepEqual(out, []),
      { what: 'the open menus placed in a page of 200' },
    );
    assert.deepEqual(await openMenus(page), ['Options1', 'Timer2']);
  });

  test('a submenu with no room on the right of its menu opens on the left of it', { skip: env.cannot({ width: 400 }) }, async () => {
    const game = await openGame(env);
    const { page } = game;
    // The window made narrow stays where it stood; the page, made narrow
    // too, leaves Options' submenus no room on their right.
    await dragGrip(page, 200, 300);
    await page.setViewport(400, 600);
    await page.click('#Options1');
    for (const name of ['Speed1', 'Sheep1', 'Timer2']) {
      await page.hover(`#${name}`);
      const [options, submenu] = await page.evaluate((item) => {
        const box = (menu) => menu.getBoundingClientRect().toJSON();
        return [box(document.getElementById('Options1').nextElementSibling), box(document.getElementById(item).nextElementSibling)];
      }, name);
      assert.ok(submenu.right <= options.left + 1 && submenu.left >= 0, `${name}: ${submenu.left}..${submenu.right} beside ${options.left}`);
      assert.deepEqual(await outOfView(page), [], name);
    }
  });

  // The dialog's client area and the places of its texts, and which texts do
  // not fit their labels.
  const aboutBox = (page) =>
    page.evaluate(() => {
      const { width, height } = document.querySelector('#AboutBox .client').getBoundingClientRect();
      const cut = ['ProductName', 'Version', 'Comment'].filter((id) => {
        const label = document.getElementById(id);
        return label.scrollWidth > label.clientWidth || label.scrollHeight > label.clientHeight;
      });
      return { width, height, cut };
    });

  // Where the dialog's window stands in the viewport, at the start of its
  // layer's scroll and at its end.
  const windowPlaces = (page, id) =>
    page.evaluate((name) => {
      const layer = document.getElementById(name);
      const place = () => layer.querySelector('.window').getBoundingClientRect().toJSON();
      layer.scrollTo(0, 0);
      const first = place();
      layer.scrollTo(layer.scrollWidth, layer.scrollHeight);
      const last = place();
      layer.scrollTo(0, 0);
      return { first, last, view: [document.documentElement.clientWidth, document.documentElement.clientHeight] };
    }, id);

  for (const [width, height] of [
    [180, 120],
    [200, 480],
    [240, 100],
    [800, 600],
  ]) {
    test(
      `at ${width} by ${height} the dialog keeps its client area of 232 by 111 and cuts no text; a smaller page scrolls to show all of it`,
      { skip: env.cannot({ width }) },
      async () => {
        const game = await openGame(env, { width, height });
        const { page } = game;
        await choose(page, 'Help1', 'About1');
        assert.deepEqual(await aboutBox(page), { width: 232, height: 111, cut: [] }, `at ${width} by ${height}`);
        const { first, last, view } = await windowPlaces(page, 'AboutBox');
        assert.ok(first.left >= 0 && first.top >= 0, `at ${width} by ${height} the window begins in view`);
        assert.ok(last.right <= view[0] && last.bottom <= view[1], `at ${width} by ${height} the window's far corner scrolls into view`);
      },
    );
  }

  test('on a page of 180 px the end-of-game dialog shows its whole score line', { skip: env.cannot({ width: 180 }) }, async () => {
    const game = await openGame(env, { width: 180, height: 400 });
    const { page } = game;
    await playAGameOut(page);
    assert.match(await page.evaluate(() => document.getElementById('Comment').textContent), /^Your score is -?\d+$/);
    assert.deepEqual(await aboutBox(page), { width: 232, height: 111, cut: [] });
  });

  test('on a page of 180 px the error box fits the page, its message wrapped and whole', { skip: env.cannot({ width: 180 }) }, async () => {
    const game = await openGame(env, { width: 180, height: 400 });
    const { page } = game;
    await page.evaluate(() =>
      globalThis.brellwinTest.run(() => {
        throw new Error('a message far longer than a line of the narrowest page, to be read whole');
      }),
    );
    const { first, view } = await windowPlaces(page, 'ErrorBox');
    assert.ok(first.left >= 0 && first.right <= view[0] && first.bottom <= view[1], `${first.left}..${first.right} in ${view[0]}`);
    const fits = await page.evaluate(() =>
      ['ErrorText', 'ErrorOK'].map((id) => {
        const element = document.getElementById(id);
        const r = element.getBoundingClientRect();
        return element.scrollWidth <= element.clientWidth && r.left >= 0 && r.right <= document.documentElement.clientWidth;
      }),
    );
    assert.deepEqual(fits, [true, true]);
  });
});
