// about_box.js: the dialog "Brellwin Dialog", shown modally by Help/About and at the end of a game; only OK closes it.

export class AboutBox {
  #dialog;
  #comment;
  #ok;
  #closing = false;

  // onClosed(): the player pressed OK.
  constructor(dialog, onClosed) {
    this.#dialog = dialog;
    this.#comment = dialog.querySelector('#Comment');
    this.#ok = dialog.querySelector('#OKButton');
    this.#ok.addEventListener('click', () => {
      this.#closing = true;
      dialog.close();
      onClosed();
    });
    // OK is no cancel button: Escape leaves the dialog open. Enter presses
    // OK wherever the focus is in the dialog. A key held from before the
    // dialog came (the Enter or Space that chose About) presses nothing:
    // its repeats are kept from the browser, which would press the focused OK.
    dialog.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') e.preventDefault();
      if ((e.key === 'Enter' || e.key === ' ') && e.repeat) e.preventDefault();
      else if (e.key === 'Enter') {
        e.preventDefault();
        this.#ok.click();
      }
    });
    dialog.addEventListener('cancel', (e) => e.preventDefault());
    // Should the browser close it all the same, it comes back. (The close
    // event comes a moment after OK closed it.)
    dialog.addEventListener('close', () => {
      if (this.#closing) this.#closing = false;
      else this.show();
    });
  }

  setComment(text) {
    this.#comment.textContent = text;
  }

  show() {
    if (!this.#dialog.open) this.#dialog.showModal();
    this.#ok.focus();
  }
}
