// site.test.mjs: the built site holds the page's files, its modules as one script, the help with the page's policy, and icons true to their XPMs.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';

import { loadCore, site } from '../testkit/site.mjs';
import { ContentSecurityPolicy } from '../tools/policy.mjs';
import { statusWords } from '../page/status_words.js';
import { decodePng } from '../tools/png.mjs';

const web = join(dirname(fileURLToPath(import.meta.url)), '..');
const root = join(web, '..');
const read = (path) => readFileSync(path);

// ---- pictures

// A PNG of the site read back, held to what the site's PNGs may be: 8-bit
// RGBA, not interlaced, each row unfiltered (its CRCs and its end the
// decoder's own to check).
function decodeSitePng(bytes) {
  const png = decodePng(bytes);
  assert.deepEqual([png.depth, png.colourType, png.interlace], [8, 6, 0], 'depth 8, RGBA, no interlace');
  assert.deepEqual(png.filters, Array(png.height).fill(0), 'every row unfiltered');
  return png;
}

// The XPM's rows and colours as its text gives them: one character a pixel.
function xpmRows(path) {
  const strings = [...readFileSync(path, 'latin1').matchAll(/"([^"]*)"/g)].map((m) => m[1]);
  const [width, height, count] = strings[0].split(' ').map(Number);
  const colours = new Map(
    strings.slice(1, 1 + count).map((s) => {
      const value = s.slice(4);
      return [s[0], value === 'None' ? [0, 0, 0, 0] : [...Buffer.from(value.slice(1), 'hex'), 255]];
    }),
  );
  return { width, height, colours, rows: strings.slice(1 + count, 1 + count + height) };
}

const pictures = [
  ['icon-32.png', 'brellwin.xpm', 1],
  ['icon-192.png', 'brellwin.xpm', 6],
  ['icon-512.png', 'brellwin.xpm', 16],
  ['ok.png', 'ok.xpm', 1],
  ['ok-2x.png', 'ok.xpm', 2],
];

for (const [png, xpm, factor] of pictures) {
  test(`${png} is ${xpm} with each pixel a ${factor}x${factor} block, its ground transparent`, () => {
    const want = xpmRows(join(root, 'ui/resources', xpm));
    const got = decodeSitePng(read(join(site, png)));
    assert.equal(got.width, want.width * factor);
    assert.equal(got.height, want.height * factor);
    for (let y = 0; y < got.height; ++y)
      for (let x = 0; x < got.width; ++x) {
        const c = want.rows[Math.floor(y / factor)][Math.floor(x / factor)];
        assert.deepEqual(got.rgba(x, y), want.colours.get(c), `${png} (${x},${y}), "${c}"`);
      }
  });
}

test('pixels of the icon and the tick, read off the XPMs by eye', () => {
  const icon = decodeSitePng(read(join(site, 'icon-512.png')));
  const cases = [
    [0, 0, [0, 0, 0, 0]], // the transparent corner
    [9, 4, [0, 0, 0, 255]], // the outline's first dot
    [10, 13, [0, 0, 255, 255]], // a blue lash
    [9, 5, [128, 0, 0, 255]], // a dark red horn
    [14, 8, [192, 192, 192, 255]], // the silver face
  ];
  for (const [x, y, rgba] of cases) {
    for (const [dx, dy] of [
      [0, 0],
      [15, 15],
    ])
      assert.deepEqual(icon.rgba(x * 16 + dx, y * 16 + dy), rgba, `icon (${x},${y})`);
  }
  const tick = decodeSitePng(read(join(site, 'ok-2x.png')));
  assert.deepEqual(tick.rgba(12 * 2, 3 * 2 + 1), [0, 0xc0, 0, 255]);
  assert.deepEqual(tick.rgba(12 * 2, 2 * 2), [0, 0x40, 0, 255]);
});

