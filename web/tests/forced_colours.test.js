// Forced colours (high contrast), light or dark: the chosen menu and item in the system's Highlight and HighlightText, the submenus' arrows arrows, and the size grip drawn, as the viewport shows them.
import assert from 'node:assert/strict';
import { openGame, pageTests, test } from '../testkit/game.js';
import { pixelsIn, screen } from '../testkit/screen.js';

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

      // The bar's first title, the keyboard on it, no menu open.
      await page.keyboard.press('F10');
      let image = await screen(page);
      const colours = await systemColours(page, image);
      assert.notEqual(colours.Highlight, colours.Canvas, "the system's highlight stands out from its ground");
      const game1 = await box(page, 'Game1');
      // Its padding, left of the caption, is all highlight.
      assert.equal(image.at(Math.round(game1.left + 2), Math.round(game1.top + game1.height / 2)), colours.Highlight, 'Game: its ground');
      assert.ok(shows(image, game1, colours.HighlightText), 'Game: its caption in HighlightText');
      await page.keyboard.press('F10');

      // Options open, the keyboard on Speed, whose submenu is closed.
      await page.keyboard.press('Alt+o');
      image = await screen(page);
      const [options, speed, sheep] = [await box(page, 'Options1'), await box(page, 'Speed1'), await box(page, 'Sheep1')];
      for (const [name, r] of [
        ['Options', options],
        ['Speed', speed],
      ]) {
        assert.equal(image.at(Math.round(r.left + 2), Math.round(r.top + r.height / 2)), colours.Highlight, `${name}: its ground`);
        assert.ok(shows(image, r, colours.HighlightText), `${name}: its caption in HighlightText`);
      }
      assert.equal(image.at(Math.round(sheep.left + 2), Math.round(sheep.top + sheep.height / 2)), colours.Canvas, 'Sheep, not chosen, on the ground');
      assertArrow(arrowColumns(image, speed, colours.HighlightText), "Speed's arrow");
      assertArrow(arrowColumns(image, sheep, colours.CanvasText), "Sheep's arrow");

      // The grip, not focused.
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
      image = await screen(page);
      assert.ok(shows(image, await box(page, 'SizeGrip'), colours.CanvasText), 'the grip is drawn in CanvasText');
      await game.close();
    },
  );
});
