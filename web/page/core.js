// core.js: the page's one door to the game: loads the wasm build, runs the game's handlers, and gives back what each did.
//
//   const core = await GameCore.load();
//   const batch = core.create(seed, width, height);   // then resize, pointer, tick, newGame, option, about, dialogClosed
//   core.tick({ right: true });   // an interval with the keyboard shepherd's keys; core.centre(); core.setSound(...)
//
// A load that fails throws an Error that names the file; so does a game whose
// batch this file cannot read.
//
// core.design is the window as the game designs it (game/design.h), frozen:
//   caption                    the window's caption
//   color                      the window's background, 0x00BBGGRR
//   clientWidth, clientHeight  the client area the window opens with
//   minClientSize              the least width and height the game keeps the field at
//   tickInterval               the timer's interval in ms
//   game, help                 the Game and Help menus: { name, caption, items }, each item
//                              { name, caption, command }; "&" in a caption marks the access
//                              key; command is 'New', 'Exit', 'Index' or 'About', what the item
//                              does, or null for a separator ("-"), a line that does nothing
//   options                    the Options menu: { name, caption, groups }, each group
//                              { name, caption, items } and each item { name, caption, tag,
//                              checkedAtStart }, in menu order
//   status                     the status item after the menus: { name, first, widest }, its text
//                              before the first tick and one wider than any the game writes
//   helpTopic                  the help's topic that Help/Index opens
//   applicationTitle           the program's name, the caption of the box that reports an error
//   aboutBox                   the dialog: { name, caption, clientWidth, clientHeight, font,
//                              panel, productName, version, comment, okButton }; the panel
//                              { name, place }; each label { name, caption, place, font,
//                              centred, wordWrap }, its font null where it has the dialog's, its
//                              place within the panel; okButton { name, caption, place, font,
//                              margin }, margin the room left of its glyph; a place is { left,
//                              top, width, height }, a font { family, pixels, bold }
//   sound                      what the page plays, the keys it binds to the field and the words it
//                              says: { sampleRate, channels, blockFrames, volume: { least, most,
//                              atStart }, keys, words }; keys { sound, volumeUp, volumeDown, mono,
//                              centre, left, right, up, down }, each { name, code }: the key's name
//                              in words and its KeyboardEvent.code; words { soundOn, soundOff,
//                              unavailable, stereo, mono, volume, fieldKeys }, where %1, %2... in
//                              volume are the volume and the most, in fieldKeys the names of the
//                              sound, centre, volumeUp, volumeDown and mono keys
// The menu bar is game, options, help, then status. For example the Mid item of Speed is
// core.design.options.groups[0].items[1]: { name: 'Mid1', caption: '&Mid', tag: 7,
// checkedAtStart: true }.
//
// option(groupIndex, tag) runs the option handler of core.design.options.groups[groupIndex]
// with that Tag. An index that is no group's is the game's to refuse, as it refuses an option
// command from something that is no option item; what is no 32-bit integer at all would not
// cross whole, and option throws a RangeError for it.
//
// Every handler method returns a Batch:
//   draws       Int32Array, core.numbersPerDraw numbers a rectangle in the game's order: left,
//               top, right (exclusive), bottom (exclusive), colour 0x00BBGGRR; a pixel is a 1x1
//               rectangle; not clipped
//   clientSize  null, or { width, height }: the game sized the field itself
//   caption     null, or the status item's last text
//   timer       null, or the timer's last state: true runs the timer at design.tickInterval, false stops it
//   comment     null, or the dialog's score line's last text
//   showDialog  whether the game opened the dialog; it stays open until dialogClosed()
//   errors      the message box texts of the errors the handler raised, in order
//   samples     null, or the interval's sound: an Int16Array of design.sound.blockFrames frames,
//               left and right interleaved, at design.sound.sampleRate; tick() gives it while the
//               sound is on or still fading out
//   pointer     { x, y }: where the game has the pointer after the handler, the shepherd that the
//               mouse or the keys move
//
// tick(keys) is one timer interval: keys { left, right, up, down, shift }, each true where the
// key was held (or pressed and let go) since the last tick, move the shepherd before the tick,
// as a mouse would. centre() puts the pointer on the centre point. setSound({ on, volume, mono })
// gives the synthesizer the player's settings, heard from the next tick's samples on.

