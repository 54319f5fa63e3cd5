// bar_keys.js: the keys that reach the menu bar from anywhere on the page: F10, or Alt pressed and let go alone, leads into the bar and out again; Alt and a letter opens that letter's menu.

// A modal dialog blocks the bar: its keys then belong to the dialog.
function dialogOpen() {
  return document.querySelector('dialog:modal') !== null;
}

// The access key that Alt and a key name: the letter the key types, on any
// keyboard layout; where it types none (Option on a Mac types signs), the
// letter of the key's place on the keyboard.
function accessLetter(e) {
  if (/^\p{L}$/u.test(e.key)) return e.key.toLowerCase();
  return /^Key[A-Z]$/.test(e.code) ? e.code.slice(3).toLowerCase() : '';
}

// bar: the MenuBar, with its inBar(), enter(), leave() and openByLetter().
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
    if (dialogOpen() || e.ctrlKey || e.metaKey) return;
    if (e.key === 'F10' && !e.altKey && !e.shiftKey) {
      e.preventDefault();
      toggle();
      return;
    }
    const letter = e.altKey ? accessLetter(e) : '';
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
