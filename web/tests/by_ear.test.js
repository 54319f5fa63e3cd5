// Playing by ear from the keyboard: the field, reached by Tab, names its keys; with it focused the arrows move the shepherd by the rule's steps, J puts it on the centre point, and the game hears those places as a mouse's; N, Page Up and Down and W are the page's, said in a polite live region; the audio runs only while the sound is on and the page shown; a ring marks the shepherd over the field.
import assert from 'node:assert/strict';
import { after } from 'node:test';
import { accessibilityViolations, accessibleFacts } from '../testkit/axe.js';
import { expectFocus, openMenus } from '../testkit/dom.js';
import { eventually, openGame, pageTests, test, ticks } from '../testkit/game.js';
import { expectTranscript } from '../testkit/transcript.js';
import { design } from '../testkit/design.js';
import { audioBecomes, hearing } from './sound/hearing.js';
import { soundKey } from './sound/keys.js';
import { sinkMissing, startSink } from './sound/sink.js';

// A sound server for the browsers, launched after this, to play into:
// Firefox runs no audio without one.
const missing = sinkMissing();
const sink = missing ? null : await startSink();
after(() => sink?.stop());

const words = (page) => page.evaluate(() => document.getElementById('SoundWords').textContent);

// Where the ring's middle stands on the field, in CSS pixels, or null where it is not shown.
async function mark(page) {
  const [ring, field] = [await page.box('#ShepherdMark'), await page.box('#Field')];
  if (ring === null || ring.width === 0) return null;
  return [ring.x + ring.width / 2 - field.x, ring.y + ring.height / 2 - field.y];
}

// The key held, once the page has it: a tick then finds it held.
async function hold(page, key, name) {
  await page.keyboard.down(key);
  await page.eventually(
    () => globalThis.brellwinTest.hearing().held,
    undefined,
    (held) => assert.ok(held.includes(name)),
    { what: `${key} held` },
  );
}

// Tab from the menu bar to the field, past the status.
async function tabToField(page) {
  await page.keyboard.press('F10');
  await page.keyboard.press('Tab');
  await expectFocus(page, 'Score1');
  await page.keyboard.press('Tab');
  await expectFocus(page, 'Field');
}

