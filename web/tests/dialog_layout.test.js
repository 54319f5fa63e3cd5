// The dialog's OK keeps the design's room round it: 7 px under the panel and 8 px above the dialog's bottom edge, at the designed text size, with the text alone at 200%, and with a finger's OK of 44 px, where the dialog grows round it.
import assert from 'node:assert/strict';
import { design } from '../testkit/design.js';
import { openGame, pageTests, test } from '../testkit/game.js';

const { panel, okButton, clientHeight } = design.aboutBox;
// 80 - (8 + 65) and 111 - (80 + 23).
const Above = okButton.place.top - panel.place.top - panel.place.height;
const Below = clientHeight - okButton.place.top - okButton.place.height;

// Every font of the page made so many times larger, as a browser's text
// zoom does (larger_text.test.js does the same).
function textTimes(page, times) {
  return page.evaluate((t) => {
    const elements = [...document.querySelectorAll('*')];
    const sizes = elements.map((e) => parseFloat(getComputedStyle(e).fontSize));
    elements.forEach((e, i) => e.style.setProperty('font-size', `${sizes[i] * t}px`));
  }, times);
}

pageTests((env) => {
  for (const [what, needs, times] of [
    ['the designed text', {}, 1],
    ['the text alone at 200%', {}, 2],
    ['a coarse pointer', { coarse: true }, 1],
  ]) {
    test(`with ${what} OK stands ${Above} px under the panel and ${Below} px above the dialog's bottom edge`, { skip: env.cannot(needs) }, async () => {
      const { page } = await openGame(env, needs);
      await textTimes(page, times);
      const [client, panelBox, ok] = await page.evaluate(() => {
        document.getElementById('AboutBox').showModal();
        return ['#AboutBox .client', '#Panel1', '#OKButton'].map((s) => {
          const { top, bottom, height } = document.querySelector(s).getBoundingClientRect();
          return { top, bottom, height };
        });
      });
      assert.deepEqual(
        [ok.top - panelBox.bottom, client.bottom - ok.bottom],
        [Above, Below],
        `OK ${ok.height} px high in a client area ${client.height} px high`,
      );
      assert.ok(client.height >= clientHeight, `the client area at least its designed ${clientHeight} px: ${client.height}`);
    });
  }
});
