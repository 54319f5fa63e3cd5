// herd.js: a walk of the keyboard shepherd over the designed field, as keys held tick by tick and as the replay script of the pointer places it gives; and what a recording of its sound must show, window by window, against the replay tool's cue lines.
import assert from 'node:assert/strict';
import { soundKey } from './keys.js';
import { cents, levelAt, peakHz } from './listen.js';

// The designed field, 450 by 350: a step of (450 + 350) / 256 = 3 pixels a
// tick, three times that with Shift, from the centre point (224, 174), on
// the field's pixels.
const Field = { width: 450, height: 350, centre: [224, 174], step: 3, shiftFactor: 3 };

// Round the field and back, fast: the flock, the beacon and the lead sheep
// heard on either side, above and below.
const [right, left, up, down] = ['right', 'left', 'up', 'down'].map(soundKey);
export const Walk = [
  [['Shift', right], 20],
  [['Shift', left], 40],
  [['Shift', right], 20],
  [['Shift', up], 15],
  [['Shift', down], 30],
  [[up, left], 15],
];

const Moves = { [right]: [1, 0], [left]: [-1, 0], [up]: [0, -1], [down]: [0, 1] };
const clamp = (v, size) => Math.min(Math.max(v, 0), size - 1);

// The replay script of the walk from the centre key, the sound on from
// before the first tick: a pointer place before each tick that moves it.
export function walkScript(walk = Walk) {
  let [x, y] = Field.centre;
  let script = `client ${Field.width} ${Field.height}\ncreate\nmouse ${x} ${y}\n`;
  for (const [keys, ticks] of walk) {
    const step = Field.step * (keys.includes('Shift') ? Field.shiftFactor : 1);
    for (let t = 0; t < ticks; t++) {
      for (const key of keys) if (Moves[key]) [x, y] = [clamp(x + Moves[key][0] * step, Field.width), clamp(y + Moves[key][1] * step, Field.height)];
      script += `mouse ${x} ${y}\ntick 1\n`;
    }
  }
  return script;
}

export const ticksOf = (walk = Walk) => walk.reduce((n, [, ticks]) => n + ticks, 0);

// Each voice's own note and the frames a window of it is listened to over.
const Voices = {
  beacon: { note: 131, pan: 'centre_pan', pitch: 'centre_pitch', frames: 3840 },
  pluck: { note: 880, pan: 'lead_pan', pitch: 'lead_pitch', frames: 1920 },
  flock: { note: 440, pan: 'flock_pan', pitch: 'flock_pitch', frames: 2400 },
};

// The ears' balance that a pan gives: equal power, from all left (0) to all
// right (a quarter turn).
const angleOf = (pan) => ((pan + 1000) / 2000) * (Math.PI / 2);

// What the window of one voice, at frame at of the recording, says of it
// against its cue: its onset (the level at its note in its first 20 ms
// against the 20 ms before), its pitch and its pan.
export function listenTo(heard, at, voice, cue) {
  const v = Voices[voice];
  const hz = v.note * 2 ** (cue[v.pitch] / 1200);
  const level = (c, from, to) => levelAt(heard, c, from, to, hz);
  const onset = (level(0, at, at + 960) + level(1, at, at + 960)) / (level(0, at - 960, at) + level(1, at - 960, at));
  const peak = peakHz(heard, at, at + v.frames, hz * 2 ** -0.25, hz * 2 ** 0.25);
  const angle = Math.atan2(level(1, at, at + v.frames), level(0, at, at + v.frames));
  return { onset, pitchError: cents(hz, peak), angle, wantedAngle: angleOf(cue[v.pan]) };
}

// Window by window, what the recording says of the walk against its cue
// lines: where the beacon and the lead sheep's pluck begin, each starts at
// its note on its own side, and before each beacon the flock sounds at its
// pitch on its side. places: the frame where each tick's block begins in the
// recording (null where it was not found).
export function expectCues(heard, places, cues) {
  let heardOnsets = 0;
  for (let k = 1; k < cues.length; k++) {
    const at = places[k];
    if (at === null || places[k - 1] === null) continue;
    const voices = [
      ...(cues[k].beacon ? ['beacon'] : []),
      ...(cues[k].pluck ? ['pluck'] : []),
      // The tick before the beacon's, the pluck's tail long gone.
      ...(cues[k + 1]?.beacon ? ['flock'] : []),
    ];
    for (const voice of voices) {
      const got = listenTo(heard, at, voice, cues[k]);
      const where = `tick ${k}, the ${voice} (${JSON.stringify(got)})`;
      if (voice !== 'flock') {
        assert.ok(got.onset > 3, `${where}: it begins with the tick`);
        heardOnsets++;
      }
      assert.ok(Math.abs(got.pitchError) < 25, `${where}: at its pitch, within a quarter of a semitone`);
      assert.ok(Math.abs(got.angle - got.wantedAngle) < 0.05, `${where}: on its side`);
    }
  }
  return heardOnsets;
}
