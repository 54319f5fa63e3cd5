// site.test.mjs: the built site holds the page's files, its modules as one script, the help with the page's policy, and icons true to their XPMs.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';
import zlib from 'node:zlib';

import { loadCore, site } from '../testkit/site.mjs';
import { ContentSecurityPolicy } from '../tools/policy.mjs';

const web = join(dirname(fileURLToPath(import.meta.url)), '..');
const root = join(web, '..');
const read = (path) => readFileSync(path);

// ---- pictures

// A PNG read back as RGBA rows; only what the site's PNGs may use: 8-bit RGBA, no interlace.
function decodePng(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], 'PNG signature');
  let at = 8;
  let header = null;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (typeof zlib.crc32 === 'function') assert.equal(bytes.readUInt32BE(at + 8 + length), zlib.crc32(bytes.subarray(at + 4, at + 8 + length)), `${type} CRC`);
    if (type === 'IHDR') header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), rest: [...body.subarray(8)] };
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
    if (type === 'IEND') break;
  }
  assert.equal(at, bytes.length, 'nothing after IEND');
  assert.deepEqual(header.rest, [8, 6, 0, 0, 0], 'depth 8, RGBA, no interlace');
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = header.width * 4;
  assert.equal(raw.length, (stride + 1) * header.height);
  const pixels = Buffer.alloc(stride * header.height);
  for (let y = 0; y < header.height; ++y) {
    assert.equal(raw[y * (stride + 1)], 0, `row ${y} unfiltered`);
    raw.copy(pixels, y * stride, y * (stride + 1) + 1, (y + 1) * (stride + 1));
  }
  return { width: header.width, height: header.height, pixel: (x, y) => [...pixels.subarray((y * header.width + x) * 4, (y * header.width + x + 1) * 4)] };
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
    const got = decodePng(read(join(site, png)));
    assert.equal(got.width, want.width * factor);
    assert.equal(got.height, want.height * factor);
    for (let y = 0; y < got.height; ++y)
      for (let x = 0; x < got.width; ++x) {
        const c = want.rows[Math.floor(y / factor)][Math.floor(x / factor)];
        assert.deepEqual(got.pixel(x, y), want.colours.get(c), `${png} (${x},${y}), "${c}"`);
      }
  });
}

test('pixels of the icon and the tick, read off the XPMs by eye', () => {
  const icon = decodePng(read(join(site, 'icon-512.png')));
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
      assert.deepEqual(icon.pixel(x * 16 + dx, y * 16 + dy), rgba, `icon (${x},${y})`);
  }
  const tick = decodePng(read(join(site, 'ok-2x.png')));
  assert.deepEqual(tick.pixel(12 * 2, 3 * 2 + 1), [0, 0xc0, 0, 255]);
  assert.deepEqual(tick.pixel(12 * 2, 2 * 2), [0, 0x40, 0, 255]);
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

test("help.html is brellwin.hlp as a page of the site: its words and then the notes for the browser, the window in the page and low vision among them, the policy, style and script, its language, a main landmark, and ids for the desktop's anchors", async () => {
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
  // The desktop's words as they stand, then the notes for the browser.
  const { WebNotesSection } = await import('../tools/help-html.mjs');
  assert.equal(wordsOf(help), wordsOf(hlp + WebNotesSection));
  assert.match(
    help,
    /<h2 id="InABrowser">In a browser<\/h2>\n<p>A double click on the size grip, or Enter on it, makes the window fill the page[^<]*hidden[^<]*<\/p>\n<p>The browser's zoom [^<]*5\.14:1 and 4\.78:1[^<]*1\.28:1\.<\/p>\n<\/main>/,
  );
  assert.match(help, /<html lang="en">/);
  assert.match(help, /<body>\s*<main>[\s\S]*<\/main>\s*<\/body>/);
  // Each topic the desktop names by an anchor is the id of its heading.
  const named = [...hlp.matchAll(/<a name="([^"]+)">([^<]*)<\/a>/g)].map((m) => m.slice(1));
  assert.deepEqual(
    named.map(([id]) => id),
    ['HID_N0001', 'HID_N0002', 'HID_N0003'],
  );
  for (const [id, text] of named) assert.match(help, new RegExp(`<h2 id="${id}">${text}</h2>`));
  assert.doesNotMatch(help, /<a name=/);
  // The topic Help/Index opens is there.
  const { helpTopic } = (await loadCore()).design;
  assert.match(help, new RegExp(`id="${helpTopic}"`), `help.html has the topic ${helpTopic}`);
});

test('help-html.mjs refuses a help it cannot make a page of, and turns an anchor outside a heading into an id too', async () => {
  const { helpPage } = await import('../tools/help-html.mjs');
  const good = '<html><head><meta charset="utf-8"></head><body><p><a name="A">a</a></p></body></html>';
  assert.match(helpPage(good), /<p><span id="A">a<\/span><\/p>/);
  for (const [what, hlp, message] of [
    ['no charset', good.replace('<meta charset="utf-8">', ''), /no <meta charset/],
    ['no html', good.replace('<html>', '').replace('</html>', ''), /no <html>/],
    ['no body', good.replace('<body>', ''), /no <body>/],
  ])
    assert.throws(() => helpPage(hlp), message, what);
});

// ---- the rest of the site

// The page's own copies of facts of the game's design: they must be in the
// HTML (or the manifest) to show before any script has run, or when the game
// could not be loaded at all, and must be the table's.
test("index.html and the manifest say what the design says: the caption, the status item's first text, the error box's caption, the name and the colour", async () => {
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
  // What lies outside the scripts' lines is the page's own.
  const source = readFileSync(join(page, 'index.html'), 'utf8');
  const outside = source.replace(/<!-- page scripts\b[\s\S]*<!-- end of page scripts -->\n/, '');
  assert.notEqual(outside, source, "the page's index.html marks its scripts' lines");
  assert.equal(html.replace(meta, '').replace('<script type="module" src="page.js"></script>\n', ''), outside);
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

test("index-html.mjs refuses an index.html without its scripts' lines, and leaves no file", () => {
  const tool = join(web, 'tools', 'index-html.mjs');
  const dir = mkdtempSync(join(tmpdir(), 'page-html-'));
  try {
    for (const [what, html] of [
      ['no marks', '<head>\n<script type="module" src="main.js"></script>\n</head>\n'],
      ['the end before the start', '<!-- end of page scripts -->\n<!-- page scripts -->\n'],
    ]) {
      writeFileSync(join(dir, 'in.html'), html);
      const run = spawnSync(process.execPath, [tool, join(dir, 'in.html'), join(dir, 'out.html'), 'page.js'], { encoding: 'utf8' });
      assert.equal(run.status, 1, what);
      assert.match(run.stderr, /^index-html: index.html has no "page scripts" lines/, what);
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
