// menu_aim.js: whether the pointer is on its way into an open submenu, so that the items it crosses on the way leave that submenu open, as desktop menus do.

// How long the pointer may rest over another item on its way before that
// item takes the submenu's place, in ms: a path that stops there has changed
// its mind.
export const AimRest = 300;

// The side of the box (a DOMRect) that faces the point, as its two ends.
function nearSide(point, box) {
  if (point.x <= box.left)
    return [
      { x: box.left, y: box.top },
      { x: box.left, y: box.bottom },
    ];
  if (point.x >= box.right)
    return [
      { x: box.right, y: box.top },
      { x: box.right, y: box.bottom },
    ];
  if (point.y <= box.top)
    return [
      { x: box.left, y: box.top },
      { x: box.right, y: box.top },
    ];
  return [
    { x: box.left, y: box.bottom },
    { x: box.right, y: box.bottom },
  ];
}

// The sign of the turn from a to b to c.
function turn(a, b, c) {
  return Math.sign((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// Whether the pointer, moved from `from` to `to`, heads for the box: `to`
// lies in the triangle between `from` and the box's side that faces it, the
// sides included.
export function headsFor(from, to, box) {
  const [a, b] = nearSide(from, box);
  const turns = [turn(from, a, to), turn(a, b, to), turn(b, from, to)].filter((t) => t !== 0);
  return turns.every((t) => t === turns[0]);
}
