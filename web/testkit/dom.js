// dom.js: what a test reads of the menus and the focus, through evaluate alone.

// The id of the focused element: '' for the page itself.
export function focused(page) {
  return page.evaluate(() => (document.activeElement === document.body ? '' : document.activeElement.id || document.activeElement.tagName));
}

// The ids of the items whose menus are open, from the bar down.
export function openMenus(page) {
  return page.evaluate(() => [...document.querySelectorAll('.menu:not([hidden])')].map((menu) => menu.previousElementSibling.id));
}
