// index-html.mjs: the site's index.html: the page's own, with the page's security policy written in.
//
//   node index-html.mjs page/index.html site/index.html
import { readFileSync, writeFileSync } from 'node:fs';
import { withPolicy } from './policy.mjs';

const args = process.argv.slice(2);
if (args.length !== 2) {
  console.error('usage: node index-html.mjs page/index.html site/index.html');
  process.exit(2);
}
try {
  writeFileSync(args[1], withPolicy(readFileSync(args[0], 'utf8')));
} catch (e) {
  console.error(`index-html: ${args[0]}: ${e.message}`);
  process.exit(1);
}