test('a bad picture or factor gets a clear message and no file', async () => {
  const { parseXpm } = await import('../tools/xpm-png.mjs');
  const good = ['"2 1 2 1"', '"  c None"', '". c #00FF00"', '". "'];
  const cases = [
    ['no strings', 'static char *x[] = {};', /no XPM strings/],
    ['a header of words', ['"two 1 2 1"', ...good.slice(1)], /bad XPM header/],
    ['a colour by name', [good[0], good[1], '". c green"', good[3]], /neither None nor #RRGGBB/],
    ['a short row', [...good.slice(0, 3), '"."'], /row 0 is 1 characters, not 2/],
    ['a character with no colour', [...good.slice(0, 3), '".x"'], /row 0, column 1/],
    ['a row missing', good.slice(0, 3), /4 XPM strings wanted, 3 found/],
  ];
  for (const [what, lines, message] of cases) assert.throws(() => parseXpm(Array.isArray(lines) ? lines.join(',\n') : lines), message, what);
  assert.deepEqual([...parseXpm(good.join(',\n')).pixels], [0, 255, 0, 255, 0, 0, 0, 0]);
  const tool = join(web, 'tools/xpm-png.mjs');
  for (const factor of ['0', '65', '1.5', 'x']) {
    assert.throws(
      () => execFileSync(process.execPath, [tool, join(root, 'ui/resources/ok.xpm'), '/nonexistent/x.png', factor], { stdio: 'pipe' }),
      (e) => e.status === 2 && /usage: node xpm-png\.mjs/.test(e.stderr),
      `factor ${factor}`,
    );
  }
});

// ---- help

// The words a reader sees, whatever the tags round them.
const wordsOf = (html) =>
  html
    .replace(/<[^>]*>/g, ' ')
    .replace(/\s+/g, ' ')
    .trim();

test("help.html is brellwin.hlp as a page of the site: its words as they stand, the policy, style and script, its language, a main landmark, and ids for the desktop's anchors", async () => {
  const hlp = readFileSync(join(root, 'ui/brellwin.hlp'), 'utf8');
  const help = readFileSync(join(site, 'help.html'), 'utf8');
  const added = [
    `<meta http-equiv="Content-Security-Policy" content="${ContentSecurityPolicy}">`,
    '<meta name="viewport" content="width=device-width, initial-scale=1">',
    '<link rel="icon" type="image/png" sizes="32x32" href="icon-32.png">',
    '<link rel="stylesheet" href="help.css">',
    '<script type="module" src="help.js"></script>',
  ];
  const charset = '<meta charset="utf-8">';
  assert.ok(help.includes(`${charset}\n${added.join('\n')}\n`));
  // The desktop's words, and no others: both fronts say the same.
  assert.equal(wordsOf(help), wordsOf(hlp));
  assert.match(help, /<html lang="en">/);
  assert.match(help, /<body>\s*<main>[\s\S]*<\/main>\s*<\/body>/);
  // Each topic the desktop names by an anchor is the id of its heading, and
  // the page's contents links to each.
  const { helpTopics, contentsLines } = await import('../tools/help-html.mjs');
  const topics = helpTopics(hlp);
  assert.ok(topics.length > 0);
  for (const { id, title } of topics) assert.match(help, new RegExp(`<h2 id="${id}">${title}</h2>`));
  assert.doesNotMatch(help, /<a name=/);
  assert.deepEqual(
    [...help.matchAll(/<h2 id="([^"]+)">([^<]*)<\/h2>/g)].map(([, id, title]) => ({ id, title })),
    contentsLines(help),
  );
  // The topic Help/Index opens is there.
  const { helpTopic } = (await loadCore()).design;
  assert.match(help, new RegExp(`id="${helpTopic}"`), `help.html has the topic ${helpTopic}`);
});

// What a search engine reads of a page besides its words: one title, one
// description of a length it shows whole under the title, the language, the
// viewport, and links that say where they lead.
test('help.html has a title, a description for the line under it, its language, a viewport, and links that name their topics', () => {
  const help = readFileSync(join(site, 'help.html'), 'utf8');
  const one = (pattern, what) => {
    const found = [...help.matchAll(pattern)];
    assert.equal(found.length, 1, `help.html has one ${what}`);
    return found[0][1];
  };
  assert.equal(one(/<title>([^<]*)<\/title>/g, 'title'), 'Brellwin Help');
  const description = one(/<meta name="description" content="([^"]*)">/g, 'description');
  assert.ok(description.length >= 50 && description.length <= 160, `a description of ${description.length} characters`);
  assert.match(description, /Brellwin/);
  assert.equal(one(/<html lang="([^"]*)">/g, 'language'), 'en');
  one(/<meta name="(viewport)" content="width=device-width, initial-scale=1">/g, 'viewport');
  const links = [...help.matchAll(/<a\s([^>]*)>([^<]*)<\/a>/g)].map(([, attributes, text]) => ({ attributes, text }));
  assert.ok(links.length > 0);
  for (const { attributes, text } of links) {
    assert.match(attributes, /^href="#[^"]+"$/, `the link "${text}" leads to a topic`);
    assert.doesNotMatch(text, /^\s*(click here|here|more|read more|learn more|this|link|go|start)\s*$/i, `the link "${text}" says where it leads`);
  }
});

