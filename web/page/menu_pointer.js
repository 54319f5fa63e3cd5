// menu_pointer.js: the mouse and the finger in the menu bar, as on the desktop: a press opens a title's menu and may be dragged onto an item and let go there, passing over the titles with a menu open opens theirs, and a path into a submenu keeps it open over the items it crosses.
import { AimRest, headsFor } from './menu_aim.js';

// bar: the menu bar's element; menus: what the MenuBar does for the pointer:
//   itemAt(target)       the menu item an event's target lies in, or null
//   isTop(item), hasMenu(item), isOpen(item), anyTitleOpen()
//   openedByPointer(item) whether the pointer opened this title's menu before the click that ends its press
//   openTitle(item, { byPointer })  its menu alone open, the title focused
//   show(item)           the item focused, its submenu open in place of any other of its menu
//   openNeighbour(item)  the submenu a neighbour of the item has open, or null
//   activate(item), leave(), closeAll()
export class MenuPointer {
  #bar;
  #menus;
  // The item the mouse's button went down on, until it comes up: a press
  // dragged onto an item and let go there chooses it, as on the desktop.
  #pressed = null;
  // The pointer's last place over the menus, the item under it, and the
  // wait before an item it crossed on its way into a submenu takes over.
  #lastPoint = null;
  #under = null;
  #aimWait = null;
  // The button of the last press in the bar: a click that ends another
  // button's press is none, whatever button the click names (WebKit may
  // name the first).
  #downButton = 0;

  constructor(bar, menus) {
    this.#bar = bar;
    this.#menus = menus;
    bar.addEventListener('click', (e) => this.#click(e));
    bar.addEventListener('pointerover', (e) => this.#hover(e));
    bar.addEventListener('pointermove', (e) => this.#move(e));
    bar.addEventListener('pointerleave', () => {
      this.#under = null;
      this.#lastPoint = null;
    });
    bar.addEventListener('pointerdown', (e) => this.#press(e));
    // The other buttons neither open a menu nor take the focus into the bar.
    bar.addEventListener('mousedown', (e) => {
      this.#downButton = e.button;
      if (e.button !== 0) e.preventDefault();
    });
    document.addEventListener('pointerup', (e) => this.#release(e), true);
    document.addEventListener('pointerdown', (e) => {
      if (!bar.contains(e.target)) menus.closeAll();
    });
    // A key in the bar is the keyboard's: the pointer's wait is over.
    bar.addEventListener('keydown', () => this.stopAimWait(), true);
  }

  stopAimWait() {
    if (this.#aimWait === null) return;
    clearTimeout(this.#aimWait);
    this.#aimWait = null;
  }

  #click(e) {
    const item = this.#menus.itemAt(e.target);
    const button = this.#downButton;
    this.#downButton = 0;
    if (e.button !== 0 || button !== 0 || !item) return;
    if (!this.#menus.isTop(item)) {
      if (this.#menus.hasMenu(item)) this.#pointTo(item);
      else this.#menus.activate(item);
      return;
    }
    // A second click on the title closes its menu and leaves the bar.
    if (this.#menus.isOpen(item) && !this.#menus.openedByPointer(item)) this.#menus.leave();
    else this.#menus.openTitle(item, { byPointer: false });
  }

  // As on the desktop: the mouse's press on a title opens its menu at once,
  // so that the press can be dragged down onto an item.
  #press(e) {
    if (e.pointerType !== 'mouse' || e.button !== 0) return;
    const item = this.#menus.itemAt(e.target);
    if (!item) return;
    this.#pressed = item;
    if (this.#menus.isTop(item) && !this.#menus.isOpen(item)) this.#menus.openTitle(item, { byPointer: true });
  }

  // The press comes up: on another item than it went down on, that item is
  // chosen (one it went down on has its click); outside the bar and its
  // menus, the bar is left with nothing open or highlighted.
  #release(e) {
    const pressed = this.#pressed;
    this.#pressed = null;
    if (pressed === null || e.button !== 0) return;
    if (!this.#bar.contains(e.target)) {
      this.#menus.leave();
      return;
    }
    const item = this.#menus.itemAt(e.target);
    if (item && item !== pressed && !this.#menus.isTop(item) && !this.#menus.hasMenu(item)) this.#menus.activate(item);
  }

  // As on the desktop: with a menu open, the pointer moving over another
  // menu of the bar opens that one, and over a submenu's item opens it.
  #hover(e) {
    if (e.pointerType !== 'mouse') return;
    const item = this.#menus.itemAt(e.target);
    this.#under = item;
    if (item === null) return;
    if (this.#menus.isTop(item)) {
      if (!this.#menus.isOpen(item) && this.#menus.anyTitleOpen()) this.#menus.openTitle(item, { byPointer: true });
      return;
    }
    const point = { x: e.clientX, y: e.clientY };
    if (!this.#onItsWay(item, this.#lastPoint, point)) this.#pointTo(item);
  }

  #move(e) {
    if (e.pointerType !== 'mouse') return;
    const [from, to] = [this.#lastPoint, { x: e.clientX, y: e.clientY }];
    this.#lastPoint = to;
    // Still on its way, or come to the item it crossed.
    const item = this.#under;
    if (this.#aimWait === null || item === null || (from && from.x === to.x && from.y === to.y)) return;
    if (!this.#onItsWay(item, from, to)) this.#pointTo(item);
  }

  // Whether the pointer, moved from `from` to `to` over the item, is on its
  // way into the submenu a neighbour of the item has open: then the
  // submenu stays, until the pointer rests or turns away.
  #onItsWay(item, from, to) {
    const open = this.#menus.openNeighbour(item);
    if (!open || !from || (from.x === to.x && from.y === to.y)) return false;
    if (!headsFor(from, to, open.getBoundingClientRect())) return false;
    this.stopAimWait();
    this.#aimWait = setTimeout(() => {
      this.#aimWait = null;
      if (this.#under === item) this.#pointTo(item);
    }, AimRest);
    return true;
  }

  // The pointer over an item of a menu: it takes the highlight, and opens
  // its submenu in place of any other.
  #pointTo(item) {
    this.stopAimWait();
    this.#menus.show(item);
  }
}
