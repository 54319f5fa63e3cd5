// form.js: Form1, the game's window in the page: hands each event to the game and applies the batch the game's handler gave back.
import { AboutBox } from './about_box.js';
import { ByEar } from './by_ear.js';
import { messageOf } from './error_box.js';
import { Field } from './field.js';
import { MenuBar } from './menubar.js';
import { SizeGrip } from './size_grip.js';
import { statusWords } from './status_words.js';
import { WindowPlace } from './window_place.js';

export class Form1 {
  #design;
  // The game, once start() has handed it over.
  #core = null;
  #errors;
  #onExit;
  #field;
  #place;
  #aboutBox;
  #menu;
  #score;
  #caption;
  // Sets the status's width from the widest text's, as laid out now.
  #fitStatus;
  #timer = null;
  // Whether the game has its timer on; the interval runs only while the
  // page is also in view.
  #timerOn = false;
  #ended = false;
  #byEar;

  // design: the game's design (GameCore's design, with batch: the batch's
  // layout), which the window is built from, hidden, before the game is
  // there; errors: the ErrorBox; onExit(): Game/Exit was chosen, after the
  // game stopped. The game itself comes with start().
  constructor(design, errors, onExit) {
    this.#design = design;
    this.#errors = errors;
    this.#onExit = onExit;
    this.element = document.getElementById('Form1');
    this.#score = document.getElementById(design.status.name);
    // The status item's text, changed in place: a new text node would cost
    // a style recalculation besides.
    this.#caption = this.#score.firstChild;
    const canvas = document.getElementById('Field');
    this.#field = new Field({
      form: this.element,
      canvas,
      background: design.color,
      numbersPerDraw: design.batch.numbersPerDraw,
      onPointer: (x, y) => {
        this.#byEar.pointerMoved();
        this.run((core) => core.pointer(x, y));
      },
    });
    const size = () => [this.#field.width, this.#field.height];
    this.#byEar = new ByEar({
      sound: design.sound,
      canvas,
      mark: document.getElementById('ShepherdMark'),
      words: document.getElementById('SoundWords'),
      description: document.getElementById('FieldKeys'),
      run: (handler) => this.run(handler),
      size,
      onSounding: () => this.#runTimer(),
      onError: (error) => this.#errors.report(messageOf(error)),
    });
    this.#place = new WindowPlace({
      form: this.element,
      canvas,
      size,
      onResize: (width, height) => this.run((core) => core.resize(width, height), { width, height }),
    });
    new SizeGrip({ grip: document.getElementById('SizeGrip'), place: this.#place, size });
    // The field is where the keyboard comes back to when it came from nowhere:
    // a page with nothing focused is, to WebKit, a page a screen reader has lost.
    this.#aboutBox = new AboutBox(document.getElementById(design.aboutBox.name), design.aboutBox, () => this.run((core) => core.dialogClosed()), canvas);
    this.#menu = new MenuBar(document.getElementById('MainMenu1'), this.#menuTree(), canvas);
    this.#fitStatus = this.#probeStatus();
    // A game nobody can see stands still, and goes on where it stood.
    document.addEventListener('visibilitychange', () => {
      this.#byEar.shown(!document.hidden);
      this.#runTimer();
    });
  }

  // The menu bar as the game designs it; what each command does is the page's.
  #menuTree() {
    const { game, options, help, helpTopic } = this.#design;
    const actions = {
      New: () => this.run((core) => core.newGame()),
      Exit: () => this.exit(),
      Index: () => this.run(() => this.#helpJump(helpTopic)),
      About: () => this.run((core) => core.about()),
    };
    const commands = (menu) => ({
      name: menu.name,
      caption: menu.caption,
      items: menu.items.map((it) => {
        if (it.command === null) return { name: it.name, separator: true };
        if (!Object.hasOwn(actions, it.command)) throw new Error(`The page has no command ${it.command} for the menu item ${it.name}`);
        return { name: it.name, caption: it.caption, action: actions[it.command] };
      }),
    });
    return [
      commands(game),
      {
        name: options.name,
        caption: options.caption,
        items: options.groups.map((group, index) => ({
          name: group.name,
          caption: group.caption,
          items: group.items.map((it) => ({
            name: it.name,
            caption: it.caption,
            checked: it.checkedAtStart,
            action: () => this.run((core) => core.option(index, it.tag)),
          })),
        })),
      },
      commands(help),
    ];
  }

  // The game has come (GameCore): the window appears and the game is
  // created in a client area of the designed size, or narrower (lower)
  // where the page is.
  start(core, seed) {
    this.#core = core;
    this.element.hidden = false;
    // The window's first layout, fonts and all, measures the probe too.
    this.#fitStatus();
    const [width, height] = this.#place.opening(this.#design.clientWidth, this.#design.clientHeight);
    this.run((game) => game.create(seed, width, height), { width, height });
  }

  // The status is as wide as the widest text the game writes, so that the
  // rows do not move with the score, and its box (contained, style.css)
  // takes no size from its text. The widest text is kept in a probe beside
  // it, out of sight, in the page's own font as the status has it, and its
  // width followed as the fonts change (a text zoom, a font loaded late).
  // The status's least width holds its padding, as the probe's box does.
  #probeStatus() {
    const probe = document.createElement('span');
    probe.textContent = this.#design.status.widest;
    probe.className = 'status';
    probe.ariaHidden = 'true';
    // In the page's top left corner, where it makes the page no larger.
    probe.style.position = 'absolute';
    probe.style.top = '0';
    probe.style.left = '0';
    probe.style.visibility = 'hidden';
    document.body.append(probe);
    const fit = () => {
      this.#score.style.minWidth = `${probe.getBoundingClientRect().width}px`;
    };
    new ResizeObserver(fit).observe(probe);
    return fit;
  }

  // Runs one of the game's handlers, handler(core), and applies what it
  // did; an error, the game's or the page's, is reported and the page goes
  // on. size: the client size the handler was given, which holds unless the
  // game sets its own. Nothing runs before the game has come, or after it
  // ended.
  run(handler, size = null) {
    if (this.#ended || this.#core === null) return;
    try {
      const batch = handler(this.#core);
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
    if (batch.caption !== null && batch.caption !== this.#caption.data) {
      this.#caption.data = batch.caption;
      this.#score.setAttribute('aria-label', statusWords(batch.caption));
      this.#renewStatus();
    }
    if (batch.timer !== null) this.#setTimer(batch.timer);
    if (batch.comment !== null) this.#aboutBox.setComment(batch.comment);
    if (batch.showDialog) {
      this.#menu.leave();
      this.#aboutBox.show();
    }
    for (const text of batch.errors) this.#errors.report(text);
    this.#byEar.place(batch.pointer);
  }

  // WebKitGTK tells a screen reader of no change to the status's name, nor
  // to its text, and the reader goes on reading the name it read first; of
  // a new accessible object it does tell. A change of the status's role
  // makes WebKit build its object again, so the role the output has anyway
  // is set and taken back with each new caption: the status read on demand
  // is then the status of that moment. Not while the status has the focus:
  // a reader would lose its place on the focused object that WebKit takes
  // away, and there the reader reads the name afresh as the focus comes.
  #renewStatus() {
    if (document.activeElement === this.#score) return;
    this.#score.setAttribute('role', 'status');
    this.#score.removeAttribute('role');
  }

  #setTimer(on) {
    this.#timerOn = on;
    this.#runTimer();
  }

  // One tick per firing: a late interval is not made up for. A hidden page
  // runs none (the browser would run one a second, unseen), and the ticks it
  // missed are not made up for either. While the sound sounds the
  // intervals run with the timer off too, for the sound's sake: the game
  // sees no tick in them.
  #runTimer() {
    const run = (this.#timerOn || this.#byEar.sounding) && !document.hidden;
    if (run && this.#timer === null) {
      this.#timer = setInterval(() => this.run((core) => this.#interval(core)), this.#design.tickInterval);
    } else if (!run && this.#timer !== null) {
      clearInterval(this.#timer);
      this.#timer = null;
    }
  }

  #interval(core) {
    const batch = core.tick(this.#byEar.takeKeys());
    this.#byEar.play(batch.samples);
    return batch;
  }

  // For a test: what the sound is doing.
  hearing() {
    return this.#byEar.state();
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
    this.#byEar.stop();
    this.#ended = true;
    this.#menu.closeAll();
    this.element.hidden = true;
    this.#onExit();
  }
}