// How a batch is read: each field of a Batch made from the words named
// beside it, found by their places in the layout the game hands over with
// its design (batch_layout.h's BatchWords). The words named here must be the
// layout's, each once, which is checked when the game loads. Each maker is
// given what reads the batch's memory and its words' values, in the order
// named.
const Fields = [
  ['draws', ['draws', 'drawCount'], (memory, address, count) => memory.ints(address, count * memory.numbersPerDraw)],
  ['clientSize', ['clientSizeSet', 'clientWidth', 'clientHeight'], (memory, set, width, height) => (set ? { width, height } : null)],
  ['caption', ['captionSet', 'caption', 'captionLength'], (memory, set, address, length) => (set ? memory.text(address, length) : null)],
  ['timer', ['timerSet', 'timer'], (memory, set, on) => (set ? on !== 0 : null)],
  ['comment', ['commentSet', 'comment', 'commentLength'], (memory, set, address, length) => (set ? memory.text(address, length) : null)],
  ['showDialog', ['showDialog'], (memory, shown) => shown !== 0],
  ['samples', ['samples', 'sampleFrames'], (memory, address, frames) => (frames ? memory.shorts(address, frames * memory.channels) : null)],
  ['pointer', ['pointerX', 'pointerY'], (memory, x, y) => ({ x, y })],
  // Each text ends with a NUL.
  ['errors', ['errors', 'errorsLength'], (memory, address, length) => (length ? memory.text(address, length - 1).split('\0') : [])],
];

// The keyboard shepherd's keys, as brellwin_tick takes them: bit i the key
// of the layout's shepherdKeys[i], checked against this list too.
const ShepherdKeys = ['left', 'right', 'up', 'down', 'shift'];

function deepFreeze(value) {
  if (value && typeof value === 'object') Object.values(value).forEach(deepFreeze);
  return Object.freeze(value);
}

// Throws unless the layout's words are those this file reads, each once.
function checkLayout(words, known = Fields.flatMap(([, named]) => named), what = 'batch') {
  const lacking = known.filter((name) => !words.includes(name));
  const unread = words.filter((name, i) => !known.includes(name) || words.indexOf(name) !== i);
  if (lacking.length === 0 && unread.length === 0) return;
  const said = [...lacking.map((name) => `it has no ${name}`), ...unread.map((name) => `this page does not read its ${name}`)];
  throw new Error(`The game's ${what} is not the one this page reads: ${said.join(', ')}`);
}

function describe(error) {
  return error instanceof Error ? error.message : String(error);
}

// The seed's two 32-bit halves, low first.
function seedHalves(seed) {
  // A number past 2**53 has already lost its low bits.
  if (typeof seed === 'number' && !Number.isSafeInteger(seed)) throw new RangeError(`the seed must be a BigInt or a safe integer, not ${seed}`);
  let wide;
  try {
    wide = BigInt(seed);
  } catch {
    throw new RangeError(`the seed must be a whole number, not ${String(seed)}`);
  }
  if (wide < 0n || wide >= 1n << 64n) throw new RangeError(`the seed must be from 0 to 2**64 - 1, not ${wide}`);
  return [Number(wide & 0xffffffffn), Number(wide >> 32n)];
}

// The .wasm compiled while it downloads; index.html's preload of it is the
// response this fetch is given.
async function compileWasm(url) {
  const response = await fetch(url, { credentials: 'same-origin' });
  if (!response.ok) throw new Error(`the server answered ${response.status} ${response.statusText}`.trim());
  return WebAssembly.compileStreaming(response);
}

