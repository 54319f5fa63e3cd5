// replay.mjs: the replay tool the tests compare with, and its transcript read back into the game's events.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { site } from './site.mjs';

// BRELLWIN_REPLAY names the tool: a native brellwin-replay, or a
// brellwin-replay.js for node; otherwise the one built beside the site.
// The command as words.
export function replayTool() {
  const tool = process.env.BRELLWIN_REPLAY || join(site, '../tools/brellwin-replay.js');
  if (!existsSync(tool)) throw new Error(`No replay tool at ${tool}: build the site or set BRELLWIN_REPLAY`);
  return tool.endsWith('.js') ? [process.execPath, tool] : [tool];
}

// The transcript of a script with this seed: script is the script's text,
// or { path } of a script file.
export function transcript(script, seed) {
  const [file, ...args] = replayTool();
  const fromFile = typeof script === 'object';
  return execFileSync(file, [...args, '--seed', String(seed), ...(fromFile ? [script.path] : [])], {
    input: fromFile ? '' : script,
    encoding: 'utf8',
    maxBuffer: 1 << 30,
  });
}

// One line of a transcript as what the game did to its window:
//   { kind: 'fill', left, top, right, bottom, colour }  (a pixel is a 1 by 1 fill)
//   { kind: 'caption' | 'comment' | 'error', text }
//   { kind: 'timer', on }   { kind: 'clientsize', width, height }
//   { kind: 'dialog', shown }   { kind: 'ignored' }   { kind: 'dump' }
export function event(line) {
  const [word, ...rest] = line.split(' ');
  const n = rest.map(Number);
  const text = line.slice(word.length + 1);
  switch (word) {
    case 'fill':
      return { kind: 'fill', left: n[0], top: n[1], right: n[2], bottom: n[3], colour: parseInt(rest[4], 16) };
    case 'pixel':
      return { kind: 'fill', left: n[0], top: n[1], right: n[0] + 1, bottom: n[1] + 1, colour: parseInt(rest[2], 16) };
    case 'caption':
      return { kind: 'caption', text };
    case 'comment':
      return { kind: 'comment', text: rest.length ? text : '' };
    case 'error':
      return { kind: 'error', text };
    case 'timer':
      return { kind: 'timer', on: rest[0] === 'on' };
    case 'clientsize':
      return { kind: 'clientsize', width: n[0], height: n[1] };
    case 'dialog':
      return { kind: 'dialog', shown: rest[0] === 'show' };
    case 'ignored':
      return { kind: 'ignored' };
    case 'state':
    case 'sheep':
      return { kind: 'dump' };
    default:
      throw new Error(`a transcript line not understood: ${line}`);
  }
}

// A transcript as its commands, each with the events it made, in order:
// [{ command: 'tick 2', events: [...] }, ...].
export function commands(text) {
  const out = [];
  for (const line of text.split('\n')) {
    if (line.startsWith('> ')) out.push({ command: line.slice(2), events: [] });
    else if (line !== '') out.at(-1).events.push(event(line));
  }
  return out;
}
