// index-html.mjs: the site's index.html, made from the page's own: the page's security policy written in, and its scripts, module by module, replaced by the one script the build bundles them into.
//
//   node index-html.mjs page/index.html site/index.html SCRIPT
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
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

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [input, output, script] = process.argv.slice(2);
  if (!input || !output || !script) {
    console.error('usage: node index-html.mjs page/index.html site/index.html SCRIPT');
    process.exit(2);
  }
  try {
    writeFileSync(output, withPolicy(pageHtml(readFileSync(input, 'utf8'), script)));
  } catch (e) {
    console.error(`index-html: ${e.message}`);
    process.exit(1);
  }
}
