// dom.js: what a test reads of the menus and the focus, through evaluate alone.

// The id of the focused element: '' for the page itself. Read two frames
// on where the page is shown, so that a focus the page moves a frame or two
// after a key (a menu opened by Alt and its letter) has moved.
export function focused(page) {
  return page.evaluate(async () => {
    if (document.visibilityState === 'visible') for (let i = 0; i < 2; i++) await new Promise((resolve) => requestAnimationFrame(resolve));
    return document.activeElement === document.body ? '' : document.activeElement.id || document.activeElement.tagName;
  });
}

// The ids of the items whose menus are open, from the bar down.
export function openMenus(page) {
  return page.evaluate(() => [...document.querySelectorAll('.menu:not([hidden])')].map((menu) => menu.previousElementSibling.id));
}
