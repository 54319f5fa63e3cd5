// xvfb.js: a display of its own under Xvfb, so that a browser's windows neither need nor touch the desktop's.
import { spawn } from 'node:child_process';
import { findProgram } from './programs.js';

// How long Xvfb may take to give its display on a busy machine.
const StartTimeout = 30000;

// The display's number is Xvfb's to choose, written to the pipe it is
// given: { display: ':N', stop() }.
export function startDisplay({ screen = '3200x2400x24' } = {}) {
  const xvfb = findProgram('BRELLWIN_XVFB', ['Xvfb'], 'xvfb');
  const server = spawn(xvfb, ['-displayfd', '3', '-screen', '0', screen, '-nolisten', 'tcp'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let said = '';
  server.stderr.on('data', (d) => (said += d));
  return new Promise((resolve, reject) => {
    let number = '';
    const late = setTimeout(() => {
      server.kill();
      reject(new Error(`Xvfb gave no display within ${StartTimeout} ms: ${said.trim()}`));
    }, StartTimeout);
    server.stdio[3].on('data', (d) => {
      number += d;
      if (!number.includes('\n')) return;
      clearTimeout(late);
      resolve({ display: `:${number.trim()}`, stop: () => server.kill() });
    });
    server.once('exit', (code) => {
      clearTimeout(late);
      reject(new Error(`Xvfb ended (${code}) before it gave a display: ${said.trim()}`));
    });
  });
}
