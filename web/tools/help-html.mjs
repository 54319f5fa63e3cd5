// help-html.mjs: the page's help.html, made from the desktop's brellwin.hlp with the page's security policy, style and script added, once its contents is seen to list every topic.
//
//   node help-html.mjs [--css help.css] [--script help.js] brellwin.hlp help.html
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { withPolicy } from './policy.mjs';

// The help's topics, in the order they stand: each anchor's name and its
// text, the title the desktop's window shows for it.
export function helpTopics(hlp) {
  return [...hlp.matchAll(/<a name="([^"]+)">([^<]*)<\/a>/gi)].map(([, id, title]) => ({ id, title }));
}

// The lines of its contents, the list under the heading "Contents": where
// each links to and the words it says.
export function contentsLines(hlp) {
  const list = /<h2>Contents<\/h2>\s*<ul>([\s\S]*?)<\/ul>/i.exec(hlp);
  if (!list) return [];
  return [...list[1].matchAll(/<a href="#([^"]+)">([^<]*)<\/a>/gi)].map(([, id, title]) => ({ id, title }));
}

// What keeps the contents from being the topics, line for topic, in order,
// each line by its topic's title; none when it is.
export function contentsFaults(hlp) {
  const topics = helpTopics(hlp);
  const lines = contentsLines(hlp);
  const faults = [];
  for (const t of topics) if (!lines.some((l) => l.id === t.id)) faults.push(`the topic ${t.id} ("${t.title}") has no line in the contents`);
  for (const l of lines) {
    const topic = topics.find((t) => t.id === l.id);
    if (!topic) faults.push(`the contents line "${l.title}" links to #${l.id}, which is no topic`);
    else if (topic.title !== l.title) faults.push(`the contents line "${l.title}" names the topic ${l.id}, whose title is "${topic.title}"`);
  }
  const listed = lines.map((l) => l.id).filter((id) => topics.some((t) => t.id === id));
  const order = topics.map((t) => t.id).filter((id) => listed.includes(id));
  if (faults.length === 0 && listed.join() !== order.join())
    faults.push(`the contents lists ${listed.join(', ')}, where the topics stand as ${order.join(', ')}`);
  return faults;
}

// The help with the policy, a phone's viewport, the game's icon (else the
// browser asks for a favicon.ico the site has not got), the stylesheet and
// the script (each if given) after its charset; its language named, its
// text the page's main landmark, and each topic's anchor an id of the
// element it names, so that the desktop's links (help.html#HID_N0001) still
// land there. Throws when the help lacks what these go into, or when its
// contents is not its topics.
export function helpPage(hlp, { css = null, script = null } = {}) {
  if (!/<html[\s>]/i.test(hlp)) throw new Error('no <html> in the help to name its language in');
  if (!/<body>/i.test(hlp) || !/<\/body>/i.test(hlp)) throw new Error('no <body> and </body> in the help to put its main landmark in');
  const faults = contentsFaults(hlp);
  if (faults.length > 0) throw new Error(faults.join('; '));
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
    .replace(/<\/body>/i, '</main>\n</body>');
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
