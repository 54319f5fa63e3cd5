// worker.js: the page's tests' way to Chromium's own zoom of a tab, which the kit asks of this worker (chromium.js): zoomTab(url, factor) zooms the tab showing url, as Ctrl and + would.
/* global chrome */
globalThis.zoomTab = async (url, factor) => {
  const tab = (await chrome.tabs.query({})).find((t) => t.url === url);
  if (!tab) throw new Error(`no tab shows ${url}`);
  await chrome.tabs.setZoom(tab.id, factor);
};
