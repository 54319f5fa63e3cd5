// index-html.mjs: the site's index.html, made from the page's own: the page's security policy written in, the status item's first text and the names of the status and the menu bar from the game's design, and its scripts, module by module, replaced by the one script the build bundles them into.
//
//   node index-html.mjs page/index.html site/index.html SCRIPT DESIGN_JSON
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { statusWords } from '../page/status_words.js';
import { withPolicy } from './policy.mjs';

const Start = /^<!-- page scripts\b.*-->\n/m;
const End = /^<!-- end of page scripts -->\n/m;

// The lines from the start marker to the end marker, both included, become
// one module script of that name.
export function pageHtml(html, script) {
  const start = Start.exec(html);
  const end = End.exec(html);
  if (!start || !end || end.index < start.index) throw new Error('index.html has no "page scripts" lines to put the script in place of');
  return `${html.slice(0, start.index)}<script type="module" src="${script}"></script>\n${html.slice(end.index + end[0].length)}`;
}

const escaped = (text) => text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');

// html with the one element whose opening tag begins as `opening` given
// the attribute aria-label (in place of any it has) and, where text is given,
// that text in place of its own. Throws unless exactly one element matches.
function labelled(html, opening, what, label, text = null) {
  const found = [...html.matchAll(new RegExp(`(${opening.source}[^>]*)>([^<]*)</`, 'g'))];
  if (found.length !== 1) throw new Error(`index.html has ${found.length} ${what} elements, not one, to write from the design`);
  const [whole, tag, own] = found[0];
  const written = `${tag.replace(/ aria-label="[^"]*"/, '')} aria-label="${escaped(label)}">${text === null ? own : escaped(text)}</`;
  return html.slice(0, found[0].index) + written + html.slice(found[0].index + whole.length);
}

// html with what the page says of the design before any script has run,
// written from the design (game/design.h, as core.js is handed it): the
// status item's first text, and its name in words, and the menu bar
// named after the program.
export function withDesign(html, design) {
  const status = labelled(
    html,
    new RegExp(`<output id="${design.status.name}"`),
    `status item ${design.status.name}`,
    statusWords(design.status.first),
    design.status.first,
  );
  return labelled(status, /<ul\b[^>]*\brole="menubar"/, 'menu bar', design.applicationTitle);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [input, output, script, designJson, ...rest] = process.argv.slice(2);
  if (!input || !output || !script || !designJson || rest.length > 0) {
    console.error('usage: node index-html.mjs page/index.html site/index.html SCRIPT DESIGN_JSON');
    process.exit(2);
  }
  try {
    const design = JSON.parse(readFileSync(designJson, 'utf8'));
    writeFileSync(output, withPolicy(withDesign(pageHtml(readFileSync(input, 'utf8'), script), design)));
  } catch (e) {
    console.error(`index-html: ${e.message}`);
    process.exit(1);
  }
}