test('help-html.mjs refuses a help it cannot make a page of, and turns an anchor outside a heading into an id too', async () => {
  const { helpPage } = await import('../tools/help-html.mjs');
  const good = '<html><head><meta charset="utf-8"></head><body><h2>Contents</h2><ul><li><a href="#A">a</a></li></ul><p><a name="A">a</a></p></body></html>';
  assert.match(helpPage(good), /<p><span id="A">a<\/span><\/p>/);
  for (const [what, hlp, message] of [
    ['no charset', good.replace('<meta charset="utf-8">', ''), /no <meta charset/],
    ['no html', good.replace('<html>', '').replace('</html>', ''), /no <html>/],
    ['no body', good.replace('<body>', ''), /no <body>/],
    ['a topic left out of the contents', good.replace('<li><a href="#A">a</a></li>', ''), /the topic A \("a"\) has no line in the contents/],
  ])
    assert.throws(() => helpPage(hlp), message, what);
});

// ---- the rest of the site

// The page's own copies of facts of the game's design: they must be in the
// HTML (or the manifest) to show before any script has run, or when the game
// could not be loaded at all, and must be the table's.
test("index.html and the manifest say what the design says: the caption, the status item's first text and its words, the menu bar's name, the error box's caption, the name and the colour", async () => {
  const design = (await loadCore()).design;
  const page = readFileSync(join(site, 'index.html'), 'utf8');
  const only = (pattern, what) => {
    const found = [...page.matchAll(pattern)];
    assert.equal(found.length, 1, `index.html has one ${what}`);
    return found[0][1];
  };
  const colour = `#${[0, 8, 16].map((shift) => ((design.color >>> shift) & 0xff).toString(16).padStart(2, '0')).join('')}`;
  assert.equal(only(/<title>([^<]*)<\/title>/g, 'title'), design.caption);
  assert.equal(only(new RegExp(`<output id="${design.status.name}"[^>]*>([^<]*)</output>`, 'g'), `status item ${design.status.name}`), design.status.first);
  // Named as form.js names it after each tick.
  assert.equal(only(new RegExp(`<output id="${design.status.name}"[^>]* aria-label="([^"]*)"`, 'g'), 'status item label'), statusWords(design.status.first));
  assert.equal(only(/<ul [^>]*role="menubar"[^>]* aria-label="([^"]*)"/g, 'menu bar label'), design.applicationTitle);
  assert.equal(only(/<div id="ErrorCaption" class="caption">([^<]*)<\/div>/g, 'error box caption'), design.applicationTitle);
  assert.equal(only(/<meta name="theme-color" content="([^"]*)">/g, 'theme colour'), colour);
  const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
  assert.deepEqual([manifest.name, manifest.short_name], [design.applicationTitle, design.applicationTitle]);
  assert.deepEqual([manifest.theme_color, manifest.background_color], [colour, colour]);
});

// The page's modules, bundled into page.js; core.js stays on the site as it is,
// the game's door for node; the scripts that run on their own (the service
// worker, the help's, the sound's worklet) are minified.
const alone = ['sw.js', 'help.js', 'sound_worklet.js'];
const bundled = (name) => name.endsWith('.js') && ![...alone, 'core.js'].includes(name);
const minified = (name) => name.endsWith('.css') || alone.includes(name);

