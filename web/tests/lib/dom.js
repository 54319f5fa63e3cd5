// dom.js: what a test reads of the page's elements, through evaluate alone: boxes, the focus, the open menus.

// The element's box in the viewport, as { left, top, right, bottom, width, height }.
export async function rect(page, id) {
  const b = await page.box(`#${id}`);
  if (b === null) throw new Error(`no element ${id} in the page`);
  return { left: b.x, top: b.y, right: b.x + b.width, bottom: b.y + b.height, width: b.width, height: b.height };
}

// The id of the focused element: '' for the page itself.
export function focused(page) {
  return page.evaluate(() => (document.activeElement === document.body ? '' : document.activeElement.id || document.activeElement.tagName));
}

// The ids of the items whose menus are open, from the bar down.
export function openMenus(page) {
  return page.evaluate(() => [...document.querySelectorAll('.menu:not([hidden])')].map((menu) => menu.previousElementSibling.id));
}

// Clicks the middle of the element of this id, as the mouse does.
export function clickOn(page, id) {
  return page.click(`#${id}`);
}

// Moves the mouse to the middle of the element of this id.
export function hoverOn(page, id) {
  return page.hover(`#${id}`);
}
