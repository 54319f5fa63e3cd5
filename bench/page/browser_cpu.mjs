// browser_cpu.mjs: the CPU time used so far by every process of the browsers this program launched, read from /proc (Linux): by the scheduler's own count in ns where the kernel keeps it (schedstat), else in clock ticks.
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';

// Clock ticks a second, the unit of /proc's times.
const ticksPerSecond = (() => {
  try {
    return Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' })) || 100;
  } catch {
    return 100;
  }
})();

// Each process's parent and CPU time in ms: its threads, living and ended
// (utime, stime), and its children it has waited for (cutime, cstime), so
// that a helper process that comes and goes within a measurement counts.
function processes() {
  const found = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch {
      continue; // it ended while the list was read
    }
    // The command name, in brackets, may hold spaces: the fields follow its last bracket.
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const ticks = Number(fields[11]) + Number(fields[12]) + Number(fields[13]) + Number(fields[14]);
    found.set(Number(name), { parent: Number(fields[1]), ms: (ticks * 1000) / ticksPerSecond });
  }
  return found;
}

// The processes this one has started and not yet seen end, by id.
export function children() {
  return [...processes()].filter(([, p]) => p.parent === process.pid).map(([pid]) => pid);
}

// The CPU time in ms of a process and every process below it (a browser,
// its renderers, GPU and utility processes), by process id. Chromium's crash
// handlers leave the tree, but they sleep.
export function browserCpu(root) {
  const all = processes();
  const below = new Map();
  if (all.has(root)) below.set(root, all.get(root).ms);
  let grew = true;
  while (grew) {
    grew = false;
    for (const [pid, p] of all) {
      if (!below.has(pid) && below.has(p.parent)) {
        below.set(pid, p.ms);
        grew = true;
      }
    }
  }
  return below;
}

// The CPU time in ms of one thread so far (a process's main thread has the
// process's own id), or null once it has ended.
export function threadCpu(pid, tid = pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/task/${tid}/stat`, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return ((Number(fields[11]) + Number(fields[12])) * 1000) / ticksPerSecond;
  } catch {
    return null;
  }
}

// A process's command line, its words joined by spaces ('' once it has ended).
export function commandLine(pid) {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').join(' ');
  } catch {
    return '';
  }
}

// The CPU time used between two readings. A process that started in
// between counts from nothing; one that ended in between has all its time in
// its parent's, from which what it had used before is taken off.
export function cpuBetween(before, after) {
  let ms = 0;
  for (const [pid, used] of after) ms += used - (before.get(pid) ?? 0);
  for (const [pid, used] of before) if (!after.has(pid)) ms -= used;
  return ms;
}

// The scheduler's CPU time of one thread so far, in ms to the nanosecond
// (the first field of schedstat), or null where the kernel keeps none or the
// thread has ended. /proc's utime and stime step by 10 ms, some 10% over a
// window of a few seconds.
export function threadSchedMs(pid, tid = pid) {
  try {
    return Number(readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0]) / 1e6;
  } catch {
    return null;
  }
}

// Whether this system has schedstat at all.
export const hasSchedstat = threadSchedMs(process.pid) !== null;

// The scheduler's CPU time in ms of each living thread of these processes,
// by "pid/tid", with the thread's name. A thread that ends between two
// readings takes what it used since the first along with it: the browsers'
// threads live as long as their process, once it has started.
export function threadsSchedMs(pids) {
  const found = new Map();
  for (const pid of pids) {
    let tids;
    try {
      tids = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;
    }
    for (const tid of tids) {
      const ms = threadSchedMs(pid, tid);
      if (ms !== null) found.set(`${pid}/${tid}`, { ms, name: threadName(pid, tid) });
    }
  }
  return found;
}

// A thread's name ('' once it has ended).
function threadName(pid, tid) {
  try {
    return readFileSync(`/proc/${pid}/task/${tid}/comm`, 'utf8').trim();
  } catch {
    return '';
  }
}

// The machine's load averages over 1, 5 and 15 minutes, as /proc says them.
export function loadAverage() {
  try {
    return readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
  } catch {
    return 'unknown';
  }
}
