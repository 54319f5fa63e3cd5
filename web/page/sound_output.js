// sound_output.js: the page's audio output: an audio context and the worklet that plays the game's blocks of samples, running only while there is sound to play and the page is in view, and given up when nothing plays it.

// Kept in hand before the first block plays, and again after the page
// fell behind: a block and a half (75 ms), against a tick that comes late.
const PrimeBlocks = 1.5;
// Beyond this much queued, the oldest is let go.
const MostBlocks = 8;
// How long a context may take to start playing before no sound is taken to
// be there: with no sound server to play into, Firefox keeps a context
// suspended and never says so. A context starts within 0.1 s in Chromium
// and WebKitGTK, and within 1.5 s in Firefox, which starts its audio
// process with the first, on a machine at rest and on one whose every core
// is busy; 3 s is twice that, and still an answer soon after the key.
const StartBound = 3000;

export class SoundOutput {
  #rate;
  #blockFrames;
  #onError;
  #context = null;
  #node = null;
  // Blocks that came before the worklet was ready.
  #waiting = [];
  #ending = false;
  #onUnavailable;
  // The wait for the context to start playing (setTimeout's id), or null.
  #starting = null;
  // What the worklet last said (sound_worklet.js), and the blocks' frames
  // sent it.
  report = { played: 0, taken: 0, dropped: 0, underruns: 0 };
  sent = 0;

  // sound: the design's sound ({ sampleRate, blockFrames }); onError(error):
  // the browser failed to play or stop the sound; onUnavailable(): there is
  // nothing the sound can play into, and the context is closed.
  constructor(sound, { onError, onUnavailable }) {
    this.#rate = sound.sampleRate;
    this.#blockFrames = sound.blockFrames;
    this.#onError = onError;
    this.#onUnavailable = onUnavailable;
  }

  // The context's state ('running', 'suspended', ...), or null where there is none.
  get state() {
    return this.#context?.state ?? null;
  }

  // To be called in the handler of a key the player pressed, the gesture a
  // browser needs before it makes a sound: the context is made, or resumed.
  start() {
    this.#ending = false;
    if (this.#context === null) this.#open();
    this.#resume();
  }

  #open() {
    let context;
    try {
      context = new AudioContext({ sampleRate: this.#rate, latencyHint: 'interactive' });
    } catch {
      // An engine that cannot open the blocks' rate has the worklet resample them.
      context = new AudioContext({ latencyHint: 'interactive' });
    }
    this.#context = context;
    this.report = { played: 0, taken: 0, dropped: 0, underruns: 0 };
    this.sent = 0;
    this.#checkOutputs(context);
    context.audioWorklet
      .addModule(new URL('sound_worklet.js', document.baseURI))
      .then(() => {
        if (this.#context !== context) return;
        const node = new AudioWorkletNode(context, 'brellwin-blocks', {
          numberOfInputs: 0,
          outputChannelCount: [2],
          processorOptions: {
            rate: this.#rate,
            prime: Math.round(PrimeBlocks * this.#blockFrames),
            most: MostBlocks * this.#blockFrames,
            report: this.#blockFrames,
          },
        });
        node.port.onmessage = ({ data }) => this.#heard(data);
        node.connect(context.destination);
        this.#node = node;
        for (const block of this.#waiting.splice(0)) this.#post(block);
        if (this.#ending) this.#post('end');
      })
      .catch(this.#failing(context));
  }

  #resume() {
    const context = this.#context;
    context.resume().catch(this.#failing(context));
    // Waited for while the page is shown: pause() ends the wait.
    clearTimeout(this.#starting);
    this.#starting = setTimeout(() => {
      this.#starting = null;
      if (this.#context === context && context.state !== 'running') this.#unavailable();
    }, StartBound);
  }

  // Chromium plays a context into a device of no sound at all when the
  // system has none, running as if heard. An engine that can send a context
  // to a chosen output lists the outputs there are, even to a page that was
  // given no right to them: none listed, none to hear the sound from.
  #checkOutputs(context) {
    if (!('setSinkId' in AudioContext.prototype) || !navigator.mediaDevices) return;
    navigator.mediaDevices
      .enumerateDevices()
      .then((devices) => {
        if (this.#context === context && !devices.some((d) => d.kind === 'audiooutput')) this.#unavailable();
      })
      .catch(this.#failing(context));
  }

  #unavailable() {
    this.close();
    this.#onUnavailable();
  }

  // What fails of a context closed meanwhile (a worklet that was loading, a
  // resume that was waiting) is no fault: it was given up.
  #failing(context) {
    return (error) => {
      if (this.#context === context) this.#fail(error);
    };
  }

  #fail(error) {
    this.close();
    this.#onError(new Error(`The sound could not be played: ${error?.message ?? error}`, { cause: error }));
  }

  #post(message) {
    this.#node.port.postMessage(message, message instanceof Int16Array ? [message.buffer] : []);
  }

  #heard(data) {
    if (data === 'drained') {
      // The last of the sound has been heard: nothing runs until the next.
      if (this.#ending) this.close();
      return;
    }
    this.report = data;
  }

  // A block of samples to play, after those before it.
  play(block) {
    if (this.#context === null) return;
    this.#ending = false;
    this.sent += block.length / 2;
    if (this.#node === null) this.#waiting.push(block);
    else this.#post(block);
  }

  // No more blocks: what is queued is played out, and the context closed.
  finish() {
    if (this.#context === null || this.#ending) return;
    this.#ending = true;
    if (this.#node !== null) this.#post('end');
  }

  // The page is hidden: what is queued is dropped and the context
  // suspended, to be resumed when the page is shown.
  pause() {
    if (this.#context === null) return;
    // Those never posted count as taken, as the worklet counts what it drops.
    this.sent -= this.#waiting.reduce((frames, block) => frames + block.length / 2, 0);
    this.#waiting.length = 0;
    if (this.#node !== null) this.#post('clear');
    clearTimeout(this.#starting);
    this.#starting = null;
    this.#context.suspend().catch(this.#failing(this.#context));
  }

  resume() {
    if (this.#context !== null) this.#resume();
  }

  close() {
    const context = this.#context;
    [this.#context, this.#node, this.#ending] = [null, null, false];
    this.#waiting.length = 0;
    clearTimeout(this.#starting);
    this.#starting = null;
    context?.close().catch((e) => this.#onError(new Error(`The sound could not be stopped: ${e?.message ?? e}`, { cause: e })));
  }
}
