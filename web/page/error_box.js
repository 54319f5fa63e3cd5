// error_box.js: the box in which an error is reported: caption "Brellwin", the message, OK. One at a time.
import { keepInView } from './keep_in_view.js';

export class ErrorBox {
  #dialog;
  #text;
  #ok;

  constructor(dialog) {
    this.#dialog = dialog;
    this.#text = dialog.querySelector('#ErrorText');
    this.#ok = dialog.querySelector('#ErrorOK');
    this.#ok.addEventListener('click', () => dialog.close());
    keepInView(dialog, this.#ok);
  }

  // A flood of errors (one a tick) must not bury the player in boxes: while
  // one is shown, the others go to the console.
  report(text) {
    if (this.#dialog.open) {
      console.error(`Brellwin: ${text}`);
      return;
    }
    this.#text.textContent = text;
    this.#dialog.showModal();
    this.#ok.focus();
  }
}

// The box's text for anything thrown: its message and the full stop the
// game's own messages carry.
export function messageOf(error) {
  const message = error instanceof Error ? error.message : String(error);
  return message.endsWith('\u3002') ? message : `${message}\u3002`;
}
