// menubar.js: the menu bar after the WAI-ARIA menubar pattern: its roles and check marks, which menus are open, the arrow keys and the letters within it, and the way out again; the pointer's part is menu_pointer.js's.
import { listenForBarKeys } from './bar_keys.js';
import { MenuPointer } from './menu_pointer.js';
import { placeMenu } from './menu_place.js';

// A caption's "&" marks its access key, as on the desktop: "E&xit" reads
// "Exit" with the x underlined and pressed as X.
function parseCaption(caption) {
  const at = caption.indexOf('&');
  if (at < 0 || at + 1 >= caption.length) return { text: caption, key: '', at: -1 };
  const text = caption.slice(0, at) + caption.slice(at + 1);
  return { text, key: text[at].toLowerCase(), at };
}

function captionNodes(caption) {
  const { text, at } = parseCaption(caption);
  if (at < 0) return [document.createTextNode(text)];
  const u = document.createElement('u');
  u.textContent = text[at];
  return [document.createTextNode(text.slice(0, at)), u, document.createTextNode(text.slice(at + 1))];
}

// The tree given is a list of nodes: { name, caption, items: [...] } for a
// submenu, { name, caption, action } for a command, { name, caption,
// checked, action } for an option (one of a menu's exclusive marks) and
// { name, separator: true }. The names become the elements' ids.
export class MenuBar {
  #bar;
  #tops = [];
  #info = new WeakMap();
  // The bar's menu the pointer opened by passing over its title, or by the
  // press that the click ends: a click on the title then keeps it open
  // rather than closing it again.
  #openedByPointer = null;
  // The pointer's part of the bar, handed what it asks of the menus.
  #pointer;
  // Where the focus was when the bar took it, to go back to when it is left.
  #before = null;
  // A menu opened by its letter, whose first item is yet to take the focus
  // from its title: { title, frame }.
  #entering = null;
  #home;

