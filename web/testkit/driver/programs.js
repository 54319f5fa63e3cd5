// programs.js: the browsers and drivers the tests run, found on PATH or named by a setting.
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';

// The first of names that is a program on PATH; the setting, where it is
// set, wins. Throws, saying what to install, where there is none.
export function findProgram(setting, names, pkg) {
  if (process.env[setting]) return process.env[setting];
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of names) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error(`No ${names[0]} found: install Debian's ${pkg} package or set ${setting}`);
}

// A browser's own sandbox will not start as root.
export const asRoot = process.getuid?.() === 0;