export class GameCore {
  #module;
  #decoder = new TextDecoder();
  // Fields with the places of its words in the batch in place of their
  // names (a, b, c; a field of fewer words is handed its first again for
  // the rest): the words read one by one, rather than into an object made
  // afresh for every batch (a twentieth of a wasm tick).
  #fields;
  // What the fields' makers read the batch's memory with.
  #memory = {
    ints: (address, count) => this.#module.HEAP32.slice(address >> 2, (address >> 2) + count),
    shorts: (address, count) => this.#module.HEAP16.slice(address >> 1, (address >> 1) + count),
    text: (address, length) => this.#text(address, length),
    numbersPerDraw: 0,
    channels: 0,
  };
  // [name, bit] of each keyboard shepherd's key.
  #keyBits;

  // Starts the compile of brellwin.wasm, from beside this file, as it
  // comes; resolves to the module compiled, for load(). A page calls it
  // first, so that the wasm compiles while brellwin.js and the page's own
  // code are still to be run.
  static compile() {
    const compiling = compileWasm(new URL('brellwin.wasm', import.meta.url));
    compiling.catch(() => {});
    return compiling;
  }

  // Loads brellwin.js and its brellwin.wasm: the module compile() resolves
  // to (compiling, its promise), else the .wasm's bytes (wasmBinary, for a
  // host that cannot fetch it, as node), else brellwin.wasm compiled from now.
  static async load({ wasmBinary, compiling = wasmBinary ? null : GameCore.compile() } = {}) {
    let createBrellwin;
    try {
      ({ default: createBrellwin } = await import('./brellwin.js'));
    } catch (e) {
      throw new Error(`The game could not be loaded: brellwin.js: ${describe(e)}`, { cause: e });
    }
    try {
      if (!compiling) return new GameCore(await createBrellwin({ wasmBinary }));
      // brellwin.js is handed the compiled module to instantiate; should that
      // fail, its own promise would never settle.
      let failed;
      const failure = new Promise((_, reject) => (failed = reject));
      const instantiateWasm = (imports, receive) => {
        compiling
          .then((module) => WebAssembly.instantiate(module, imports))
          .then((instance) => receive(instance))
          .catch(failed);
        return {};
      };
      return new GameCore(await Promise.race([createBrellwin({ instantiateWasm }), failure]));
    } catch (e) {
      throw new Error(`The game could not be started: brellwin.wasm: ${describe(e)}`, { cause: e });
    }
  }

  constructor(module) {
    this.#module = module;
    const address = module._brellwin_design();
    const { batch, ...design } = JSON.parse(this.#text(address, module.HEAPU8.indexOf(0, address) - address));
    checkLayout(batch.words);
    this.#fields = Fields.map(([name, named, make]) => {
      const [a, b, c] = named.map((word) => batch.words.indexOf(word));
      return { name, a, b: b ?? a, c: c ?? a, make };
    });
    this.numbersPerDraw = this.#memory.numbersPerDraw = batch.numbersPerDraw;
    this.#memory.channels = design.sound.channels;
    checkLayout(batch.shepherdKeys, ShepherdKeys, 'keyboard shepherd');
    this.#keyBits = batch.shepherdKeys.map((name) => [name, 1 << batch.shepherdKeys.indexOf(name)]);
    this.design = deepFreeze(design);
  }

  create(seed, width, height) {
    const [low, high] = seedHalves(seed);
    return this.#batch(this.#module._brellwin_create(low, high, width, height));
  }

  resize(width, height) {
    return this.#batch(this.#module._brellwin_resize(width, height));
  }

  pointer(x, y) {
    return this.#batch(this.#module._brellwin_pointer(x, y));
  }

  tick(keys = {}) {
    let bits = 0;
    for (const [name, bit] of this.#keyBits) if (keys[name]) bits |= bit;
    return this.#batch(this.#module._brellwin_tick(bits));
  }

  centre() {
    return this.#batch(this.#module._brellwin_centre());
  }

  // The volume is kept within design.sound.volume by the game.
  setSound({ on, volume, mono }) {
    this.#module._brellwin_sound(on ? 1 : 0, volume, mono ? 1 : 0);
  }

  newGame() {
    return this.#batch(this.#module._brellwin_new_game());
  }

  // groupIndex: the group's place in design.options.groups; tag: the chosen item's Tag.
  option(groupIndex, tag) {
    // On its way into wasm a number is cut to 32 bits, and what is no
    // number becomes 0, the first group.
    if (!Number.isInteger(groupIndex) || groupIndex < -(2 ** 31) || groupIndex >= 2 ** 31)
      throw new RangeError(`the option group must be an index into design.options.groups, not ${String(groupIndex)}`);
    return this.#batch(this.#module._brellwin_option(groupIndex, tag));
  }

  about() {
    return this.#batch(this.#module._brellwin_about());
  }

  dialogClosed() {
    return this.#batch(this.#module._brellwin_dialog_closed());
  }

  #text(address, length) {
    return this.#decoder.decode(this.#module.HEAPU8.subarray(address, address + length));
  }

  // Copies the batch out of wasm memory, which the next call reuses.
  #batch(address) {
    const heap = this.#module.HEAP32;
    const at = address >> 2;
    const batch = {};
    for (const { name, a, b, c, make } of this.#fields) batch[name] = make(this.#memory, heap[at + a], heap[at + b], heap[at + c]);
    return batch;
  }
}