  // home: where the focus goes on leaving the bar when it came from nowhere.
  constructor(bar, tree, home = null) {
    this.#bar = bar;
    this.#home = home;
    for (const node of tree) this.#tops.push(this.#build(bar, node, null));
    this.#tops[0].tabIndex = 0;
    bar.addEventListener('keydown', (e) => this.#key(e));
    this.#pointer = new MenuPointer(bar, {
      itemAt: (target) => {
        const item = target.closest('.menuitem');
        return item && this.#info.has(item) ? item : null;
      },
      isTop: (item) => this.#isTop(item),
      hasMenu: (item) => this.#info.get(item).menu !== null,
      isOpen: (item) => this.#isOpen(item),
      anyTitleOpen: () => this.#tops.some((top) => this.#isOpen(top)),
      openedByPointer: (item) => this.#openedByPointer === item,
      openTitle: (item, how) => this.#openTitle(item, how),
      show: (item) => {
        this.#open(item);
        this.#focus(item);
      },
      openNeighbour: (item) => {
        const open = this.#siblings(item).find((other) => other !== item && this.#isOpen(other));
        return open ? this.#info.get(open).menu : null;
      },
      activate: (item) => this.#activate(item),
      leave: () => this.leave(),
      closeAll: () => this.closeAll(),
    });
    bar.addEventListener('focusin', (e) => {
      if (!bar.contains(e.relatedTarget)) this.#before = e.relatedTarget;
    });
    bar.addEventListener('focusout', (e) => {
      if (bar.contains(e.relatedTarget)) return;
      this.closeAll();
      if (this.#info.has(e.target)) this.#keepTabStop(this.#topOf(e.target));
    });
    addEventListener('resize', () => this.#placeOpen(this.#tops));
    listenForBarKeys(this);
  }

  closeAll() {
    this.#openedByPointer = null;
    this.#pointer.stopAimWait();
    if (this.#entering) cancelAnimationFrame(this.#entering.frame);
    this.#entering = null;
    for (const top of this.#tops) this.#close(top);
  }

  // The bar is left: its menus close, and the focus goes back where it was
  // before the bar took it (home, when it came from nowhere or that is gone).
  leave() {
    this.closeAll();
    if (!this.inBar()) return;
    const before = this.#before;
    this.#before = null;
    if (before?.isConnected) before.focus({ preventScroll: true });
    if (this.inBar()) this.#home?.focus({ preventScroll: true });
    if (this.inBar()) document.activeElement.blur();
  }

  // Whether a menu of the bar has this underlined letter.
  hasLetter(letter) {
    return this.#tops.some((t) => this.#info.get(t).key === letter);
  }

  // The keyboard is in the bar.
  inBar() {
    return this.#bar.contains(document.activeElement);
  }

  // The keyboard comes into the bar, on its first title, no menu open.
  enter() {
    this.closeAll();
    this.#focus(this.#tops[0]);
  }

  // The bar's menu of this underlined letter opens, on its first item;
  // false where no menu has it. Its title takes the focus first, and the
  // item two frames later, as after F10 and Down: a screen reader hears of
  // the title, in the tree already, before the menu's items join it, and
  // leaves its browse mode for the menus as it does after F10. A key pressed
  // meanwhile is the first item's, as it would be a moment later.
  openByLetter(letter) {
    const top = this.#tops.find((t) => this.#info.get(t).key === letter);
    if (!top) return false;
    this.#openTitle(top);
    const entering = { title: top, frame: 0 };
    entering.frame = requestAnimationFrame(() => {
      entering.frame = requestAnimationFrame(() => this.#enterNow());
    });
    this.#entering = entering;
    return true;
  }

  #enterNow() {
    const { title } = this.#entering;
    this.#entering = null;
    if (document.activeElement === title && this.#isOpen(title)) this.#focus(this.#itemsOf(this.#info.get(title).menu)[0]);
  }

  #build(container, node, parentItem) {
    const li = document.createElement('li');
    container.append(li);
    if (node.separator) {
      li.id = node.name;
      li.setAttribute('role', 'separator');
      return li;
    }
    li.setAttribute('role', 'none');
    const item = document.createElement('span');
    item.id = node.name;
    item.className = 'menuitem';
    item.tabIndex = -1;
    item.append(...captionNodes(node.caption));
    const info = { node, parentItem, key: parseCaption(node.caption).key, menu: null };
    if (node.items) {
      item.setAttribute('role', 'menuitem');
      item.setAttribute('aria-haspopup', 'menu');
      item.setAttribute('aria-expanded', 'false');
      const menu = document.createElement('ul');
      menu.setAttribute('role', 'menu');
      menu.setAttribute('aria-label', parseCaption(node.caption).text);
      menu.className = 'menu';
      menu.hidden = true;
      li.append(item, menu);
      info.menu = menu;
      for (const child of node.items) this.#build(menu, child, item);
    } else if ('checked' in node) {
      item.setAttribute('role', 'menuitemradio');
      item.setAttribute('aria-checked', String(node.checked));
      li.append(item);
    } else {
      item.setAttribute('role', 'menuitem');
      li.append(item);
    }
    this.#info.set(item, info);
    return item;
  }

  // The menu items of a list (the bar or a menu), in order, separators left out.
  #itemsOf(list) {
    return [...list.children].map((li) => li.firstElementChild).filter((el) => el && this.#info.has(el));
  }

  #siblings(item) {
    return this.#itemsOf(item.closest('ul'));
  }

  #isTop(item) {
    return this.#info.get(item).parentItem === null;
  }

  #topOf(item) {
    let it = item;
    while (!this.#isTop(it)) it = this.#info.get(it).parentItem;
    return it;
  }

  // The tab stop of the bar moves to the last title the keyboard was on
  // only once the focus has left the bar: WebKit tells a screen reader of
  // no focus on an element whose tabindex changes as it takes the focus.
  #focus(item) {
    item.focus();
  }

  #keepTabStop(title) {
    for (const top of this.#tops) top.tabIndex = top === title ? 0 : -1;
  }

