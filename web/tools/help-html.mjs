// help-html.mjs: the page's help.html, made from the desktop's brellwin.hlp with the page's security policy, style and script added.
//
//   node help-html.mjs [--css help.css] [--script help.js] brellwin.hlp help.html
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { withPolicy } from './policy.mjs';

// What only the page's help says: the game in a browser, a section of its
// own after the desktop's words, a paragraph each.
export const WebNotes = [
  // The window in the page.
  '<p>A double click on the size grip, or Enter on it, makes the window fill ' +
    'the page, its menu bar kept; the next gives it back the size and place it ' +
    'had. From there a drag of the grip makes it any size the page holds, and a ' +
    'window the grip makes wider than the room on its right moves left. When the ' +
    "page changes size (the browser's window, its zoom, a phone turned), the " +
    'window fits itself in it again, down to the least field of 200 by 200, and ' +
    'takes its size back when there is room. While the page is hidden (another ' +
    'tab in front, the window minimised) the game stands still, and goes on from ' +
    'there when it is shown again.</p>',
  // Low vision.
  "<p>The browser's zoom (Ctrl and +, Ctrl and - and Ctrl+0 back) makes the " +
    'whole window larger, the field and its sheep included, and this help too; ' +
    'the field stays sharp at any zoom. The size grip, or its arrow keys, gives a ' +
    "larger field. The colours of the field are the game's own: the white and " +
    'the yellow sheep stand out from the green at 5.14:1 and 4.78:1, the red lead ' +
    'sheep of the last 21 seconds at only 1.28:1.</p>',
];

export const WebNotesSection = `<h2 id="InABrowser">In a browser</h2>\n${WebNotes.join('\n')}`;

// The help with the policy, a phone's viewport, the game's icon (else the
// browser asks for a favicon.ico the site has not got), the stylesheet and
// the script (each if given) after its charset; its language named, its
// text the page's main landmark, and each topic's anchor an id of the
// element it names, so that the desktop's links (help.html#HID_N0001) still
// land there; the notes for the browser at its end. Throws when the help
// lacks what these go into.
export function helpPage(hlp, { css = null, script = null } = {}) {
  if (!/<html[\s>]/i.test(hlp)) throw new Error('no <html> in the help to name its language in');
  if (!/<body>/i.test(hlp) || !/<\/body>/i.test(hlp)) throw new Error('no <body> and </body> in the help to put its main landmark in');
  const added = [
    '<meta name="viewport" content="width=device-width, initial-scale=1">',
    '<link rel="icon" type="image/png" sizes="32x32" href="icon-32.png">',
    ...(css ? [`<link rel="stylesheet" href="${css}">`] : []),
    ...(script ? [`<script type="module" src="${script}"></script>`] : []),
  ];
  return withPolicy(hlp, ...added)
    .replace(/<html(?![^>]*\slang=)/i, '<html lang="en"')
    .replace(/<(h[1-6])><a name="([^"]+)">([\s\S]*?)<\/a><\/\1>/gi, '<$1 id="$2">$3</$1>')
    .replace(/<a name="([^"]+)">([\s\S]*?)<\/a>/gi, '<span id="$1">$2</span>')
    .replace(/<body>/i, '<body>\n<main>')
    .replace(/<\/body>/i, `${WebNotesSection}\n</main>\n</body>`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const given = {};
  while (args[0] === '--css' || args[0] === '--script') {
    given[args[0].slice(2)] = args[1];
    args.splice(0, 2);
  }
  if (args.length !== 2 || Object.values(given).includes(undefined)) {
    console.error('usage: node help-html.mjs [--css help.css] [--script help.js] brellwin.hlp help.html');
    process.exit(2);
  }
  try {
    writeFileSync(args[1], helpPage(readFileSync(args[0], 'utf8'), given));
  } catch (e) {
    console.error(`help-html: ${args[0]}: ${e.message}`);
    process.exit(1);
  }
}
