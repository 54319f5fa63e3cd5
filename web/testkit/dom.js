// dom.js: what a test reads of the menus and the focus, through evaluate alone.
import assert from 'node:assert/strict';

// Resolves once the element of this id has the focus ('' the page itself),
// which the page may move a frame or two after a key (a menu opened by Alt
// and its letter gives its first item the focus two frames on); fails
// naming the element that has it.
export function expectFocus(page, id, what = `the focus on ${id || 'the page'}`) {
  return page.eventually(
    () => (document.activeElement === document.body ? '' : document.activeElement.id || document.activeElement.tagName),
    undefined,
    (now) => assert.equal(now, id),
    { what },
  );
}

// The ids of the items whose menus are open, from the bar down.
export function openMenus(page) {
  return page.evaluate(() => [...document.querySelectorAll('.menu:not([hidden])')].map((menu) => menu.previousElementSibling.id));
}
