// page-html.test.mjs: the built page and help carry the policy in their HTML, and hold no inline script, style or handler; the page asks for every script it starts with at once.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';
import { site } from '../testkit/site.mjs';
import { ContentSecurityPolicy as Policy } from '../tools/policy.mjs';

test('the page and the help carry the policy, and their HTML holds no inline script, style or handler', async () => {
  for (const name of ['index.html', 'help.html']) {
    const html = await readFile(join(site, name), 'utf8');
    const policies = [...html.matchAll(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/g)].map((m) => m[1]);
    assert.deepEqual(policies, [Policy], name);
    assert.doesNotMatch(html, /\sstyle=/i, `${name}: a style attribute`);
    assert.doesNotMatch(html, /<style/i, `${name}: a style element`);
    assert.doesNotMatch(html, /\son[a-z]+=/i, `${name}: an inline handler`);
    for (const m of html.matchAll(/<script([^>]*)>([\s\S]*?)<\/script>/gi)) {
      assert.match(m[1], /\ssrc="[^":]+"/, `${name}: a script from a file of the site`);
      assert.equal(m[2].trim(), '', `${name}: an inline script`);
    }
  }
});

// The scripts a module asks for as it runs: what it imports, and the
// modules it imports by name as it goes (import('./x.js')).
function importsOf(source) {
  const named = /\bimport\s*\(\s*['"]([^'"]+)['"]\s*\)|\b(?:import|export)\s*(?:[\w$*{}\s,]+?\s*from\s*)?['"]([^'"]+)['"]/g;
  return [...source.matchAll(named)].map((m) => m[1] ?? m[2]);
}

test('every script the page starts with is asked for from the page itself, none only once another has come', async () => {
  const html = await readFile(join(site, 'index.html'), 'utf8');
  const attribute = (tag, name) => new RegExp(`\\s${name}="([^"]*)"`).exec(tag)?.[1];
  const tags = [...html.matchAll(/<(script|link)\b[^>]*>/g)].map((m) => m[0]);
  const entries = tags.filter((t) => t.startsWith('<script')).map((t) => attribute(t, 'src'));
  const asked = new Set([...entries, ...tags.filter((t) => attribute(t, 'rel') === 'modulepreload').map((t) => attribute(t, 'href'))]);
  const page = new URL('http://site/');
  const seen = new Set();
  const waiting = [];
  for (const queue = entries.map((e) => new URL(e, page)); queue.length > 0;) {
    const url = queue.pop();
    if (seen.has(url.href)) continue;
    seen.add(url.href);
    const name = url.pathname.slice(1);
    for (const specifier of importsOf(await readFile(join(site, name), 'utf8'))) {
      const next = new URL(specifier, url);
      if (next.origin !== page.origin) continue;
      if (!asked.has(next.pathname.slice(1))) waiting.push(`${next.pathname.slice(1)}, imported by ${name}`);
      queue.push(next);
    }
  }
  assert.ok(seen.size >= 1);
  assert.deepEqual(waiting, [], 'neither preloaded nor a script of the page');
});
