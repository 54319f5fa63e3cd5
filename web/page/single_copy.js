// single_copy.js: one game at a time in a browser: the first tab takes a lock, the others are refused.

const lockName = 'brellwin';

// Resolves to a function that gives the lock up, or to null when another
// tab of this site holds it. The browser frees it when the tab goes.
export async function takeTheGame() {
  if (!navigator.locks) throw new Error('This browser cannot tell whether the game already runs in another tab (no Web Locks)');
  return new Promise((resolve, reject) => {
    navigator.locks
      .request(lockName, { ifAvailable: true }, (lock) => {
        if (lock === null) {
          resolve(null);
          return undefined;
        }
        return new Promise((release) => resolve(release));
      })
      .catch(reject);
  });
}
