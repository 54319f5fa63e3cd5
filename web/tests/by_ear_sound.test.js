// The sound as each engine really plays it: a walk of the keyboard shepherd with the sound on, recorded from a null sink that the browser plays into, holds every block of the synthesizer's samples as the replay tool makes them for the same pointer places, to the bit and in order; and, window by window, the beacon and the lead sheep's pluck begin on their ticks, each voice at its pitch and on its side, as the cue lines say.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after } from 'node:test';
import { eventually, openGame, pageTests, runFor, test } from '../testkit/game.js';
import { replayTool } from '../testkit/replay.mjs';
import { audibleChromium } from './sound/audible.js';
import { expectCues, ticksOf, Walk, walkScript } from './sound/herd.js';
import { cueLine, locateBlocks } from './sound/listen.js';
import { audioBecomes } from './sound/hearing.js';
import { soundKey } from './sound/keys.js';
import { sinkMissing, startSink } from './sound/sink.js';

// The browsers are launched after this: they play into the sink.
const missing = sinkMissing();
const sink = missing ? null : await startSink();
after(() => sink?.stop());
const work = mkdtempSync(join(tmpdir(), 'brellwin-heard-'));
process.on('exit', () => rmSync(work, { recursive: true, force: true }));

// The synthesizer's samples and the cue lines of a script, as the replay tool writes them.
function madeBy(script) {
  const [file, ...args] = replayTool();
  const [wav, cues] = [join(work, 'made.wav'), join(work, 'made.cues')];
  execFileSync(file, [...args, '--seed', '1', '--audio', wav, '--cues', cues], { input: script, maxBuffer: 1 << 30 });
  const bytes = readFileSync(wav);
  return {
    samples: new Int16Array(bytes.buffer.slice(bytes.byteOffset + 44, bytes.byteOffset + bytes.length)),
    cues: readFileSync(cues, 'utf8').trim().split('\n').map(cueLine),
  };
}

// BRELLWIN_SOUND_KEEP=DIR keeps each engine's recording and the samples made, as raw frames.
function keep(engine, heard, made) {
  const dir = process.env.BRELLWIN_SOUND_KEEP;
  mkdirSync(dir, { recursive: true });
  writeFileSync(join(dir, `${engine}-heard.raw`), heard);
  writeFileSync(join(dir, `${engine}-made.raw`), made);
}

// Moves the page's clock on a tick at a time, keeping the worklet a few
// blocks ahead of what it plays and never more than it keeps: the sound
// plays on as it would from the page's own timer.
async function feed(page, ticks, blockFrames) {
  const queued = (r) => Math.ceil((r.sent - r.taken) / blockFrames);
  for (let sent = 0; sent < ticks;) {
    const report = await page.eventually(
      () => globalThis.brellwinTest.hearing().report,
      undefined,
      (r) => assert.ok(queued(r) < 5),
      { what: 'the worklet playing on' },
    );
    const more = Math.min(ticks - sent, 5 - queued(report));
    await runFor(page, 50 * more);
    sent += more;
  }
}

pageTests((env) => {
  let audible = null;
  test(
    'the sound the engine plays is every block the synthesizer makes, and its voices follow the cues window by window',
    { skip: missing, timeout: 120000 },
    async (t) => {
      // Headless Chromium plays into no sound server.
      if (env.engine === 'chromium') audible ??= await audibleChromium();
      const session = audible ? await audible.newSession({ width: 800, height: 600, ratio: 1 }) : null;
      const game = await openGame(env, { seed: 1, session });
      const { page } = game;
      const recording = sink.record();
      try {
        const blockFrames = 2400;
        await recording.started();
        await page.evaluate(() => document.getElementById('Field').focus());
        await page.keyboard.press(soundKey('sound'));
        await page.keyboard.press(soundKey('centre'));
        await audioBecomes(page, 'running');
        for (const [keys, ticks] of Walk) {
          for (const key of keys) await page.keyboard.down(key);
          await page.eventually(
            () => globalThis.brellwinTest.hearing().held,
            undefined,
            (held) => assert.equal(held.length, keys.length),
            { what: `${keys.join('+')} held` },
          );
          await feed(page, ticks, blockFrames);
          for (const key of [...keys].reverse()) await page.keyboard.up(key);
        }
        // Every block played out, and what the worklet did meanwhile.
        const last = await page.eventually(
          () => globalThis.brellwinTest.hearing().report,
          undefined,
          (r) => assert.equal(r.taken, r.sent),
          { what: 'every block played' },
        );
        assert.deepEqual(await game.problems(), []);
        assert.equal(last.sent, ticksOf() * blockFrames);
        assert.equal(last.dropped, 0, 'no block let go');

        const made = madeBy(walkScript());
        assert.equal(made.cues.length, ticksOf());
        // Found to the bit, once the last has come through the sound server.
        // The first block's first milliseconds may be lost as the output starts.
        // Below the page, an engine whose audio thread falls behind on a busy
        // machine may let samples go on their way to the server (WebKitGTK,
        // at a load of 20 to 26 with the other tests running, lost two and
        // three blocks of 140 that its worklet had played): one block in ten
        // may be missing, never the last, and every block heard is heard to
        // the bit.
        if (process.env.BRELLWIN_SOUND_KEEP) keep(env.engine, recording.soFar(), made.samples);
        const missingOf = (p) => p.flatMap((at, k) => (k > 0 && at === null ? [k] : []));
        const { heard, places } = await eventually(
          () => {
            const sofar = recording.soFar();
            return { heard: sofar, places: locateBlocks(sofar, made.samples, blockFrames, 1) };
          },
          ({ places: p }) => {
            const lost = missingOf(p);
            assert.ok(p.at(-1) !== null && lost.length <= Math.floor(p.length / 10), `blocks not heard to the bit (of ${p.length}): ${lost}`);
          },
          { what: 'every block heard' },
        );
        // In order, back to back, but where the worklet ran dry.
        const gaps = places.filter((at, k) => k > 1 && at !== null && places[k - 1] !== null && at !== places[k - 1] + blockFrames).length;
        assert.ok(gaps <= last.underruns, `${gaps} gaps, ${last.underruns} times dry`);
        const onsets = expectCues(heard, places, made.cues);
        assert.ok(onsets >= 20, 'the onsets listened to');
        t.diagnostic(
          `${env.engine}: ${places.length - 1 - missingOf(places).length} blocks of ${places.length - 1} heard to the bit, ${gaps} gaps, ${last.underruns} times dry; ${onsets} onsets at their pitch and side`,
        );
        assert.deepEqual(await game.problems(), []);
      } finally {
        await recording.stop();
        await session?.close();
      }
    },
  );

  after(() => audible?.close());
});
