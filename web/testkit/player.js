// player.js: a replay script played on the page as a player would: the pointer (a mouse or a finger), the menus, the size grip and the dialog.
import { design, optionItem } from './design.js';
import { runFor, ticks } from './game.js';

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
    const field = await page.box('#Field');
    await page.mouse.move(field.x + at[0], field.y + at[1]);
  }
  await ticks(page, 1159);
  return `create\ntime 1159\nnew\n${at ? `mouse ${at[0]} ${at[1]}\n` : ''}tick 1159\n`;
}

// Drags the size grip until the field would be width by height.
export async function dragGrip(page, width, height) {
  const { x, y } = await page.centre('#SizeGrip');
  const field = await page.box('#Field');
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
  #down = false;

  constructor(page, touch) {
    this.#page = page;
    this.#touch = touch;
  }

  async moveTo(x, y) {
    if (this.#touch) {
      await (this.#down ? this.#page.touch.move(x, y) : this.#page.touch.start(x, y));
    } else {
      await this.#page.mouse.move(x, y);
      if (!this.#down) await this.#page.mouse.down();
    }
    this.#down = true;
  }

  async release() {
    if (!this.#down) return;
    await (this.#touch ? this.#page.touch.end() : this.#page.mouse.up());
    this.#down = false;
  }
}

// The menu path of each command that is a menu choice.
function menuPath(command, tag) {
  const commands = { new: [design.game, 'New1'], about: [design.help, 'About1'] };
  if (commands[command]) return [commands[command][0].name, commands[command][1]];
  const option = optionItem(command, tag);
  return option ? [design.options.name, option.group, option.item] : null;
}

// Plays every command after `create` (the page is open already).
export async function play(page, script, { touch = false } = {}) {
  const pointer = new Pointer(page, touch);
  for (const line of script.split('\n')) {
    const [command, ...words] = line.trim().split(/\s+/);
    const n = words.map(Number);
    if (command === '' || command === 'create' || command.startsWith('#')) continue;
    if (command === 'mouse') {
      const field = await page.box('#Field');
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
  await runFor(page, 20);
}
