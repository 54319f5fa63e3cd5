// bar_keys.js: the keys that reach the menu bar from anywhere on the page: F10, or Alt pressed and let go alone, leads into the bar and out again; Alt and a letter opens that letter's menu.

// A modal dialog blocks the bar: its keys then belong to the dialog.
function dialogOpen() {
  return document.querySelector('dialog:modal') !== null;
}

// The access key that Alt and a key name: the letter the key types, on any
// keyboard layout; where it types none (Option on a Mac types signs), the
// letter of the key's place on the keyboard.
export function accessLetter(e) {
  if (/^\p{L}$/u.test(e.key)) return e.key.toLowerCase();
  return /^Key[A-Z]$/.test(e.code) ? e.code.slice(3).toLowerCase() : '';
}

// bar: the MenuBar, with its inBar(), enter(), leave(), openByLetter() and hasLetter().
export function listenForBarKeys(bar) {
  const toggle = () => (bar.inBar() ? bar.leave() : bar.enter());
  // Alt is down, and no other key nor the pointer has been pressed with it.
  let altAlone = false;
  document.addEventListener(
    'keydown',
    (e) => {
      altAlone = e.key === 'Alt' && !e.repeat && !e.ctrlKey && !e.metaKey && !e.shiftKey;
    },
    true,
  );
  document.addEventListener('pointerdown', () => (altAlone = false), true);
  addEventListener('blur', () => (altAlone = false));
  document.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.metaKey) return;
    const f10 = e.key === 'F10' && !e.altKey && !e.shiftKey;
    const letter = e.altKey ? accessLetter(e) : '';
    // Under the dialog the bar's keys do nothing, as under the desktop's
    // modal dialog; they are still the game's, so the browser's own menus
    // stay shut. Any other key, Alt alone too, is the browser's.
    if (dialogOpen()) {
      if (f10 || (letter && bar.hasLetter(letter))) e.preventDefault();
      return;
    }
    if (f10) {
      e.preventDefault();
      toggle();
      return;
    }
    if (letter && bar.openByLetter(letter)) e.preventDefault();
  });
  document.addEventListener('keyup', (e) => {
    if (e.key !== 'Alt' || !altAlone) return;
    altAlone = false;
    if (dialogOpen()) return;
    e.preventDefault();
    toggle();
  });
}
