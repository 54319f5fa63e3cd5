// play.mjs: replay scripts played through the page's core, beside the replay tool's transcript of the same game.
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { loadCore } from './site.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

// The replay scripts of the checks, with the seeds each names (else 1, 7 and 12345).
export function checkScripts() {
  return ['tests/arch/scripts', 'tests/model/scripts'].flatMap((dir) =>
    readdirSync(join(root, dir))
      .filter((name) => name.endsWith('.txt'))
      .sort()
      .map((name) => {
        const path = join(root, dir, name);
        const seeds = /^# seeds: *(.*)$/m.exec(readFileSync(path, 'utf8'));
        return { name, path, seeds: seeds ? seeds[1].trim().split(/\s+/) : ['1', '7', '12345'] };
      }),
  );
}

// The reference replay tool, a command of words: the native tool, else the wasm one under node.
export function referenceTool() {
  const words = (process.env.BRELLWIN_REPLAY ?? '').split(/\s+/).filter(Boolean);
  if (words.length === 0) throw new Error('BRELLWIN_REPLAY names no replay tool to compare with');
  return words;
}

export function transcript(seed, scriptPath) {
  const [tool, ...args] = referenceTool();
  return execFileSync(tool, [...args, '--seed', String(seed), scriptPath], { encoding: 'utf8', maxBuffer: 1 << 30 });
}

// What one command's block of the transcript says the game did, in a Batch's shape.
function expectedBatch(lines) {
  const batch = { draws: [], clientSize: null, caption: null, timer: null, comment: null, showDialog: false, errors: [] };
  let ignored = false;
  for (const line of lines) {
    const [word, ...rest] = line.split(' ');
    const text = line.slice(word.length + 1);
    const n = rest.map(Number);
    switch (word) {
      case 'fill': batch.draws.push(n[0], n[1], n[2], n[3], parseInt(rest[4], 16)); break;
      case 'pixel': batch.draws.push(n[0], n[1], n[0] + 1, n[1] + 1, parseInt(rest[2], 16)); break;
      case 'caption': batch.caption = text; break;
      case 'comment': batch.comment = rest.length ? text : ''; break;
      case 'timer': batch.timer = rest[0] === 'on'; break;
      case 'clientsize': batch.clientSize = { width: n[0], height: n[1] }; break;
      case 'error': batch.errors.push(text); break;
      case 'dialog': if (rest[0] === 'show') batch.showDialog = true; break; // a close is the player's, not the game's
      case 'ignored': ignored = true; break;
      case 'state': case 'sheep': break; // a dump
      default: throw new Error(`a transcript line not understood: ${line}`);
    }
  }
  return { batch, ignored };
}

// One batch for several calls, as the transcript shows several ticks in one block.
function merge(batches) {
  const out = { draws: [], clientSize: null, caption: null, timer: null, comment: null, showDialog: false, errors: [] };
  for (const b of batches) {
    out.draws.push(...b.draws);
    for (const key of ['clientSize', 'caption', 'timer', 'comment']) if (b[key] !== null) out[key] = b[key];
    out.showDialog ||= b.showDialog;
    out.errors.push(...b.errors);
  }
  return out;
}

// Plays the transcript's commands, as the replay tool saw them, through a fresh
// core, calling back with each command, what the core gave, and what the
// transcript says. The window's own part follows the replay tool: a command
// reaches nothing while the dialog is open, a size before creation is the
// size the window is created with.
export async function playBeside(seed, text, check) {
  const core = await loadCore();
  const blocks = [];
  for (const line of text.split('\n')) {
    if (line.startsWith('> ')) blocks.push({ command: line.slice(2), lines: [] });
    else if (line !== '') blocks.at(-1).lines.push(line);
  }
  let size = [450, 350];
  let created = false;
  for (const { command, lines } of blocks) {
    const [verb, ...args] = command.split(' ');
    const n = args.map(Number);
    const expected = expectedBatch(lines);
    const disabled = core.dialogVisible;
    let batches = [];
    let skipped = false;
    switch (verb) {
      case 'client':
        size = n;
        if (created) batches = [core.resize(n[0], n[1])];
        break;
      case 'create':
        created = true;
        batches = [core.create(BigInt(seed), size[0], size[1])];
        // The window starts the timer before the creation handler: no line for it.
        expected.batch.timer ??= true;
        break;
      case 'tick':
        for (let k = 0; k < (args.length ? n[0] : 1); ++k) batches.push(core.tick());
        break;
      case 'ok':
        if (disabled) batches = [core.dialogClosed()];
        else skipped = true;
        break;
      case 'dump':
        break;
      default:
        if (disabled) {
          skipped = true;
          break;
        }
        switch (verb) {
          case 'mouse': batches = [core.pointer(n[0], n[1])]; break;
          case 'new': batches = [core.newGame()]; break;
          case 'speed': batches = [core.option('Speed', n[0])]; break;
          case 'sheep': batches = [core.option('Sheep', n[0])]; break;
          case 'time': batches = [core.option('Time', n[0])]; break;
          case 'about': batches = [core.about()]; break;
          default: throw new Error(`a command not understood: ${command}`);
        }
    }
    check({ command, skipped, ignored: expected.ignored, got: merge(batches), want: expected.batch });
  }
}