pageTests((env) => {
  test('reached by Tab, the field names its keys; the arrows move the shepherd a step a tick, Shift three, J to the centre point, and the game hears each place as a mouse would give it', async () => {
    const game = await openGame(env, { seed: 3 });
    const { page } = game;
    await tabToField(page);
    const facts = await accessibleFacts(page, 'Field');
    assert.equal(facts.role, 'toolbar', 'a screen reader hands the field its keys');
    assert.equal(facts.name, 'The field');
    // Word for word what the desktop's field says too.
    assert.equal(
      facts.description,
      'N turns on a sound that tells, from the shepherd, where the flock, the centre point and the lead sheep are. ' +
        'The arrow keys move the shepherd, faster with Shift. J puts it on the centre point. ' +
        'Page Up and Page Down change the volume. W switches between stereo and mono.',
    );
    assert.equal(await mark(page), null, 'no ring before the keys move the shepherd');

    // The designed field of 450 by 350: its centre point at (224, 174), a step of 3.
    await page.keyboard.press(soundKey('centre'));
    await eventually(
      () => mark(page),
      (at) => assert.deepEqual(at, [224.5, 174.5]),
      { what: 'the ring on the centre point' },
    );
    const steps = [
      [[soundKey('right')], 'right', 3, [227, 230, 233].map((x) => [x, 174])],
      [['Shift', soundKey('up')], 'up', 2, [165, 156].map((y) => [233, y])],
    ];
    let script = 'create\nmouse 224 174\n';
    for (const [keys, name, count, places] of steps) {
      for (const key of keys) await hold(page, key, key === 'Shift' ? 'shift' : name);
      for (const [x, y] of places) {
        await ticks(page, 1);
        assert.deepEqual(await mark(page), [x + 0.5, y + 0.5], `${keys.join('+')}, a tick`);
        script += `mouse ${x} ${y}\ntick 1\n`;
      }
      for (const key of [...keys].reverse()) await page.keyboard.up(key);
      assert.equal(places.length, count);
    }
    // Pressed and let go between two ticks, a key moves the shepherd once, at the next.
    await page.keyboard.press(soundKey('left'));
    await ticks(page, 3);
    assert.deepEqual(await mark(page), [230.5, 156.5]);
    script += 'mouse 230 156\ntick 3\n';
    await expectTranscript(page, script, 3);

    // The mouse shows its own place: the ring goes.
    const field = await page.box('#Field');
    await page.mouse.move(field.x + 40, field.y + 40);
    await eventually(
      () => mark(page),
      (at) => assert.equal(at, null),
      { what: 'the ring gone with the mouse' },
    );
    assert.deepEqual(await game.problems(), []);
  });

  test(
    "N, Page Up and Down and W are the page's with the field focused, each said politely; the page neither scrolls nor leaves the field; audio runs only while the sound is on",
    { skip: missing },
    async () => {
      // A page lower than the field at its least, which Page Down would scroll.
      const game = await openGame(env, { seed: 2, width: 480, height: 200 });
      const { page } = game;
      await tabToField(page);
      assert.equal(await page.evaluate(() => document.documentElement.scrollHeight > innerHeight), true, 'the page could scroll');
      const facts = await accessibleFacts(page, 'SoundWords');
      assert.equal(facts.live, 'polite');
      assert.equal((await hearing(page)).context, null, 'no audio context before the sound is asked for');
      const scrolled = () => page.evaluate(() => [scrollX, scrollY]);
      const before = await scrolled();
      const { atStart, most } = design.sound.volume;
      for (const [key, said, settings] of [
        [soundKey('sound'), 'Sound on', { on: true, volume: atStart, mono: false }],
        [soundKey('volumeUp'), `Volume ${atStart + 1} of ${most}`, { volume: atStart + 1 }],
        [soundKey('volumeUp'), `Volume ${atStart + 2} of ${most}`, { volume: atStart + 2 }],
        [soundKey('volumeDown'), `Volume ${atStart + 1} of ${most}`, { volume: atStart + 1 }],
        [soundKey('mono'), 'Mono', { mono: true }],
        [soundKey('mono'), 'Stereo', { mono: false }],
        // Typed with Caps Lock on, the same key.
        [soundKey('sound').toUpperCase(), 'Sound off', { on: false, volume: atStart + 1 }],
      ]) {
        await page.keyboard.press(key);
        await page.eventually(
          () => document.getElementById('SoundWords').textContent,
          undefined,
          (text) => assert.equal(text, said),
          { what: `${key} said` },
        );
        const now = await hearing(page);
        for (const [name, value] of Object.entries(settings)) assert.equal(now[name], value, `${key}: ${name}`);
        await expectFocus(page, 'Field', `${key}: the focus stays on the field`);
        assert.deepEqual(await openMenus(page), [], `${key}: no menu opens`);
        assert.deepEqual(await scrolled(), before, `${key}: the page stays where it is`);
        if (said === 'Sound on') {
          await audioBecomes(page, 'running');
          // The worklet plays what the game gives.
          await ticks(page, 10);
          await page.eventually(
            () => globalThis.brellwinTest.hearing().report.played,
            undefined,
            (played) => assert.ok(played > 0),
            { what: 'samples played' },
          );
        }
      }
      // The falling sound of the sound turned off is played out, then no audio runs.
      for (let i = 0; i < 60 && (await hearing(page)).sounding; i++) await ticks(page, 1);
      assert.equal((await hearing(page)).sounding, false, 'the sound dies away');
      await audioBecomes(page, null);
      assert.equal(await words(page), 'Sound off');
      assert.deepEqual(await game.problems(), [], "the worklet loads under the page's policy");
    },
  );

  test('hidden, the page has no running audio; shown again, the sound goes on', { skip: missing || env.cannot({ hidden: true }) }, async () => {
    const game = await openGame(env, { seed: 4 });
    const { page } = game;
    await page.evaluate(() => document.getElementById('Field').focus());
    await page.keyboard.press(soundKey('sound'));
    await audioBecomes(page, 'running');
    await page.hide();
    await audioBecomes(page, 'suspended');
    await page.show();
    await audioBecomes(page, 'running');
    assert.deepEqual(await game.problems(), []);
  });

  test('axe finds nothing with the field focused, the sound on and the ring shown', async () => {
    const { page } = await openGame(env, { seed: 5 });
    await tabToField(page);
    await page.keyboard.press(soundKey('sound'));
    await page.keyboard.press(soundKey('centre'));
    await eventually(
      () => mark(page),
      (at) => assert.notEqual(at, null),
      { what: 'the ring shown' },
    );
    assert.deepEqual(await accessibilityViolations(page), []);
  });
});
