// single_copy.js: one game at a time in a browser: the first tab takes a lock, the others are refused until it is free.

const lockName = 'brellwin';

// Resolves to a function that gives the lock up, once this tab holds it. The
// browser frees it when the tab goes. Asked ifAvailable, it resolves to null
// at once when another tab of this site holds it; asked otherwise, it waits
// its turn.
function ask(options) {
  if (!navigator.locks) return Promise.reject(new Error('This browser cannot tell whether the game already runs in another tab (no Web Locks)'));
  return new Promise((resolve, reject) => {
    navigator.locks
      .request(lockName, options, (lock) => {
        // For the page's figures: when the browser answered.
        performance.mark('brellwin-lock-answered');
        if (lock === null) {
          resolve(null);
          return undefined;
        }
        return new Promise((release) => resolve(release));
      })
      .catch(reject);
  });
}

// The lock is asked for as soon as this file runs, which index.html has
// done ahead of the page's other scripts: the browser takes a while to
// answer, and the game loads meanwhile. Its failure is reported by the one
// who awaits the answer.
const answer = ask({ ifAvailable: true }).then(announce);
answer.catch(() => {});

// Word to the other tabs of this site that one has taken the game, so that
// a tab that offers it takes its offer back.
function announce(release) {
  if (release && typeof BroadcastChannel === 'function') {
    const news = new BroadcastChannel(lockName);
    news.postMessage('taken');
    news.close();
  }
  return release;
}

export function takeTheGame() {
  return answer;
}

// The same, asked again later: for a tab that was refused and is now told
// the game is free.
export function takeTheGameNow() {
  return ask({ ifAvailable: true }).then(announce);
}

// Resolves when another tab takes the game, until signal aborts.
export function gameTaken(signal) {
  return new Promise((resolve) => {
    if (typeof BroadcastChannel !== 'function') return;
    const news = new BroadcastChannel(lockName);
    news.addEventListener('message', (e) => {
      if (e.data === 'taken') resolve();
    });
    signal.addEventListener('abort', () => news.close(), { once: true });
  });
}

// For a tab that was refused: resolves once the game is free, when the tab
// that played it has been closed or its game exited. The lock is given up
// again at once: a tab that only offers to play keeps no other from playing.
export async function waitForTheGame() {
  const release = await ask({});
  release();
}
