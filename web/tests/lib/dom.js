// dom.js: what a test reads of the page's elements, through evaluate alone: boxes, the focus, the open menus.

// The element's box in the viewport, as { left, top, right, bottom, width, height }.
export function rect(page, id) {
  return page.evaluate((name) => {
    const { left, top, right, bottom, width, height } = document.getElementById(name).getBoundingClientRect();
    return { left, top, right, bottom, width, height };
  }, id);
}

// The id of the focused element: '' for the page itself.
export function focused(page) {
  return page.evaluate(() => (document.activeElement === document.body ? '' : document.activeElement.id || document.activeElement.tagName));
}

// The ids of the items whose menus are open, from the bar down.
export function openMenus(page) {
  return page.evaluate(() => [...document.querySelectorAll('.menu:not([hidden])')].map((menu) => menu.previousElementSibling.id));
}

// Whether the dialog of this id is open.
export function dialogOpen(page, id) {
  return page.evaluate((name) => document.getElementById(name).open, id);
}

// Clicks the middle of the element of this id, as the mouse does.
export async function clickOn(page, id) {
  const box = await rect(page, id);
  await page.mouse.click(box.left + box.width / 2, box.top + box.height / 2);
}

// Moves the mouse to the middle of the element of this id.
export async function hoverOn(page, id) {
  const box = await rect(page, id);
  await page.mouse.move(box.left + box.width / 2, box.top + box.height / 2);
}
