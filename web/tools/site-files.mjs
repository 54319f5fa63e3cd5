// site-files.mjs: the service worker's files.js, made at build time: the site's files and a cache named after their contents.
//
//   node site-files.mjs files.js FILE...      (FILE: every other file the build puts on the site)
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';
import { fileURLToPath } from 'node:url';

// A name for the cache of these files that changes with any byte of any of
// them, and with their names: a new build of the site gets a cache of its
// own, and the worker of the old one lets it go.
export function cacheName(files) {
  const hash = createHash('sha256');
  for (const { name, bytes } of [...files].sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0))) {
    hash.update(`${name}\0${bytes.length}\0`);
    hash.update(bytes);
  }
  return `brellwin-${hash.digest('hex').slice(0, 16)}`;
}

// files: { name, bytes } for each file of the site but files.js itself.
// The worker keeps them all, files.js and the site's address besides; the
// worker's own script is the browser's to keep.
export function filesScript(files) {
  const names = ['./', ...files.map((f) => f.name).filter((name) => name !== 'sw.js'), 'files.js'].sort();
  return (
    '// files.js: made at build time by site-files.mjs: the files of this build of the site, and the name of their cache.\n' +
    `self.siteFiles = ${JSON.stringify(names, null, 2)};\n` +
    `self.siteCache = ${JSON.stringify(cacheName(files))};\n`
  );
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [output, ...inputs] = process.argv.slice(2);
  if (!output || inputs.length === 0) {
    console.error('usage: node site-files.mjs files.js FILE...');
    process.exit(2);
  }
  const names = inputs.map((path) => basename(path));
  const twice = names.find((name, i) => names.indexOf(name) !== i);
  if (twice || names.includes(basename(output))) {
    console.error(`site-files: ${twice ?? basename(output)} is named twice: the site has one file of each name`);
    process.exit(2);
  }
  try {
    writeFileSync(output, filesScript(inputs.map((path) => ({ name: basename(path), bytes: readFileSync(path) }))));
  } catch (e) {
    console.error(`site-files: ${e.message}`);
    process.exit(1);
  }
}
