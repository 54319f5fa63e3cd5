// play.mjs: replay scripts played through the page's core, beside the replay tool's transcript of the same game.
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

import { commands } from '../testkit/replay.mjs';
import { loadCore, root } from '../testkit/site.mjs';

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

// What one command's events say the game did, in a Batch's shape.
function expectedBatch(events) {
  const batch = { draws: [], clientSize: null, caption: null, timer: null, comment: null, showDialog: false, errors: [] };
  let ignored = false;
  for (const e of events) {
    switch (e.kind) {
      case 'fill':
        batch.draws.push(e.left, e.top, e.right, e.bottom, e.colour);
        break;
      case 'caption':
        batch.caption = e.text;
        break;
      case 'comment':
        batch.comment = e.text;
        break;
      case 'timer':
        batch.timer = e.on;
        break;
      case 'clientsize':
        batch.clientSize = { width: e.width, height: e.height };
        break;
      case 'error':
        batch.errors.push(e.text);
        break;
      case 'dialog':
        if (e.shown) batch.showDialog = true;
        break; // a close is the player's, not the game's
      case 'ignored':
        ignored = true;
        break;
      default:
        break; // a dump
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

// The option group a replay script's verb chooses in, by its submenu's name.
const groupOfVerb = { speed: 'Speed1', sheep: 'Sheep1', time: 'Timer2' };

// Plays the transcript's commands, as the replay tool saw them, through a fresh
// core, calling back with each command, what the core gave, and what the
// transcript says. The window's own part follows the replay tool: a command
// reaches nothing while the dialog is open, a size before creation is the
// size the window is created with. The dialog is open from a batch that
// showed it until the OK given here.
export async function playBeside(seed, text, check) {
  const core = await loadCore();
  const groups = core.design.options.groups;
  let size = [core.design.clientWidth, core.design.clientHeight];
  let created = false;
  let dialogOpen = false;
  for (const { command, events } of commands(text)) {
    const [verb, ...args] = command.split(' ');
    const n = args.map(Number);
    const expected = expectedBatch(events);
    const disabled = dialogOpen;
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
        if (disabled) {
          batches = [core.dialogClosed()];
          dialogOpen = false;
        } else skipped = true;
        break;
      case 'dump':
        break;
      default:
        if (disabled) {
          skipped = true;
          break;
        }
        switch (verb) {
          case 'mouse':
            batches = [core.pointer(n[0], n[1])];
            break;
          case 'new':
            batches = [core.newGame()];
            break;
          case 'speed':
          case 'sheep':
          case 'time':
            batches = [
              core.option(
                groups.findIndex((g) => g.name === groupOfVerb[verb]),
                n[0],
              ),
            ];
            break;
          case 'about':
            batches = [core.about()];
            break;
          default:
            throw new Error(`a command not understood: ${command}`);
        }
    }
    const got = merge(batches);
    dialogOpen ||= got.showDialog;
    check({ command, skipped, ignored: expected.ignored, got, want: expected.batch });
  }
}
