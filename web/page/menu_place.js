// menu_place.js: where an open menu stands: under its title or beside its item, on the other side or lower where the page has no room, and always wholly in view.

// A submenu's first item level with the item that opened it: the menu's
// border and padding above it.
const SubmenuRaise = 3;

// menu: an open menu, placed from its list item `holder` (its containing
// block), which also holds the title or item that opened it. A menu of the
// bar opens under its title, or ends under the title's right end where the
// page has no room on the right. A submenu opens on the right of its item,
// else on the left, else (a narrow page) under the item, over its own menu.
// Whatever the choice, the menu is then moved as little as keeps it in view.
export function placeMenu(menu, holder, { submenu }) {
  const view = document.documentElement;
  const at = holder.getBoundingClientRect();
  const { width, height } = menu.getBoundingClientRect();
  let x = at.left;
  let y = at.bottom;
  if (!submenu) {
    if (x + width > view.clientWidth) x = at.right - width;
  } else if (at.right + width <= view.clientWidth) {
    [x, y] = [at.right, at.top - SubmenuRaise];
  } else if (at.left - width >= 0) {
    [x, y] = [at.left - width, at.top - SubmenuRaise];
  }
  x = Math.max(Math.min(x, view.clientWidth - width), 0);
  y = Math.max(Math.min(y, view.clientHeight - height), 0);
  menu.style.left = `${x - at.left}px`;
  menu.style.top = `${y - at.top}px`;
}
