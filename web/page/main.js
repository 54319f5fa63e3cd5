// main.js: the page's start: one copy per browser, the game loaded, the window shown; offline use and the reports of errors.

// Only what starts the game is imported here, so that this file runs as soon
// as these few small files are in; the window's own files (form.js and the
// rest) are asked for in the same breath by index.html and taken up once
// they are in, while the browser compiles the game and answers for the lock.
import { GameCore } from './core.js';
// The game's design as its wasm carries it, written by the build beside the
// page's modules and bundled with them: the window is built from it while
// the wasm still compiles.
import design from './design.json';
import { ErrorBox, messageOf } from './error_box.js';
import { gameTaken, takeTheGame, takeTheGameNow, waitForTheGame } from './single_copy.js';

// The wasm's compile is the first thing started, and runs beside all the
// rest: the window built, brellwin.js run, the lock answered.
const compiling = GameCore.compile();

const errors = new ErrorBox(document.getElementById('ErrorBox'));

// Nothing is swallowed: whatever escapes the page's own code is reported too.
addEventListener('error', (e) => errors.report(messageOf(e.error ?? e.message)));
addEventListener('unhandledrejection', (e) => errors.report(messageOf(e.reason)));

// A test may hand the page its seed (and be handed the game) through this
// entry, set before the page loads; a player has no way to.
const testEntry = globalThis.brellwinTest ?? null;

// The game is seeded from the clock, as on the desktop; the game itself
// never reads it.
function seed() {
  return testEntry?.seed !== undefined ? BigInt(testEntry.seed) : BigInt(Date.now());
}

function say(id, text) {
  const element = document.getElementById(id);
  if (text !== undefined) element.textContent = text;
  element.hidden = false;
}

// A refused tab waits for the game to be free, and then offers it; resolves
// to the lock's release once the player takes it up. Another tab may take
// it meanwhile: then this one takes its offer back, or is refused when the
// player takes it up, and waits again.
async function waitYourTurn() {
  const play = document.getElementById('PlayHere');
  for (;;) {
    say('Notice', 'Brellwin is already running in another tab of this browser.');
    await waitForTheGame();
    say('Notice', 'Brellwin is free now: it can play in this tab.');
    say('Free');
    play.focus();
    const offer = new AbortController();
    const chosen = await Promise.race([
      new Promise((resolve) => play.addEventListener('click', () => resolve(true), { once: true, signal: offer.signal })),
      gameTaken(offer.signal).then(() => false),
    ]);
    offer.abort();
    document.getElementById('Free').hidden = true;
    const release = chosen ? await takeTheGameNow() : null;
    if (release) {
      document.getElementById('Notice').hidden = true;
      return release;
    }
  }
}

async function start() {
  // The lock was asked for when single_copy.js ran; the browser's answer is
  // the slowest part of the start. Meanwhile the window is built from the
  // game's design (hidden, its menus made), and then the game is loaded
  // from its compiled wasm. A failure of either is reported when it is
  // awaited; in a tab that is refused the game is not wanted, and neither
  // is word of its failure.
  const taking = takeTheGame();
  let release = null;
  const building = import('./form.js').then(
    ({ Form1 }) =>
      new Form1(design, errors, () => {
        release();
        say('Ended');
        document.getElementById('PlayAgain').focus();
      }),
  );
  // brellwin.js is run once the window is built, the compile going on.
  const loading = building.then(() => GameCore.load({ compiling }));
  loading.catch(() => {});
  release = (await taking) ?? (await waitYourTurn());
  const [core, form] = await Promise.all([loading, building]);
  if (testEntry) {
    testEntry.run = (handler) => form.run(handler);
    testEntry.hearing = () => form.hearing();
  }
  form.start(core, seed());
}

// A game exited is gone for good: the page starts afresh, and waits its turn
// like any other tab when another plays meanwhile.
document.getElementById('PlayAgain').addEventListener('click', () => location.reload());

// The worker is registered once the game has started, so that its first
// install, which fetches the whole site again, is not in the game's way.
// sw.js and files.js are always asked of the server: they tell a new build.
function keepOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch((e) => console.error(`Brellwin: the page will not work offline: ${e.message}`));
}

start()
  .catch((e) => errors.report(messageOf(e)))
  .finally(keepOffline);
