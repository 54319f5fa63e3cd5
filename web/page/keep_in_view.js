// keep_in_view.js: a box's button kept in view on its layer while the box is open, however the page changes size.

// layer: a dialog that scrolls where the page is smaller than its window;
// button: what the player must always be able to press there. The layer's
// size changes when it opens and with the page's.
export function keepInView(layer, button) {
  new ResizeObserver(() => {
    if (layer.open) button.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }).observe(layer);
}