  #isOpen(item) {
    return item.getAttribute('aria-expanded') === 'true';
  }

  // The item's submenu opens, where it has one, and any other of its
  // neighbours' closes: one open submenu at each level.
  #open(item) {
    for (const other of this.#siblings(item)) if (other !== item) this.#close(other);
    const { menu } = this.#info.get(item);
    if (!menu) return;
    menu.hidden = false;
    item.setAttribute('aria-expanded', 'true');
    placeMenu(menu, item.parentElement, { submenu: !this.#isTop(item) });
  }

  // A page resized with menus open: each is placed again, from the bar down.
  #placeOpen(items) {
    for (const item of items) {
      if (!this.#isOpen(item)) continue;
      const { menu } = this.#info.get(item);
      placeMenu(menu, item.parentElement, { submenu: !this.#isTop(item) });
      this.#placeOpen(this.#itemsOf(menu));
    }
  }

  #close(item) {
    const { menu } = this.#info.get(item) ?? {};
    if (!menu || menu.hidden) return;
    for (const child of this.#itemsOf(menu)) this.#close(child);
    menu.hidden = true;
    item.setAttribute('aria-expanded', 'false');
  }

  // A title's menu opens, alone, the title focused. byPointer: the pointer
  // opened it ahead of the click that ends its press (menu_pointer.js).
  #openTitle(item, { byPointer = false } = {}) {
    this.closeAll();
    this.#open(item);
    this.#openedByPointer = byPointer ? item : null;
    this.#focus(item);
  }

  #openAndEnter(item, last = false) {
    this.#open(item);
    const items = this.#itemsOf(this.#info.get(item).menu);
    this.#focus(items[last ? items.length - 1 : 0]);
  }

  #activate(item) {
    const info = this.#info.get(item);
    if (info.menu) {
      this.#openAndEnter(item);
      return;
    }
    if (item.getAttribute('role') === 'menuitemradio') {
      for (const other of this.#siblings(item)) {
        if (other.getAttribute('role') === 'menuitemradio') other.setAttribute('aria-checked', String(other === item));
      }
    }
    this.leave();
    info.node.action(item);
  }

  #step(item, by) {
    const items = this.#siblings(item);
    const at = items.indexOf(item);
    return items[(at + by + items.length) % items.length];
  }

  #byKey(item, key) {
    return this.#siblings(item).find((other) => this.#info.get(other).key === key);
  }

  #key(e) {
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    if (this.#entering) {
      cancelAnimationFrame(this.#entering.frame);
      this.#enterNow();
    }
    const item = document.activeElement;
    if (!this.#info.has(item)) return;
    const handled = (this.#isTop(item) ? this.#topKey(item, e.key) : this.#menuKey(item, e.key)) || this.#letter(item, e.key);
    if (handled) {
      e.preventDefault();
      e.stopPropagation();
    }
  }

  #topKey(item, key) {
    switch (key) {
      case 'ArrowRight':
      case 'ArrowLeft': {
        const wasOpen = this.#isOpen(item);
        const next = this.#step(item, key === 'ArrowRight' ? 1 : -1);
        this.closeAll();
        if (wasOpen) this.#openAndEnter(next);
        else this.#focus(next);
        return true;
      }
      case 'ArrowDown':
      case 'Enter':
      case ' ':
        this.#openAndEnter(item);
        return true;
      case 'ArrowUp':
        this.#openAndEnter(item, true);
        return true;
      case 'Home':
      case 'End':
        this.closeAll();
        this.#focus(this.#tops[key === 'Home' ? 0 : this.#tops.length - 1]);
        return true;
      // A menu the pointer opened closes first; then the bar is left.
      case 'Escape':
        if (this.#isOpen(item)) this.closeAll();
        else this.leave();
        return true;
      default:
        return false;
    }
  }

  #menuKey(item, key) {
    const { parentItem } = this.#info.get(item);
    switch (key) {
      case 'ArrowDown':
      case 'ArrowUp':
        this.#focus(this.#step(item, key === 'ArrowDown' ? 1 : -1));
        return true;
      case 'Home':
      case 'End': {
        const items = this.#siblings(item);
        this.#focus(items[key === 'Home' ? 0 : items.length - 1]);
        return true;
      }
      case 'Enter':
      case ' ':
        this.#activate(item);
        return true;
      case 'ArrowRight':
        if (this.#info.get(item).menu) this.#openAndEnter(item);
        else this.#nextTop(item, 1);
        return true;
      case 'ArrowLeft':
        if (this.#isTop(parentItem)) this.#nextTop(item, -1);
        else {
          this.#close(parentItem);
          this.#focus(parentItem);
        }
        return true;
      case 'Escape':
        this.#close(parentItem);
        this.#focus(parentItem);
        return true;
      case 'Tab':
        this.closeAll();
        return false;
      default:
        return false;
    }
  }

  // An underlined letter chooses its item among the focused one's
  // neighbours, or opens its menu.
  #letter(item, key) {
    const match = key.length === 1 && this.#byKey(item, key.toLowerCase());
    if (!match) return false;
    this.#activate(match);
    return true;
  }

  // Left and Right past a menu's edge go on to the next menu of the bar.
  #nextTop(item, by) {
    const next = this.#step(this.#topOf(item), by);
    this.closeAll();
    this.#openAndEnter(next);
  }
}
