// by_ear.js: the field's keys for playing by ear: the keyboard shepherd (the arrows held, faster with Shift, and the centre key), the sound on and off, its volume, stereo or mono; the words said for each, and the mark where the shepherd stands.
import { accessLetter } from './bar_keys.js';
import { SoundOutput } from './sound_output.js';

// The shepherd's keys, as the game's tick takes them.
const Arrows = ['left', 'right', 'up', 'down'];

// One of the design's templates with %1, %2... filled in with the values in turn.
const filled = (template, ...values) => template.replace(/%(\d)/g, (_, i) => String(values[i - 1]));

export class ByEar {
  #run;
  #size;
  #onSounding;
  #keys;
  // The design's words for each answer.
  #said;
  #volume;
  #settings;
  #output;
  #words;
  #mark;
  // The arrows (and Shift) held now, and those pressed since the last tick:
  // a key pressed and let go between two ticks counts for the next.
  #held = new Set();
  #pressed = new Set();
  // Whether the synthesizer sounds: from the sound turned on until the
  // first interval that gives no samples.
  #sounding = false;
  // The keyboard moved the shepherd last, not the mouse: the mark shows it.
  #marked = false;
  #markAt = null;

  // sound: the design's sound (GameCore's design.sound); canvas: the field;
  // mark: the element drawn over the field where the shepherd stands; words:
  // the polite live region; description: the field's description, which
  // names the keys; run(handler): runs handler(core), a handler of the game,
  // and applies its batch; size(): the field's
  // [width, height]; onSounding(): the sound began or ended, whatever the
  // game's timer; onError(error): the sound could not be played.
  constructor({ sound, canvas, mark, words, description, run, size, onSounding, onError }) {
    this.#run = run;
    this.#size = size;
    this.#onSounding = onSounding;
    this.#keys = sound.keys;
    this.#said = sound.words;
    this.#volume = sound.volume;
    this.#settings = { on: false, volume: sound.volume.atStart, mono: false };
    this.#output = new SoundOutput(sound, { onError, onUnavailable: () => this.#unavailable() });
    this.#words = words;
    this.#mark = mark;
    description.textContent = this.#described();
    canvas.addEventListener('keydown', (e) => this.#keyDown(e));
    canvas.addEventListener('keyup', (e) => this.#keyUp(e));
    // A key let go elsewhere would stay held.
    canvas.addEventListener('blur', () => this.#held.clear());
  }

  // What a player who tabs to the field hears after its name.
  #described() {
    const names = ['sound', 'centre', 'volumeUp', 'volumeDown', 'mono'].map((key) => this.#keys[key].name);
    return filled(this.#said.fieldKeys, ...names);
  }

  // The design's name of the key the event is, or null: a letter by the
  // letter it types, on any layout; any other key by its place.
  #which(e) {
    for (const [name, key] of Object.entries(this.#keys)) {
      const letter = /^\p{L}$/u.test(key.name);
      if (letter ? accessLetter(e) === key.name.toLowerCase() : e.code === key.code) return name;
    }
    return null;
  }

  #keyDown(e) {
    // With Ctrl, Alt or Meta a key stays the browser's and the menus'.
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    if (e.key === 'Shift') {
      this.#hold('shift');
      return;
    }
    const name = this.#which(e);
    if (name === null) return;
    e.preventDefault();
    if (Arrows.includes(name)) {
      this.#hold(name);
      if (e.shiftKey) this.#hold('shift');
      this.#marked = true;
      return;
    }
    // A letter held repeats nothing; the volume keys step on as they repeat.
    if (e.repeat && name !== 'volumeUp' && name !== 'volumeDown') return;
    switch (name) {
      case 'sound':
        this.#setSound({ on: !this.#settings.on });
        this.#say(this.#settings.on ? this.#said.soundOn : this.#said.soundOff);
        break;
      case 'volumeUp':
      case 'volumeDown': {
        const { least, most } = this.#volume;
        const volume = Math.min(Math.max(this.#settings.volume + (name === 'volumeUp' ? 1 : -1), least), most);
        this.#setSound({ volume });
        this.#say(filled(this.#said.volume, volume, most));
        break;
      }
      case 'mono':
        this.#setSound({ mono: !this.#settings.mono });
        this.#say(this.#settings.mono ? this.#said.mono : this.#said.stereo);
        break;
      case 'centre':
        this.#marked = true;
        this.#run((core) => core.centre());
        break;
    }
  }

  #keyUp(e) {
    if (e.key === 'Shift') this.#held.delete('shift');
    const name = this.#which(e);
    if (Arrows.includes(name)) this.#held.delete(name);
  }

  #hold(name) {
    this.#held.add(name);
    this.#pressed.add(name);
  }

  #setSound(change) {
    const wasOn = this.#settings.on;
    Object.assign(this.#settings, change);
    // The key press is the gesture the browser asks before it plays.
    if (this.#settings.on && !wasOn) {
      this.#output.start();
      this.#sounding = true;
      this.#onSounding();
    }
    this.#run((core) => core.setSound(this.#settings));
  }

  // Nothing can play the sound: as a key that could not turn it on, so that
  // the next press tries again; the game plays on in silence.
  #unavailable() {
    this.#setSound({ on: false });
    this.#say(this.#said.unavailable);
  }

  // Said once, politely, after whatever the screen reader is saying.
  #say(text) {
    this.#words.textContent = text;
  }

  // Whether the intervals must run for the sound alone, the game's timer off.
  get sounding() {
    return this.#sounding;
  }

  // The shepherd's keys for the next tick: each held, or pressed since the last.
  takeKeys() {
    const keys = {};
    for (const name of [...Arrows, 'shift']) keys[name] = this.#held.has(name) || this.#pressed.has(name);
    this.#pressed.clear();
    return keys;
  }

  // An interval's samples, or null once the sound has died away.
  play(samples) {
    if (samples !== null) {
      this.#output.play(samples);
    } else if (this.#sounding) {
      this.#sounding = false;
      this.#output.finish();
      this.#onSounding();
    }
  }

  // The mouse moved the shepherd: the pointer shows where it is.
  pointerMoved() {
    this.#marked = false;
  }

  // The game's pointer after a handler: the mark follows it while the keys
  // moved it last, and is not shown off the field.
  place({ x, y }) {
    const [width, height] = this.#size();
    const at = this.#marked && x >= 0 && y >= 0 && x < width && y < height ? `translate(${x}px, ${y}px)` : null;
    if (at === this.#markAt) return;
    this.#markAt = at;
    this.#mark.hidden = at === null;
    if (at !== null) this.#mark.style.transform = at;
  }

  // The page hidden or shown: no audio runs while nobody can hear the game.
  shown(visible) {
    if (!visible) this.#output.pause();
    else if (this.#sounding) this.#output.resume();
  }

  stop() {
    this.#output.close();
  }

  // For a test: the audio context's state (null with none), the worklet's
  // last report and the frames sent it, the settings and the shepherd's
  // keys held.
  state() {
    const output = this.#output;
    return { context: output.state, report: { ...output.report, sent: output.sent }, ...this.#settings, sounding: this.#sounding, held: [...this.#held] };
  }
}
