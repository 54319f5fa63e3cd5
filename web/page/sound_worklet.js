// sound_worklet.js: the audio thread's end of the sound: plays the game's blocks of samples as they come, in order, with a little kept in hand against the page's late ticks.
//
// The page posts each block as an Int16Array, left and right interleaved, at
// the rate it names; 'end' when no more come for now (what is queued is
// played out, and 'drained' answers); 'clear' to drop what is queued. The
// processor answers once a block's worth has been played with { played,
// taken, dropped, underruns }: the frames it has played at the context's
// rate, the blocks' frames it has taken from the queue (played or
// dropped), those dropped, and the times it ran dry.

/* global AudioWorkletProcessor, registerProcessor, sampleRate -- the audio worklet's own scope */

const Unit = 1 / 32768;

class BlockPlayer extends AudioWorkletProcessor {
  // Frames in a ring, left and right interleaved, as floats.
  #ring;
  #frames;
  // Frames written and read since the start; read is fractional where the
  // context's rate is not the blocks'.
  #written = 0;
  #read = 0;
  #step;
  #prime;
  #most;
  #report;
  #playing = false;
  #ending = false;
  #played = 0;
  #dropped = 0;
  #underruns = 0;
  #sinceReport = 0;

  // rate: the blocks' frames a second; prime: the frames queued before
  // playing starts (again); most: the frames beyond which the oldest are
  // dropped, back to prime; report: the frames played between two reports.
  constructor({ processorOptions: { rate, prime, most, report } }) {
    super();
    this.#step = rate / sampleRate;
    this.#frames = Math.max(2 * most, rate);
    this.#ring = new Float32Array(2 * this.#frames);
    [this.#prime, this.#most, this.#report] = [prime, most, report];
    this.port.onmessage = ({ data }) => {
      if (data instanceof Int16Array) this.#take(data);
      else if (data === 'end') this.#ending = true;
      else if (data === 'clear') this.#drop(this.#written);
    };
  }

  get #queued() {
    return this.#written - Math.floor(this.#read);
  }

  #take(block) {
    const ring = this.#ring;
    let at = (this.#written % this.#frames) * 2;
    for (let i = 0; i < block.length; i++) {
      ring[at++] = block[i] * Unit;
      if (at === ring.length) at = 0;
    }
    this.#written += block.length / 2;
    this.#ending = false;
    // Blocks that came faster than they play (the page held up, then
    // catching up) are let go rather than heard late.
    if (this.#queued > this.#most) this.#drop(this.#written - this.#prime);
  }

  // Frames let go unplayed, up to frame to.
  #drop(to) {
    this.#dropped += to - Math.floor(this.#read);
    this.#read = to;
  }

  // The page asks for two output channels.
  process(inputs, [[left, right]]) {
    // Between two frames where the rates differ; on the frame itself, the
    // sample as it came.
    const need = this.#step === 1 ? 1 : 2;
    if (!this.#playing && this.#queued >= Math.max(this.#ending ? need : this.#prime, need)) this.#playing = true;
    const ring = this.#ring;
    let i = 0;
    for (; this.#playing && i < left.length; i++) {
      if (this.#queued < need) {
        this.#playing = false;
        if (!this.#ending) this.#underruns++;
        break;
      }
      const f = Math.floor(this.#read);
      const t = this.#read - f;
      const a = (f % this.#frames) * 2;
      if (t === 0) {
        left[i] = ring[a];
        right[i] = ring[a + 1];
      } else {
        const b = ((f + 1) % this.#frames) * 2;
        left[i] = ring[a] + (ring[b] - ring[a]) * t;
        right[i] = ring[a + 1] + (ring[b + 1] - ring[a + 1]) * t;
      }
      this.#read += this.#step;
    }
    left.fill(0, i);
    right.fill(0, i);
    this.#played += i;
    this.#sinceReport += i;
    if (this.#sinceReport >= this.#report || (!this.#playing && this.#sinceReport > 0)) {
      this.#sinceReport = 0;
      this.port.postMessage({ played: this.#played, taken: Math.floor(this.#read), dropped: this.#dropped, underruns: this.#underruns });
    }
    if (this.#ending && !this.#playing && this.#queued < need) {
      this.#ending = false;
      this.port.postMessage('drained');
    }
    return true;
  }
}

registerProcessor('brellwin-blocks', BlockPlayer);
