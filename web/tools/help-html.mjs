// help-html.mjs: the page's help.html, made from the desktop's brellwin.hlp with the page's security policy added.
//
//   node help-html.mjs [--css help.css] brellwin.hlp help.html
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { ContentSecurityPolicy } from './policy.mjs';

// The help with the policy, a phone's viewport, the game's icon (else the
// browser asks for a favicon.ico the site has not got) and the stylesheet
// (if any) after its charset. Throws when the help has no charset to put them after.
export function helpPage(hlp, css) {
  const charset = /<meta charset="utf-8">/i.exec(hlp);
  if (!charset) throw new Error('no <meta charset="utf-8"> in the help to put the policy after');
  const added = [
    `<meta http-equiv="Content-Security-Policy" content="${ContentSecurityPolicy}">`,
    '<meta name="viewport" content="width=device-width, initial-scale=1">',
    '<link rel="icon" type="image/png" sizes="32x32" href="icon-32.png">',
    ...(css ? [`<link rel="stylesheet" href="${css}">`] : []),
  ];
  const at = charset.index + charset[0].length;
  return hlp.slice(0, at) + '\n' + added.join('\n') + '\n' + hlp.slice(at);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  let css = null;
  if (args[0] === '--css') {
    css = args[1];
    args.splice(0, 2);
  }
  if (args.length !== 2) {
    console.error('usage: node help-html.mjs [--css help.css] brellwin.hlp help.html');
    process.exit(2);
  }
  try {
    writeFileSync(args[1], helpPage(readFileSync(args[0], 'utf8'), css));
  } catch (e) {
    console.error(`help-html: ${args[0]}: ${e.message}`);
    process.exit(1);
  }
}
