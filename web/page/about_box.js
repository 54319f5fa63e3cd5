// about_box.js: the dialog "Brellwin Dialog", shown modally by Help/About and at the end of a game; only OK closes it.

// What a screen reader reads out as the dialog opens, after its caption:
// the score at the end of a game, the product's lines in About.
const ScoreLine = 'Comment';
const ProductLines = 'ProductName Version';

export class AboutBox {
  #dialog;
  #comment;
  #ok;
  #home;
  #closing = false;

  // onClosed(): the player pressed OK. home: where the focus goes after OK
  // when it came from nowhere.
  constructor(dialog, onClosed, home = null) {
    this.#dialog = dialog;
    this.#comment = dialog.querySelector('#Comment');
    this.#ok = dialog.querySelector('#OKButton');
    this.#home = home;
    this.#ok.addEventListener('click', () => {
      this.#closing = true;
      dialog.close();
      // With nowhere to go back to, the focus would stay in the closed dialog.
      const at = document.activeElement;
      if (at === null || at === document.body || dialog.contains(at)) this.#home?.focus({ preventScroll: true });
      onClosed();
    });
    // OK is no cancel button: Escape leaves the dialog open. Enter presses
    // OK wherever the focus is in the dialog, and Space too while the
    // dialog itself holds it, OK showing as its default button. A key held
    // from before the dialog came (the Enter or Space that chose About)
    // presses nothing: its repeats are kept from the browser, which would
    // press a focused OK.
    dialog.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') e.preventDefault();
      const press = e.key === 'Enter' || (e.key === ' ' && e.target === dialog);
      if ((e.key === 'Enter' || e.key === ' ') && e.repeat) e.preventDefault();
      else if (press) {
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
    this.#dialog.setAttribute('aria-describedby', text ? ScoreLine : ProductLines);
  }

  // The dialog itself takes the focus, so that a screen reader speaks its
  // caption and message: Firefox drops the rest of the page from its tree as
  // a modal opens, and a reader that had its place there would announce a
  // focused OK alone. Tab goes on to OK.
  show() {
    if (!this.#dialog.open) this.#dialog.showModal();
    this.#dialog.focus();
  }
}
