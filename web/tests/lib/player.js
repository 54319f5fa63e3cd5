// player.js: a replay script played on the page as a player would: the pointer (a mouse or a finger), the menus, the size grip and the dialog.
import { rect } from './dom.js';
import { ticks } from './game.js';

// Each option's item, by group and Tag, as the replay script names them.
const optionItems = {
  speed: { group: 'Speed1', 4: 'Slow1', 7: 'Mid1', 10: 'Fast1', 15: 'Veryfast1' },
  sheep: { group: 'Sheep1', 20: 'N20sheep1', 30: 'N30sheep1', 50: 'N50sheep1', 100: 'N100sheep1' },
  time: { group: 'Timer2', 1159: 'N60sec1', 2299: 'N120sec1', 3439: 'N180sec1', 5719: 'N300sec1' },
};

// Chooses a command by mouse: the menu of the bar, then each submenu, then the item.
export async function choose(page, ...path) {
  await page.click(`#${path[0]}`);
  for (const name of path.slice(1, -1)) await page.hover(`#${name}`);
  await page.click(`#${path[path.length - 1]}`);
}

// A game of 60 seconds, started by the menus and played to its end, the
// shepherd at `at` on the field when given. Resolves to the replay script of
// the same game, once the dialog reports its score.
export async function playAGameOut(page, at = null) {
  await choose(page, 'Options1', 'Timer2', 'N60sec1');
  await choose(page, 'Game1', 'New1');
  if (at) {
    const field = await rect(page, 'Field');
    await page.mouse.move(field.left + at[0], field.top + at[1]);
  }
  await ticks(page, 1159);
  return `create\ntime 1159\nnew\n${at ? `mouse ${at[0]} ${at[1]}\n` : ''}tick 1159\n`;
}

export async function fieldBox(page) {
  return page.locator('#Field').boundingBox();
}

// Drags the size grip until the field would be width by height.
export async function dragGrip(page, width, height) {
  const field = await fieldBox(page);
  const grip = await page.locator('#SizeGrip').boundingBox();
  const x = grip.x + grip.width / 2;
  const y = grip.y + grip.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + width - field.width, y + height - field.height);
  await page.mouse.up();
}

// Moves with the button held (or the finger down) once the pointer is on
// the field, so that a move past its edge still reaches the game.
class Pointer {
  #page;
  #touch;
  #cdp = null;
  #down = false;

  constructor(page, touch) {
    this.#page = page;
    this.#touch = touch;
  }

  // A finger's moves reach the page with the next real frame, not with
  // the command: wait until the page has seen the event.
  async #touchEvent(type, touchPoints, eventName) {
    this.#cdp ??= await this.#page.context().newCDPSession(this.#page);
    await this.#page.evaluate((name) => {
      window.touchSeen = new Promise((resolve) => addEventListener(name, () => resolve(), { once: true, capture: true }));
    }, eventName);
    await this.#cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    let timer;
    const late = new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new Error(`the page saw no ${eventName} for a ${type}: the browser kept the finger`)), 3000);
    });
    try {
      await Promise.race([this.#page.evaluate(() => window.touchSeen), late]);
    } finally {
      clearTimeout(timer);
    }
  }

  async moveTo(x, y) {
    if (this.#touch) {
      if (this.#down) await this.#touchEvent('touchMove', [{ x, y }], 'pointermove');
      else await this.#touchEvent('touchStart', [{ x, y }], 'pointerdown');
    } else {
      if (this.#down) await this.#page.mouse.move(x, y);
      else {
        await this.#page.mouse.move(x, y);
        await this.#page.mouse.down();
      }
    }
    this.#down = true;
  }

  async release() {
    if (!this.#down) return;
    if (this.#touch) await this.#touchEvent('touchEnd', [], 'pointerup');
    else await this.#page.mouse.up();
    this.#down = false;
  }
}

// The menu path of each command that is a menu choice.
function menuPath(command, tag) {
  if (command === 'new') return ['Game1', 'New1'];
  if (command === 'about') return ['Help1', 'About1'];
  const items = optionItems[command];
  return items ? ['Options1', items.group, items[tag]] : null;
}

// Plays every command after `create` (the page is open already).
export async function play(page, script, { touch = false } = {}) {
  const pointer = new Pointer(page, touch);
  for (const line of script.split('\n')) {
    const [command, ...words] = line.trim().split(/\s+/);
    const n = words.map(Number);
    if (command === '' || command === 'create' || command.startsWith('#')) continue;
    if (command === 'mouse') {
      const field = await fieldBox(page);
      await pointer.moveTo(field.x + n[0], field.y + n[1]);
      continue;
    }
    if (command === 'tick') {
      await ticks(page, words.length ? n[0] : 1);
      continue;
    }
    // Everything else is done with the pointer free.
    await pointer.release();
    const path = menuPath(command, n[0]);
    if (path) await choose(page, ...path);
    else if (command === 'client') await dragGrip(page, n[0], n[1]);
    else if (command === 'ok') await page.click('#OKButton');
    else throw new Error(`the page has no way to play "${line}"`);
  }
  await pointer.release();
  // One frame for the last tick to be shown.
  await page.clock.runFor(20);
}
