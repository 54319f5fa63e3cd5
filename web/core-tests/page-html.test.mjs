// page-html.test.mjs: the built page and help carry the policy in their HTML, and hold no inline script, style or handler.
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
