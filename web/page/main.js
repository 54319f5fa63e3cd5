// main.js: the page's start: one copy per browser, the game loaded, the window shown; offline use and the reports of errors.
import { GameCore } from './core.js';
import { ErrorBox, messageOf } from './error_box.js';
import { Form1 } from './form.js';
import { takeTheGame } from './single_copy.js';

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

async function start() {
  const release = await takeTheGame();
  if (release === null) {
    say('Notice', 'Brellwin is already running in another tab of this browser.');
    return;
  }
  const core = await GameCore.load();
  const form = new Form1(core, errors, () => {
    release();
    say('Ended');
    document.getElementById('PlayAgain').focus();
  });
  if (testEntry) testEntry.run = (handler) => form.run(() => handler(core));
  form.start(seed());
}

document.getElementById('PlayAgain').addEventListener('click', () => location.reload());

if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch((e) => console.error(`Brellwin: the page will not work offline: ${e.message}`));
}

start().catch((e) => errors.report(messageOf(e)));
