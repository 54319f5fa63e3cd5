// about_box.js: the dialog AboutBox, laid out as the game designs it, shown modally by Help/About and at the end of a game; only OK closes it.
import { keepInView } from './keep_in_view.js';

// Where a typeface of the design is missing, its metric twin, then its kind.
const Fallbacks = { 'Times New Roman': '"Liberation Serif", serif', Arial: '"Liberation Sans", sans-serif' };

// A font of the design ({ family, pixels, bold }) as CSS's font shorthand.
function cssFont({ family, pixels, bold }) {
  const name = /\s/.test(family) ? `"${family}"` : family;
  const families = Object.hasOwn(Fallbacks, family) ? `${name}, ${Fallbacks[family]}` : name;
  return `${bold ? 'bold' : 'normal'} ${pixels}px ${families}`;
}

// A box of the design as a least size: a larger text makes it larger, and
// so does the style sheet's --target (a finger's least target) where the
// box is to take it.
function leastSize(element, { width, height }, target = false) {
  const least = (pixels) => (target ? `max(${pixels}px, var(--target, 0px))` : `${pixels}px`);
  Object.assign(element.style, { minWidth: least(width), minHeight: least(height) });
}

export class AboutBox {
  #dialog;
  #design;
  #comment;
  #ok;
  #home;
  // The close events still to come of the closes OK made: each comes a
  // task later, and a busy browser hands on the player's next keys first,
  // so a dialog opened and closed again meanwhile has two on their way.
  #closesToCome = 0;

  // design: the dialog as the game designs it (core.design.aboutBox);
  // onClosed(): the player pressed OK. home: where the focus goes after OK
  // when it came from nowhere.
  constructor(dialog, design, onClosed, home = null) {
    this.#dialog = dialog;
    this.#design = design;
    this.#comment = dialog.querySelector(`#${design.comment.name}`);
    this.#ok = dialog.querySelector(`#${design.okButton.name}`);
    this.#home = home;
    this.#layOut();
    this.#ok.addEventListener('click', () => {
      this.#closesToCome++;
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
    keepInView(dialog, this.#ok);
    // Should the browser close it all the same, it comes back. (The close
    // event comes a moment after OK closed it.)
    dialog.addEventListener('close', () => {
      if (this.#closesToCome > 0) this.#closesToCome--;
      else this.show();
    });
  }

  setComment(text) {
    this.#comment.textContent = text;
    // What a screen reader reads out as the dialog opens, after its caption:
    // the score at the end of a game, the product's lines in About.
    const d = this.#design;
    this.#dialog.setAttribute('aria-describedby', text ? d.comment.name : `${d.productName.name} ${d.version.name}`);
  }

  // The dialog itself takes the focus, so that a screen reader speaks its
  // caption and message: Firefox drops the rest of the page from its tree as
  // a modal opens, and a reader that had its place there would announce a
  // focused OK alone. Tab goes on to OK.
  show() {
    if (!this.#dialog.open) this.#dialog.showModal();
    this.#dialog.focus();
  }

  // The caption, the client area, and each control's place, text and font,
  // as the design has them, once, as the window is made. Each control
  // follows the one above it, at the design's distance, in a box at least
  // its designed size, so that a larger text grows the dialog rather than
  // being cut. The style sheet draws the rest.
  #layOut() {
    const d = this.#design;
    const dialog = this.#dialog;
    dialog.querySelector(`#${dialog.getAttribute('aria-labelledby')}`).textContent = d.caption;
    const client = dialog.querySelector('.client');
    leastSize(client, { width: d.clientWidth, height: d.clientHeight });
    client.style.font = cssFont(d.font);
    const panelElement = dialog.querySelector(`#${d.panel.name}`);
    const panel = d.panel.place;
    leastSize(panelElement, panel);
    panelElement.style.margin = `${panel.top}px ${d.clientWidth - panel.left - panel.width}px 0 ${panel.left}px`;
    // A label's place is from the panel's edge; CSS places it from within
    // the panel's border.
    const border = parseFloat(getComputedStyle(panelElement).borderTopWidth);
    let above = border;
    for (const label of [d.productName, d.version, d.comment]) {
      const element = dialog.querySelector(`#${label.name}`);
      const { left, top, height } = label.place;
      if (label !== d.comment) element.textContent = label.caption;
      leastSize(element, label.place);
      Object.assign(element.style, { marginLeft: `${left - border}px`, marginTop: `${top - above}px` });
      if (label.font) element.style.font = cssFont(label.font);
      // A line of its designed height, or of its font's where that is more.
      element.style.lineHeight = `max(${height}px, 1.2em)`;
      if (label.wordWrap) element.style.whiteSpace = 'normal';
      if (label.centred) element.style.textAlign = 'center';
      above = top + height;
    }
    panelElement.style.paddingBottom = `${panel.height - border - above}px`;
    const ok = d.okButton;
    leastSize(this.#ok, ok.place, true);
    this.#ok.style.margin = `${ok.place.top - panel.top - panel.height}px 0 ${d.clientHeight - ok.place.top - ok.place.height}px`;
    this.#ok.style.font = cssFont(ok.font);
    this.#ok.style.paddingLeft = `${ok.margin}px`;
    this.#ok.querySelector('span').textContent = ok.caption;
  }
}
