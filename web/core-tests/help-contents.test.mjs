// help-contents.test.mjs: the help's one source, ui/brellwin.hlp, lists every topic in its contents, line for topic, so that the desktop's help and the page's have no topic a reader cannot find; and help-html.mjs names what is wrong when it does not.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';

import { contentsFaults, contentsLines, helpPage, helpTopics } from '../tools/help-html.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const hlp = readFileSync(join(root, 'ui/brellwin.hlp'), 'utf8');

test('every topic of brellwin.hlp has its line in the contents, in the order of the topics and by its title, and every line leads to a topic', () => {
  const topics = helpTopics(hlp);
  assert.ok(topics.length > 0, 'the help has topics');
  assert.deepEqual(contentsLines(hlp), topics);
  assert.deepEqual(contentsFaults(hlp), []);
  // Help/Index opens the first.
  assert.deepEqual(topics[0], { id: 'HID_N0001', title: 'How to play' });
  // No topic is named twice.
  assert.equal(new Set(topics.map((t) => t.id)).size, topics.length);
});

// A help of two topics, as the source writes them, and a third added.
const contents = (lines) => `<h2>Contents</h2>\n<ul>\n${lines.map(([id, title]) => `<li><a href="#${id}">${title}</a></li>`).join('\n')}\n</ul>`;
const topic = (id, title) => `<h2><a name="${id}">${title}</a></h2>\n<p>Words.</p>`;
const help = (lines, ...topics) =>
  `<html><head><meta charset="utf-8"></head><body>\n<h1>Brellwin</h1>\n${contents(lines)}\n${topics.join('\n')}\n</body></html>`;
const one = ['HID_N0001', 'How to play'];
const two = ['HID_N0002', 'The menus'];
const three = ['HID_N0008', 'Playing by ear'];

test('a topic left out of the contents, a line to no topic, a line by another title and lines out of order are each named, and the page is not made', () => {
  assert.deepEqual(contentsFaults(help([one, two], topic(...one), topic(...two))), []);
  for (const [what, source, faults] of [
    [
      'a topic added without its line',
      help([one, two], topic(...one), topic(...two), topic(...three)),
      ['the topic HID_N0008 ("Playing by ear") has no line in the contents'],
    ],
    ['a line whose topic is gone', help([one, two], topic(...one)), ['the contents line "The menus" links to #HID_N0002, which is no topic']],
    [
      'a line by another title',
      help([one, ['HID_N0002', 'Menus']], topic(...one), topic(...two)),
      ['the contents line "Menus" names the topic HID_N0002, whose title is "The menus"'],
    ],
    [
      'lines out of order',
      help([two, one], topic(...one), topic(...two)),
      ['the contents lists HID_N0002, HID_N0001, where the topics stand as HID_N0001, HID_N0002'],
    ],
    ['no contents at all', help([], topic(...one)).replace('<h2>Contents</h2>', ''), ['the topic HID_N0001 ("How to play") has no line in the contents']],
  ]) {
    assert.deepEqual(contentsFaults(source), faults, what);
    assert.throws(() => helpPage(source), { message: faults.join('; ') }, what);
  }
});
