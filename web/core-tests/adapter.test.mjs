// adapter.test.mjs: each batch the page gets holds what the game did to its window, as the replay tool writes it down.
import assert from 'node:assert/strict';
import { mkdtempSync, copyFileSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { test } from 'node:test';

import { commands, transcript } from '../testkit/replay.mjs';
import { loadCore, site } from '../testkit/site.mjs';
import { checkScripts, playBeside } from './play.mjs';

const green = 0x00008000;

// The first place two batches part, said in a line, or null.
function difference(got, want) {
  const draws = Array.from(got.draws);
  for (let i = 0; i < Math.max(draws.length, want.draws.length); i += 5) {
    const g = draws.slice(i, i + 5).join(' ');
    const w = want.draws.slice(i, i + 5).join(' ');
    if (g !== w) return `draw ${i / 5}: ${g || 'none'}, not ${w || 'none'}`;
  }
  for (const key of ['clientSize', 'caption', 'timer', 'comment', 'showDialog', 'errors']) {
    if (JSON.stringify(got[key]) !== JSON.stringify(want[key])) return `${key}: ${JSON.stringify(got[key])}, not ${JSON.stringify(want[key])}`;
  }
  return null;
}

for (const script of checkScripts()) {
  test(`${script.name}: every batch holds what the transcript lists for its command, in order`, async () => {
    for (const seed of script.seeds) {
      let commands = 0;
      await playBeside(seed, transcript({ path: script.path }, seed), ({ command, skipped, ignored, got, want }) => {
        ++commands;
        const where = `${script.name}, seed ${seed}, command ${commands} "${command}"`;
        assert.equal(skipped, ignored, `${where}: the dialog's being open decides what reaches the game`);
        const diff = difference(got, want);
        assert.equal(diff, null, `${where}: ${diff}`);
      });
      assert.ok(commands > 0, `${script.name}: the transcript has commands`);
    }
  });
}

test('a seed crosses whole, its high 32 bits too', async () => {
  // 0x123456789abcdef0 and the largest seed, beside the replay tool given them in decimal.
  for (const seed of [1311768467463790320n, 18446744073709551615n]) {
    const path = fileURLToPath(new URL('seed.txt', import.meta.url));
    let played = 0;
    await playBeside(seed, transcript({ path }, seed), ({ command, got, want }) => {
      ++played;
      assert.equal(difference(got, want), null, `seed ${seed}, "${command}"`);
    });
    assert.equal(played, 3);
  }
  const core = await loadCore();
  for (const bad of [-1n, 1n << 64n, 1.5, 2 ** 53, 'x']) assert.throws(() => core.create(bad, 450, 350), RangeError, `seed ${bad}`);
});

test('a client area below the minimum is set to 200 by 200 by the game, and the batch says so', async () => {
  const core = await loadCore();
  const created = core.create(7, 100, 100);
  assert.deepEqual(created.clientSize, { width: 200, height: 200 });
  assert.deepEqual(Array.from(created.draws.slice(0, 5)), [0, 0, 200, 200, green]);
  // Only the height is too small: the width stays as the page gave it.
  const lower = core.resize(300, 150);
  assert.deepEqual(lower.clientSize, { width: 300, height: 200 });
  assert.deepEqual(Array.from(lower.draws.slice(0, 5)), [0, 0, 300, 200, green]);
  const fits = core.resize(320, 240);
  assert.equal(fits.clientSize, null);
  assert.deepEqual(Array.from(fits.draws.slice(0, 5)), [0, 0, 320, 240, green]);
});

test('a resize before the game is made reaches no game: nothing is drawn or sized, and the game is then made at the size it is given', async () => {
  // The replay tool's window, sized before it is made, hears of it from nothing.
  const [early, made] = commands(transcript('client 320 260\ncreate\n', 7));
  assert.deepEqual(early, { command: 'client 320 260', events: [] });
  const core = await loadCore();
  const resized = core.resize(320, 260);
  assert.deepEqual(
    { draws: Array.from(resized.draws), clientSize: resized.clientSize, caption: resized.caption, timer: resized.timer, errors: resized.errors },
    { draws: [], clientSize: null, caption: null, timer: null, errors: [] },
  );
  const created = core.create(7, 320, 260);
  assert.deepEqual(Array.from(created.draws.slice(0, 5)), [0, 0, 320, 260, green]);
  assert.deepEqual(made.events[0], { kind: 'fill', left: 0, top: 0, right: 320, bottom: 260, colour: green });
});

test('errors arrive as the message box texts, and the game goes on', async () => {
  const core = await loadCore();
  core.create(7, 450, 350);
  const about = core.about();
  assert.equal(about.showDialog, true);
  assert.deepEqual(about.errors, []);
  // About while the dialog is open: a window already shown cannot be shown
  // modally again; the dialog stays.
  const again = core.about();
  assert.deepEqual(again.errors, ['Cannot make a visible window modal\u3002']);
  assert.equal(again.showDialog, false);
  // Behind About the game goes on.
  assert.match(core.tick().caption, /^-?\d+\/-?\d+ T:\d+$/);
  // OK closes it, and About opens it again.
  assert.deepEqual(core.dialogClosed().errors, []);
  assert.equal(core.about().showDialog, true);
  core.dialogClosed();
  // An option command from something that is no option group.
  for (const group of [-1, 3, 2 ** 31 - 1]) assert.deepEqual(core.option(group, 1159).errors, ['Invalid class typecast\u3002'], `group ${group}`);
  assert.deepEqual(core.option(2, 1159).errors, []);
  // What would not cross to the game whole is refused before it.
  for (const group of ['Time', 1.5, 2 ** 32 + 2, NaN, undefined]) assert.throws(() => core.option(group, 1159), RangeError, `group ${String(group)}`);
});

test('OK with no dialog open and a tick with the timer stopped do nothing', async () => {
  const core = await loadCore();
  core.create(7, 450, 350);
  assert.deepEqual(core.dialogClosed(), {
    draws: new Int32Array(0),
    clientSize: null,
    caption: null,
    timer: null,
    comment: null,
    showDialog: false,
    errors: [],
    samples: null,
    pointer: { x: 0, y: 0 },
  });
  core.option(2, 1159);
  core.newGame();
  let end = null;
  for (let i = 0; i < 1159 && !end; ++i) {
    const b = core.tick();
    if (b.showDialog) end = b;
  }
  assert.ok(end, 'the 60-second game ends within its 1159 ticks');
  assert.equal(end.timer, false);
  assert.match(end.comment, /^Your score is -?\d+$/);
  const stopped = core.tick();
  assert.equal(stopped.draws.length, 0);
  assert.equal(stopped.caption, null);
  const ok = core.dialogClosed();
  assert.equal(ok.comment, '');
  assert.equal(ok.timer, true);
  assert.ok(core.tick().draws.length > 0, 'the next game ticks');
});

test('the design table crosses as the game has it', async () => {
  const core = await loadCore();
  const command = (name, caption, command) => ({ name, caption, command });
  const item = (name, caption, tag, checkedAtStart) => ({ name, caption, tag, checkedAtStart });
  const place = (left, top, width, height) => ({ left, top, width, height });
  const font = (family, pixels, bold) => ({ family, pixels, bold });
  const label = (name, caption, at, ownFont, centred, wordWrap) => ({ name, caption, place: at, font: ownFont, centred, wordWrap });
  assert.deepEqual(core.design, {
    caption: 'Brellwin 1.1a',
    color: 0x008000,
    clientWidth: 450,
    clientHeight: 350,
    minClientSize: 200,
    tickInterval: 50,
    game: { name: 'Game1', caption: '&Game', items: [command('New1', '&New', 'New'), command('N1', '-', null), command('Exit1', 'E&xit', 'Exit')] },
    options: {
      name: 'Options1',
      caption: '&Options',
      groups: [
        {
          name: 'Speed1',
          caption: 'S&peed',
          items: [
            item('Slow1', '&Slow', 4, false),
            item('Mid1', '&Mid', 7, true),
            item('Fast1', '&Fast', 10, false),
            item('Veryfast1', '&Veryfast', 15, false),
          ],
        },
        {
          name: 'Sheep1',
          caption: '&Sheep',
          items: [
            item('N20sheep1', '&20 sheep', 20, false),
            item('N30sheep1', '&30 sheep', 30, true),
            item('N50sheep1', '&50 sheep', 50, false),
            item('N100sheep1', '1&00 sheep', 100, false),
          ],
        },
        {
          name: 'Timer2',
          caption: 'Timer',
          items: [
            item('N60sec1', '&60 sec', 1159, false),
            item('N120sec1', '1&20 sec', 2299, true),
            item('N180sec1', '1&80 sec', 3439, false),
            item('N300sec1', '&300 sec', 5719, false),
          ],
        },
      ],
    },
    help: { name: 'Help1', caption: '&Help', items: [command('Index1', '&Index', 'Index'), command('About1', '&About', 'About')] },
    status: { name: 'Score1', first: '0/0 T:120', widest: '-888/-888 T:888' },
    helpTopic: 'HID_N0001',
    applicationTitle: 'Brellwin',
    aboutBox: {
      name: 'AboutBox',
      caption: 'Brellwin Dialog',
      clientWidth: 232,
      clientHeight: 111,
      font: font('Times New Roman', 15, true),
      panel: { name: 'Panel1', place: place(8, 8, 217, 65) },
      productName: label('ProductName', 'Brellwin v1.1a by Wemlock', place(6, 4, 208, 18), null, false, false),
      version: label('Version', '(wemlock@brellwin.example)', place(11, 22, 195, 18), null, false, false),
      comment: label('Comment', '', place(8, 40, 193, 20), font('Arial', 16, true), true, true),
      okButton: { name: 'OKButton', caption: 'OK', place: place(87, 80, 58, 23), font: font('Arial', 15, false), margin: 2 },
    },
    sound: {
      sampleRate: 48000,
      channels: 2,
      blockFrames: 2400,
      volume: { least: 1, most: 10, atStart: 5 },
      keys: {
        sound: { name: 'N', code: 'KeyN' },
        volumeUp: { name: 'Page Up', code: 'PageUp' },
        volumeDown: { name: 'Page Down', code: 'PageDown' },
        mono: { name: 'W', code: 'KeyW' },
        centre: { name: 'J', code: 'KeyJ' },
        left: { name: 'Left', code: 'ArrowLeft' },
        right: { name: 'Right', code: 'ArrowRight' },
        up: { name: 'Up', code: 'ArrowUp' },
        down: { name: 'Down', code: 'ArrowDown' },
      },
      words: {
        soundOn: 'Sound on',
        soundOff: 'Sound off',
        unavailable: 'Sound is not available',
        stereo: 'Stereo',
        mono: 'Mono',
        volume: 'Volume %1 of %2',
        fieldKeys:
          '%1 turns on a sound that tells, from the shepherd, where the flock, the centre point and the lead sheep are. ' +
          'The arrow keys move the shepherd, faster with Shift. %2 puts it on the centre point. ' +
          '%3 and %4 change the volume. %5 switches between stereo and mono.',
      },
    },
  });
  assert.ok(Object.isFrozen(core.design.options.groups[0].items[0]));
  assert.ok(Object.isFrozen(core.design.aboutBox.okButton.place));
  assert.equal(core.numbersPerDraw, 5);
});

test('a game whose batch is laid out in words other than those core.js reads is refused when it loads, each word named', async () => {
  const { GameCore } = await import(pathToFileURL(join(site, 'core.js')).href);
  // The layout the game itself hands over with its design.
  const { default: createBrellwin } = await import(pathToFileURL(join(site, 'brellwin.js')).href);
  const module = await createBrellwin({ wasmBinary: readFileSync(join(site, 'brellwin.wasm')) });
  const address = module._brellwin_design();
  const { batch, ...design } = JSON.parse(new TextDecoder().decode(module.HEAPU8.subarray(address, module.HEAPU8.indexOf(0, address))));
  const { words } = batch;
  assert.ok(words.includes('timer') && words.at(-1) === 'errorsLength' && !words.includes('title'), `the cases below fit the layout: ${words}`);
  // A module that has nothing but its design, with this batch.
  const game = (layout, shepherdKeys = batch.shepherdKeys) => {
    const json = new TextEncoder().encode(`${JSON.stringify({ ...design, batch: { ...batch, words: layout, shepherdKeys } })}\0`);
    return new GameCore({ _brellwin_design: () => 0, HEAPU8: json });
  };
  assert.equal(game([...words].reverse()).numbersPerDraw, batch.numbersPerDraw, 'the words in any order');
  const cases = [
    ['a word renamed', words.map((w) => (w === 'timer' ? 'timerOn' : w)), /: it has no timer, this page does not read its timerOn$/],
    ['a word left out', words.slice(0, -1), /: it has no errorsLength$/],
    ['a word more', [...words, 'title'], /: this page does not read its title$/],
    ['a word twice', [...words, 'draws'], /: this page does not read its draws$/],
  ];
  for (const [what, layout, message] of cases)
    assert.throws(
      () => game(layout),
      (e) => e instanceof Error && /^The game's batch is not the one this page reads/.test(e.message) && message.test(e.message),
      what,
    );
  // The keyboard shepherd's keys, whose bits the page sends by the layout's order.
  assert.ok(game(words, [...batch.shepherdKeys].reverse()), 'the keys in any order');
  assert.throws(
    () =>
      game(
        words,
        batch.shepherdKeys.filter((k) => k !== 'shift'),
      ),
    /^Error: The game's keyboard shepherd is not the one this page reads: it has no shift$/,
  );
});

test('a load that fails says which file failed', async () => {
  const alone = mkdtempSync(join(tmpdir(), 'brellwin-core-'));
  try {
    copyFileSync(join(site, 'core.js'), join(alone, 'core.js'));
    const { GameCore } = await import(pathToFileURL(join(alone, 'core.js')).href);
    await assert.rejects(GameCore.load(), /^Error: The game could not be loaded: brellwin\.js: /);
  } finally {
    rmSync(alone, { recursive: true });
  }
  const { GameCore } = await import(pathToFileURL(join(site, 'core.js')).href);
  await assert.rejects(GameCore.load({ wasmBinary: new Uint8Array([0, 0x61, 0x73, 0x6d, 9, 9]) }), /^Error: The game could not be started: brellwin\.wasm: /);
});
