// form.js: Form1, the game's window in the page: hands each event to the game and applies the batch the game's handler gave back.
import { AboutBox } from './about_box.js';
import { messageOf } from './error_box.js';
import { Field } from './field.js';
import { MenuBar } from './menubar.js';
import { SizeGrip } from './size_grip.js';

const TickInterval = 50;
// The designed client area.
const DesignedWidth = 450;
const DesignedHeight = 350;
// Wider than any status caption a game shows, so the rows stay put.
const WidestStatus = '-888/-888 T:888';

export class Form1 {
  #core;
  #errors;
  #onExit;
  #field;
  #aboutBox;
  #menu;
  #score;
  #caption;
  #timer = null;
  #ended = false;

  // core: the game (GameCore); errors: the ErrorBox; onExit(): Game/Exit
  // was chosen, after the game stopped.
  constructor(core, errors, onExit) {
    this.#core = core;
    this.#errors = errors;
    this.#onExit = onExit;
    this.element = document.getElementById('Form1');
    this.#score = document.getElementById('Score1');
    // The status item's text, changed in place: a new text node would cost
    // a style recalculation besides.
    this.#caption = this.#score.firstChild;
    this.#field = new Field({
      form: this.element,
      canvas: document.getElementById('Field'),
      onPointer: (x, y) => this.run(() => core.pointer(x, y)),
    });
    new SizeGrip({
      grip: document.getElementById('SizeGrip'),
      form: this.element,
      size: () => [this.#field.width, this.#field.height],
      onResize: (width, height) => this.run(() => core.resize(width, height), { width, height }),
    });
    this.#aboutBox = new AboutBox(document.getElementById('AboutBox'), () => this.run(() => core.dialogClosed()));
    this.#menu = new MenuBar(document.getElementById('MainMenu1'), this.#menuTree());
    this.#fitStatus();
  }

  #menuTree() {
    const core = this.#core;
    const command = (name, caption, action) => ({ name, caption, action: () => this.run(action) });
    return [
      {
        name: 'Game1',
        caption: '&Game',
        items: [
          command('New1', '&New', () => core.newGame()),
          { name: 'N1', separator: true },
          { name: 'Exit1', caption: 'E&xit', action: () => this.exit() },
        ],
      },
      {
        name: 'Options1',
        caption: '&Options',
        items: core.options.map((group) => ({
          name: group.name,
          caption: group.caption,
          items: group.items.map((it) => ({
            name: it.name,
            caption: it.caption,
            checked: it.checkedAtStart,
            action: () => this.run(() => core.option(group.id, it.tag)),
          })),
        })),
      },
      {
        name: 'Help1',
        caption: '&Help',
        items: [command('Index1', '&Index', () => this.#helpJump('HID_N0001')), command('About1', '&About', () => core.about())],
      },
    ];
  }

  // The window appears and the game is created in a client area of the
  // designed size, or narrower (lower) where the page is.
  start(seed) {
    this.element.hidden = false;
    // The height left for the field once the window, as wide as it will be,
    // has its menu bar above it and the size grip under it, all in view.
    const page = document.documentElement;
    const width = Math.min(DesignedWidth, page.clientWidth);
    this.element.style.width = `${width}px`;
    const box = this.element.getBoundingClientRect();
    const besides = box.height - document.getElementById('Field').getBoundingClientRect().height;
    const margin = parseFloat(getComputedStyle(this.element).marginBottom);
    const height = Math.min(DesignedHeight, Math.max(Math.floor(page.clientHeight - box.top - besides - margin), 0));
    this.run(() => this.#core.create(seed, width, height), { width, height });
  }

  // Measured while the window is still hidden, so outside it, in the page's
  // own font as the status has it: the page's first layout, fonts and all,
  // is done before the game starts, and the window's comes cheaper.
  #fitStatus() {
    const probe = document.createElement('span');
    probe.textContent = WidestStatus;
    probe.className = 'status';
    probe.style.position = 'absolute';
    probe.style.visibility = 'hidden';
    document.body.append(probe);
    this.#score.style.minWidth = `${probe.getBoundingClientRect().width - 12}px`;
    probe.remove();
  }

  // Runs one of the game's handlers and applies what it did; an error,
  // the game's or the page's, is reported and the page goes on. size: the
  // client size the handler was given, which holds unless the game sets
  // its own.
  run(handler, size = null) {
    if (this.#ended) return;
    try {
      const batch = handler();
      if (batch) this.#apply(batch, size);
    } catch (error) {
      this.#errors.report(messageOf(error));
    }
  }

  #apply(batch, size) {
    const client = batch.clientSize ?? size;
    if (client) this.#field.setSize(client.width, client.height);
    this.#field.draw(batch.draws);
    // An unchanged caption is not written again: a new text costs the page a
    // layout, and the browser a fresh look at what is under the pointer.
    if (batch.caption !== null && batch.caption !== this.#caption.data) this.#caption.data = batch.caption;
    if (batch.timer !== null) this.#setTimer(batch.timer);
    if (batch.comment !== null) this.#aboutBox.setComment(batch.comment);
    if (batch.showDialog) {
      this.#menu.leave();
      this.#aboutBox.show();
    }
    for (const text of batch.errors) this.#errors.report(text);
  }

  // One tick per firing: a late interval is not made up for.
  #setTimer(on) {
    if (on && this.#timer === null) {
      this.#timer = setInterval(() => this.run(() => this.#core.tick()), TickInterval);
    } else if (!on && this.#timer !== null) {
      clearInterval(this.#timer);
      this.#timer = null;
    }
  }

  // The help is a page of its own, in a tab of its own; while the dialog
  // is open it stays usable there.
  #helpJump(topic) {
    const tab = window.open(`help.html#${topic}`, 'brellwin-help');
    if (tab === null) throw new Error('The help could not be opened: the browser refused a new tab');
    return null;
  }

  // The game stops for good; the page cannot close a tab it did not open.
  exit() {
    this.#setTimer(false);
    this.#ended = true;
    this.#menu.closeAll();
    this.element.hidden = true;
    this.#onExit();
  }
}
