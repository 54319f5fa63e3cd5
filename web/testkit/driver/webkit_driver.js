// webkit_driver.js: WebKitWebDriver, the process that drives WebKitGTK's MiniBrowser: started on a display, listening where the system put it, and a browser opened through it.
import { spawn } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, readlinkSync } from 'node:fs';
import { Builder } from 'selenium-webdriver';
import { pollUntil } from '../poll.js';
import { findProgram } from './programs.js';

export function miniBrowser() {
  if (process.env.BRELLWIN_MINIBROWSER) return process.env.BRELLWIN_MINIBROWSER;
  const libs = [
    '/usr/lib',
    ...readdirSync('/usr/lib')
      .filter((d) => d.endsWith('-linux-gnu'))
      .map((d) => `/usr/lib/${d}`),
  ];
  for (const lib of libs) {
    for (const version of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
      if (existsSync(`${lib}/${version}/MiniBrowser`)) return `${lib}/${version}/MiniBrowser`;
    }
  }
  throw new Error("No WebKitGTK MiniBrowser found: install Debian's webkit2gtk-driver package or set BRELLWIN_MINIBROWSER");
}

// The port a process listens on, from the system's own tables: its
// sockets' inodes among the TCP sockets that listen. null until it does.
function listeningPort(pid) {
  const inodes = new Set();
  for (const fd of readdirSync(`/proc/${pid}/fd`)) {
    let target = '';
    try {
      target = readlinkSync(`/proc/${pid}/fd/${fd}`);
    } catch {
      // closed while the list was read
    }
    const socket = /^socket:\[(\d+)\]$/.exec(target);
    if (socket) inodes.add(socket[1]);
  }
  for (const table of ['/proc/net/tcp', '/proc/net/tcp6']) {
    for (const line of readFileSync(table, 'utf8').split('\n').slice(1)) {
      // sl local_address rem_address st ... inode: the state 0A is LISTEN.
      const fields = line.trim().split(/\s+/);
      if (fields[3] === '0A' && inodes.has(fields[9])) return parseInt(fields[1].split(':')[1], 16);
    }
  }
  return null;
}

// How long the driver and its browser may take to come up on a busy machine.
const StartTimeout = 60000;

// A WebKitWebDriver of its own on the display given, at GDK_SCALE ratio:
// its url and process. It is given port 0, which the system fills with a
// free one as it binds, and the port is read back from the process, so that
// no other job can take it in between.
export async function startDriver(display, ratio) {
  const program = findProgram('BRELLWIN_WEBKITWEBDRIVER', ['WebKitWebDriver'], 'webkit2gtk-driver');
  const env = { ...process.env, DISPLAY: display, GDK_SCALE: String(ratio), GDK_BACKEND: 'x11' };
  const driver = spawn(program, ['--port=0'], { env, stdio: 'ignore' });
  let port = null;
  const listening = async () => {
    if (driver.exitCode !== null) throw new Error(`WebKitWebDriver ended (${driver.exitCode}) before it listened`);
    port ??= listeningPort(driver.pid);
    return port !== null && (await fetch(`http://127.0.0.1:${port}/status`).catch(() => null))?.ok;
  };
  try {
    await pollUntil(listening, { timeout: StartTimeout, every: 50, what: `WebKitWebDriver (process ${driver.pid}) listening` });
  } catch (e) {
    driver.kill();
    throw e;
  }
  return { url: `http://127.0.0.1:${port}`, process: driver };
}

// MiniBrowser opened by its own driver on the display given: the selenium
// driver and the driver process, which stop() ends.
export async function openMiniBrowser({ display, ratio = 1 }) {
  const { url, process: driverProcess } = await startDriver(display, ratio);
  let driver;
  try {
    driver = await new Builder()
      .usingServer(url)
      .withCapabilities({ browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary: miniBrowser(), args: ['--automation'] } })
      .build();
    // A test moves the page's clock on by a whole game in one script.
    await driver.manage().setTimeouts({ script: 300000 });
  } catch (e) {
    driverProcess.kill();
    throw e;
  }
  return {
    driver,
    process: driverProcess,
    async stop() {
      try {
        await driver.quit();
      } finally {
        driverProcess.kill();
      }
    },
  };
}
