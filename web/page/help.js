// help.js: the help page's own key: Escape closes its tab, as it closes the desktop's help window.

// A browser lets a page close only a tab that a script opened, as the game's
// Help/Index does, or one that has shown nothing else; otherwise the page
// says what does close it, in view wherever the page is scrolled.
addEventListener('keydown', (e) => {
  if (e.key !== 'Escape' || e.repeat || e.ctrlKey || e.altKey || e.metaKey || e.shiftKey) return;
  window.close();
  setTimeout(() => {
    if (window.closed) return;
    let note = document.getElementById('CannotClose');
    if (!note) {
      note = document.createElement('p');
      note.id = 'CannotClose';
      note.className = 'said';
      note.setAttribute('role', 'status');
      document.querySelector('main').append(note);
    }
    note.textContent = 'The browser keeps this tab open: Ctrl+W closes it.';
  }, 100);
});