test("the page's modules reach the site as one script, index.html loads that alone and has the policy after its charset, and every other file of the page is there as it is or minified", () => {
  const page = join(web, 'page');
  const files = readdirSync(page);
  assert.ok(files.includes('main.js') && files.includes('core.js'));
  const html = readFileSync(join(site, 'index.html'), 'utf8');
  const meta = `<meta http-equiv="Content-Security-Policy" content="${ContentSecurityPolicy}">\n`;
  const charset = '<meta charset="utf-8">\n';
  assert.equal(html.indexOf(meta), html.indexOf(charset) + charset.length, 'the policy right after the charset');
  const scripts = [...html.matchAll(/<script\b([^>]*)>/g)].map((m) => m[1].trim());
  assert.deepEqual(scripts, ['type="module" src="page.js"']);
  assert.doesNotMatch(html, /modulepreload/);
  assert.match(html, /<link rel="preload" href="brellwin.wasm" as="fetch" type="application\/wasm" crossorigin>/);
  // What lies outside the scripts' lines is the page's own, but for the
  // status's text and the labels the build writes from the design.
  const source = readFileSync(join(page, 'index.html'), 'utf8');
  const outside = source.replace(/<!-- page scripts\b[\s\S]*<!-- end of page scripts -->\n/, '');
  assert.notEqual(outside, source, "the page's index.html marks its scripts' lines");
  const unwritten = (text) => text.replace(/ aria-label="[^"]*">/g, '>').replace(/(<output id="Score1"[^>]*>)[^<]*/, '$1');
  assert.equal(unwritten(html.replace(meta, '').replace('<script type="module" src="page.js"></script>\n', '')), unwritten(outside));
  assert.doesNotMatch(source, /<output id="Score1"[^>]*>[^<]/, "the status's text is the build's to write");
  // One script: it imports nothing, neither at its start nor later.
  const bundle = readFileSync(join(site, 'page.js'), 'utf8');
  assert.doesNotMatch(bundle, /\bimport\s*(?!\.meta\b)[("'{*\w]/, 'page.js imports another file');
  assert.doesNotMatch(bundle, /\/\/ |\n\s*\n/, 'page.js keeps its comments or blank lines');
  for (const name of files) {
    if (name === 'index.html') continue;
    if (bundled(name)) assert.equal(existsSync(join(site, name)), name === 'core.js', `${name} on the site`);
    else if (minified(name)) assert.ok(read(join(site, name)).length < read(join(page, name)).length, `${name} minified`);
    else assert.deepEqual(read(join(site, name)), read(join(page, name)), name);
  }
});

test("index-html.mjs refuses an index.html without its scripts' lines, or without one status item and one menu bar to write, and leaves no file", () => {
  const tool = join(web, 'tools', 'index-html.mjs');
  const dir = mkdtempSync(join(tmpdir(), 'page-html-'));
  try {
    const scripts = '<!-- page scripts -->\n<script type="module" src="main.js"></script>\n<!-- end of page scripts -->\n';
    const bar = '<ul id="MainMenu1" role="menubar"></ul>\n';
    const status = '<output id="Score1"></output>\n';
    writeFileSync(join(dir, 'design.json'), JSON.stringify({ status: { name: 'Score1', first: '0/0 T:120' }, applicationTitle: 'Brellwin' }));
    const run = (html) => {
      writeFileSync(join(dir, 'in.html'), `<meta charset="utf-8">\n${html}`);
      return spawnSync(process.execPath, [tool, join(dir, 'in.html'), join(dir, 'out.html'), 'page.js', join(dir, 'design.json')], { encoding: 'utf8' });
    };
    assert.equal(run(scripts + bar + status).status, 0);
    assert.match(
      readFileSync(join(dir, 'out.html'), 'utf8'),
      /<ul id="MainMenu1" role="menubar" aria-label="Brellwin"><\/ul>\n<output id="Score1" aria-label="Score 0, best 0, 120 seconds left">0\/0 T:120<\/output>/,
    );
    rmSync(join(dir, 'out.html'));
    for (const [what, html, message] of [
      ['no marks', '<head>\n<script type="module" src="main.js"></script>\n</head>\n' + bar + status, /^index-html: index.html has no "page scripts" lines/],
      [
        'the end before the start',
        '<!-- end of page scripts -->\n<!-- page scripts -->\n' + bar + status,
        /^index-html: index.html has no "page scripts" lines/,
      ],
      ['no status item', scripts + bar, /^index-html: index.html has 0 status item Score1 elements, not one/],
      ['two menu bars', scripts + bar + bar + status, /^index-html: index.html has 2 menu bar elements, not one/],
    ]) {
      const result = run(html);
      assert.equal(result.status, 1, what);
      assert.match(result.stderr, message, what);
      assert.equal(existsSync(join(dir, 'out.html')), false, what);
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test("the game's script is an ES module with no eval, and its wasm is wasm", () => {
  const script = readFileSync(join(site, 'brellwin.js'), 'utf8');
  assert.match(script, /export default createBrellwin/);
  assert.doesNotMatch(script, /new Function|\beval\(/);
  assert.deepEqual([...read(join(site, 'brellwin.wasm')).subarray(0, 4)], [0, 0x61, 0x73, 0x6d]);
});
