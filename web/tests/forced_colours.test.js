// Forced colours (high contrast), light or dark: the chosen menu and item in the system's Highlight and HighlightText, the submenus' arrows arrows, and the size grip drawn, as the viewport shows them.
import assert from 'node:assert/strict';
import { openGame, pageTests, test } from '../testkit/game.js';
import { pixelsIn, screen, screenShows } from '../testkit/screen.js';

// The box of the element of this id, in CSS pixels of the viewport.
const box = (page, id) => page.box(`#${id}`);

// The system's colours as the page paints them: a square of each, alone on
// the page's ground at the viewport's bottom right, drawn as the system
// gives it.
const Systems = ['Highlight', 'HighlightText', 'CanvasText', 'Canvas'];
function addSwatches(page) {
  return page.evaluate((names) => {
    for (const [i, name] of names.entries()) {
      const swatch = document.createElement('div');
      swatch.id = `Swatch${name}`;
      Object.assign(swatch.style, {
        position: 'fixed',
        right: `${4 + 12 * i}px`,
        bottom: '4px',
        width: '8px',
        height: '8px',
        forcedColorAdjust: 'none',
        background: name,
      });
      document.body.append(swatch);
    }
  }, Systems);
}

async function systemColours(page, image) {
  const colours = {};
  for (const name of Systems) {
    const r = await box(page, `Swatch${name}`);
    colours[name] = image.at(Math.round(r.left + 4), Math.round(r.top + 4));
  }
  return colours;
}

// The ink of one colour in the right end of a menu item, where its arrow
// is: how many pixels of it each column holds, the empty columns left out.
function arrowColumns(image, item, colour) {
  const rows = pixelsIn(image, { left: item.right - 20, top: item.top, right: item.right, bottom: item.bottom });
  const columns = rows[0].map((_, x) => rows.filter((row) => row[x] === colour).length);
  return columns.filter((n) => n > 0);
}

// An arrow pointing right: its columns grow shorter towards the point; a
// filled box keeps them all one height.
function assertArrow(columns, what) {
  assert.ok(columns.length >= 3, `${what}: an arrow three or more pixels wide, not ${JSON.stringify(columns)}`);
  for (let i = 1; i < columns.length; i++) assert.ok(columns[i] <= columns[i - 1], `${what}: columns ${JSON.stringify(columns)} narrow towards the point`);
  assert.ok(columns[0] - columns[columns.length - 1] >= 4, `${what}: columns ${JSON.stringify(columns)} come to a point`);
}

// Whether a pixel of the colour is among the rectangle's.
const shows = (image, r, colour) => pixelsIn(image, r).some((row) => row.includes(colour));

pageTests((env) => {
  test(
    "in forced colours the bar's title and the menu's item the keyboard is on show the system's Highlight with HighlightText, the arrows stay arrows, and the grip is drawn",
    { skip: env.cannot({ forcedColors: true }) },
    async () => {
      const game = await openGame(env, { forcedColors: true });
      const { page } = game;
      assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), true, 'forced colours are on');
      await addSwatches(page);

      // The system's colours, which no key changes.
      const colours = await systemColours(page, await screen(page));
      assert.notEqual(colours.Highlight, colours.Canvas, "the system's highlight stands out from its ground");
      // Its padding, left of the caption, all highlight or all ground.
      const ground = (image, r) => image.at(Math.round(r.left + 2), Math.round(r.top + r.height / 2));
      const boxes = (ids) => async () => Object.fromEntries(await Promise.all(ids.map(async (id) => [id, await box(page, id)])));

      // The bar's first title, the keyboard on it, no menu open.
      await page.keyboard.press('F10');
      await screenShows(
        page,
        ({ image, Game1 }) => {
          assert.equal(ground(image, Game1), colours.Highlight, 'Game: its ground');
          assert.ok(shows(image, Game1, colours.HighlightText), 'Game: its caption in HighlightText');
        },
        { probe: boxes(['Game1']), what: 'Game highlighted after F10' },
      );
      await page.keyboard.press('F10');

      // Options open, the keyboard on Speed (two frames after the key), whose submenu is closed.
      await page.keyboard.press('Alt+o');
      await screenShows(
        page,
        ({ image, Options1, Speed1, Sheep1 }) => {
          for (const [name, r] of [
            ['Options', Options1],
            ['Speed', Speed1],
          ]) {
            assert.equal(ground(image, r), colours.Highlight, `${name}: its ground`);
            assert.ok(shows(image, r, colours.HighlightText), `${name}: its caption in HighlightText`);
          }
          assert.equal(ground(image, Sheep1), colours.Canvas, 'Sheep, not chosen, on the ground');
          assertArrow(arrowColumns(image, Speed1, colours.HighlightText), "Speed's arrow");
          assertArrow(arrowColumns(image, Sheep1, colours.CanvasText), "Sheep's arrow");
        },
        { probe: boxes(['Options1', 'Speed1', 'Sheep1']), what: 'Options and Speed highlighted after Alt+o' },
      );

      // The grip, not focused.
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
      await screenShows(page, ({ image, SizeGrip }) => assert.ok(shows(image, SizeGrip, colours.CanvasText), 'the grip is drawn in CanvasText'), {
        probe: boxes(['SizeGrip']),
        what: 'the grip',
      });
      await game.close();
    },
  );
});
