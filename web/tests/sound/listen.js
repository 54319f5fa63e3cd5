// listen.js: a recording listened to as a test does: where each block the synthesizer made lies in it, and, at a stretch of it, the level of one frequency in each ear and the strongest frequency in a band.
//
// Samples are Int16Arrays of frames, left and right interleaved.

export const Rate = 48000;

// Whether heard, from frame at, holds frames from..from+length of made, to the bit.
function sameAt(heard, at, made, from, length) {
  if (at < 0 || 2 * (at + length) > heard.length) return false;
  for (let i = 0; i < 2 * length; i++) if (heard[2 * at + i] !== made[2 * from + i]) return false;
  return true;
}

// Where each block of made lies in heard, to the bit: the frame it begins at,
// or null where it lies nowhere after the block before it. A block is looked
// for where the last one ended, then further on (the player ran dry and
// played silence meanwhile), then anywhere after it.
export function locateBlocks(heard, made, blockFrames, firstBlock = 0) {
  const places = [];
  const blocks = Math.floor(made.length / 2 / blockFrames);
  let next = 0;
  for (let k = 0; k < blocks; k++) {
    if (k < firstBlock) {
      places.push(null);
      continue;
    }
    const from = k * blockFrames;
    let found = sameAt(heard, next, made, from, blockFrames) ? next : null;
    for (let at = next; found === null && 2 * (at + blockFrames) <= heard.length; at++) if (sameAt(heard, at, made, from, blockFrames)) found = at;
    places.push(found);
    if (found !== null) next = found + blockFrames;
  }
  return places;
}

// Frames from..to of the channel (0 left, 1 right; 2 both summed), as numbers.
function channel(samples, c, from, to) {
  const out = new Float64Array(Math.max(0, to - from));
  for (let f = from; f < to; f++) out[f - from] = c === 2 ? samples[2 * f] + samples[2 * f + 1] : samples[2 * f + c];
  return out;
}

const hann = (i, n) => 0.5 - 0.5 * Math.cos((2 * Math.PI * i) / n);

// The amplitude of the channel's component at hz over frames from..to,
// under a Hann window (Goertzel).
export function levelAt(samples, c, from, to, hz) {
  const x = channel(samples, c, from, to);
  const w = (2 * Math.PI * hz) / Rate;
  let re = 0;
  let im = 0;
  for (let i = 0; i < x.length; i++) {
    const v = x[i] * hann(i, x.length);
    re += v * Math.cos(w * i);
    im -= v * Math.sin(w * i);
  }
  return (4 * Math.hypot(re, im)) / x.length;
}

// The magnitudes of x under a Hann window, zero-padded to size.
function spectrum(x, size) {
  const re = new Float64Array(size);
  const im = new Float64Array(size);
  for (let i = 0; i < x.length && i < size; i++) re[i] = x[i] * hann(i, x.length);
  for (let i = 1, j = 0; i < size; i++) {
    let bit = size >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) {
      [re[i], re[j]] = [re[j], re[i]];
      [im[i], im[j]] = [im[j], im[i]];
    }
  }
  for (let len = 2; len <= size; len <<= 1) {
    const a = (-2 * Math.PI) / len;
    for (let i = 0; i < size; i += len) {
      for (let k = 0; k < len / 2; k++) {
        const [c, s] = [Math.cos(a * k), Math.sin(a * k)];
        const p = i + k;
        const q = p + len / 2;
        const vr = re[q] * c - im[q] * s;
        const vi = re[q] * s + im[q] * c;
        [re[q], im[q]] = [re[p] - vr, im[p] - vi];
        re[p] += vr;
        im[p] += vi;
      }
    }
  }
  const m = new Float64Array(size / 2);
  for (let k = 0; k < m.length; k++) m[k] = Math.hypot(re[k], im[k]);
  return m;
}

// The strongest frequency between lo and hi hertz in both channels over
// frames from..to: the spectrum's highest bin there, placed between bins
// by a parabola through its top three.
export function peakHz(samples, from, to, lo, hi, size = 1 << 15) {
  const m = spectrum(channel(samples, 2, from, to), size);
  const hz = (bin) => (bin * Rate) / size;
  let best = 0;
  for (let k = 1; k + 1 < m.length; k++) if (hz(k) >= lo && hz(k) <= hi && (best === 0 || m[k] > m[best])) best = k;
  const [a, b, c] = [m[best - 1], m[best], m[best + 1]];
  return hz(best + (b > a && b > c ? (0.5 * (a - c)) / (a - 2 * b + c) : 0));
}

export const cents = (from, to) => 1200 * Math.log2(to / from);

// A cue line of the replay tool (ticks=... flock_pan=...) as numbers by name.
export function cueLine(line) {
  return Object.fromEntries(
    line
      .split(' ')
      .map((field) => field.split('='))
      .map(([name, value]) => [name, Number(value)]),
  );
}
