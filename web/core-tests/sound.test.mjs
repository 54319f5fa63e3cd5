// sound.test.mjs: the page's core plays by ear as the replay tool does: the keys move the shepherd by the rule's steps, and an interval's samples are the replay tool's for the same pointer places, bit for bit.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { replayTool } from '../testkit/replay.mjs';
import { loadCore } from '../testkit/site.mjs';

const work = mkdtempSync(join(tmpdir(), 'brellwin-sound-'));
process.on('exit', () => rmSync(work, { recursive: true, force: true }));

const at = ({ pointer }) => [pointer.x, pointer.y];

test('the arrows held move the shepherd a step a tick, Shift three, opposite arrows cancel, and it stops on the edge pixels', async () => {
  // The step is the field's width and height over 256, at least 1.
  const fields = [
    { width: 450, height: 350, step: 3, centre: [224, 174] },
    { width: 200, height: 200, step: 1, centre: [99, 99] },
    { width: 1000, height: 800, step: 7, centre: [499, 399] },
  ];
  for (const { width, height, step, centre } of fields) {
    const where = `${width} by ${height}`;
    const core = await loadCore();
    core.create(1, width, height);
    assert.deepEqual(at(core.centre()), centre, `${where}: the centre key`);
    const [cx, cy] = centre;
    const walk = [
      [{ right: true }, [cx + step, cy]],
      [{ right: true }, [cx + 2 * step, cy]],
      [{ up: true, shift: true }, [cx + 2 * step, cy - 3 * step]],
      [{ left: true, right: true }, [cx + 2 * step, cy - 3 * step]],
      [{ left: true, right: true, down: true }, [cx + 2 * step, cy - 2 * step]],
      [{}, [cx + 2 * step, cy - 2 * step]],
      [{ down: true, left: true }, [cx + step, cy - step]],
    ];
    for (const [keys, place] of walk) assert.deepEqual(at(core.tick(keys)), place, `${where}: ${JSON.stringify(keys)}`);
    // Far enough to meet every edge, and on along it.
    const far = Math.ceil(Math.max(width, height) / (3 * step)) + 2;
    const edges = [
      [{ left: true, up: true, shift: true }, [0, 0]],
      [{ right: true, shift: true }, [width - 1, 0]],
      [{ down: true, shift: true }, [width - 1, height - 1]],
    ];
    for (const [keys, place] of edges) {
      let last;
      for (let i = 0; i < far; i++) last = core.tick(keys);
      assert.deepEqual(at(last), place, `${where}: ${JSON.stringify(keys)} to the edge`);
    }
  }
});

test('the pointer moves only as the timer fires, and not under the dialog', async () => {
  const core = await loadCore();
  core.create(1, 450, 350);
  const start = at(core.centre());
  core.about();
  assert.deepEqual(at(core.tick({ right: true })), start, 'under the About dialog');
  assert.deepEqual(at(core.centre()), start, 'the centre key under the dialog');
  core.dialogClosed();
  assert.deepEqual(at(core.tick({ right: true })), [start[0] + 3, start[1]], 'the dialog closed');
});

// A game herded by the keys through the core, the sound on from before the
// first tick: its pointer places as replay script lines, and every
// interval's samples.
async function herd({ volume, mono }) {
  const core = await loadCore();
  const timer = core.design.options.groups.findIndex((g) => g.name === 'Timer2');
  let script = 'client 450 350\ncreate\n';
  core.create(1, 450, 350);
  core.setSound({ on: true, volume, mono });
  const blocks = [];
  let last = [0, 0];
  const moved = (batch) => {
    const place = at(batch);
    if (place[0] !== last[0] || place[1] !== last[1]) script += `mouse ${place[0]} ${place[1]}\n`;
    last = place;
  };
  const tick = (keys = {}) => {
    const batch = core.tick(keys);
    moved(batch);
    script += 'tick 1\n';
    assert.ok(batch.samples instanceof Int16Array, 'samples in every interval while the sound is on');
    blocks.push(batch.samples);
    return batch;
  };
  for (let i = 0; i < 10; i++) tick();
  moved(core.centre());
  // A game of 60 seconds, from the start, herded round and round.
  core.option(timer, 1159);
  core.newGame();
  script += 'time 1159\nnew\n';
  const rounds = [{ right: true }, { down: true, shift: true }, { left: true }, { up: true, shift: true }, { left: true, down: true }];
  let ended = false;
  for (let i = 0; !ended; i++) ended = tick(rounds[Math.floor(i / 40) % rounds.length]).showDialog;
  // The end sounds on with the timer off, and the next game starts.
  for (let i = 0; i < 30; i++) tick({ right: true });
  core.dialogClosed();
  script += 'ok\n';
  for (let i = 0; i < 20; i++) tick({ up: true });
  return { script, samples: Buffer.concat(blocks.map((b) => Buffer.from(b.buffer, b.byteOffset, b.byteLength))) };
}

// The WAV's samples, after its 44-byte header, as the replay tool writes them.
function replayAudio(script, options) {
  const [file, ...args] = replayTool();
  const wav = join(work, 'audio.wav');
  execFileSync(file, [...args, '--seed', '1', '--audio', wav, ...options], { input: script, maxBuffer: 1 << 30 });
  const bytes = readFileSync(wav);
  assert.equal(bytes.toString('latin1', 0, 4), 'RIFF');
  return bytes.subarray(44);
}

test("every interval's samples are the replay tool's for the same pointer places, bit for bit, stereo and mono", async () => {
  const { atStart } = (await loadCore()).design.sound.volume;
  for (const settings of [
    { volume: atStart, mono: false, options: [] },
    { volume: 10, mono: true, options: ['--mono', '--volume', '10'] },
  ]) {
    const { script, samples } = await herd(settings);
    const wanted = replayAudio(script, settings.options);
    assert.equal(samples.length, wanted.length, `${settings.options}: as many samples`);
    const first = samples.findIndex((b, i) => b !== wanted[i]);
    assert.equal(first, -1, `${settings.options}: the first sample that differs is at frame ${Math.floor(first / 4)}`);
    assert.ok(
      wanted.some((b) => b !== 0),
      'not silence',
    );
  }
});

test('samples come while the sound sounds, the timer on or off, and none once it has died away', async () => {
  const core = await loadCore();
  core.create(1, 450, 350);
  assert.equal(core.tick().samples, null, 'the sound off at the start');
  core.setSound({ on: true, volume: 6, mono: false });
  const block = core.tick().samples;
  assert.equal(block.length, core.design.sound.blockFrames * core.design.sound.channels);
  assert.ok(
    block.some((v) => v !== 0),
    'the rising sound of the sound turned on',
  );
  core.about();
  assert.notEqual(core.tick().samples, null, 'under the dialog');
  core.dialogClosed();
  core.setSound({ on: false, volume: 6, mono: false });
  let intervals = 0;
  while (core.tick().samples !== null) assert.ok(++intervals < 100, 'the falling sound ends');
  assert.ok(intervals > 1, `the falling sound is heard: ${intervals} intervals`);
  assert.equal(core.tick().samples, null, 'and then nothing');
  core.setSound({ on: true, volume: 6, mono: false });
  assert.notEqual(core.tick().samples, null, 'on again');
});
