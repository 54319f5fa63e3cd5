// sink.js: a sound server of the tests' own: PulseAudio with one null sink at the synthesizer's rate, which the browsers play into and a recorder takes from its monitor, in a folder of its own that it leaves behind it.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pollUntil } from '../../testkit/poll.js';
import { findProgram } from '../../testkit/driver/programs.js';

const Rate = 48000;
const SinkName = 'brellwin';

// The programs it needs, or why they are not there: a skip reason.
export function sinkMissing() {
  try {
    findProgram('BRELLWIN_PULSEAUDIO', ['pulseaudio'], 'pulseaudio');
    findProgram('BRELLWIN_PAREC', ['parec'], 'pulseaudio-utils');
    findProgram('BRELLWIN_PACTL', ['pactl'], 'pulseaudio-utils');
    findProgram('BRELLWIN_PACAT', ['pacat'], 'pulseaudio-utils');
    return false;
  } catch (e) {
    return e.message;
  }
}

// Starts the server and resolves once it answers; the browsers launched
// after this play into it (PULSE_SERVER is set for this process and what it
// starts). The server plays and mixes at the synthesizer's rate, so that a
// browser that opens its output at the server's rate resamples nothing.
//   sink.record() -> { started(), soFar(), stop() }: started() resolves once
//   frames come in; soFar() and stop() give an Int16Array of the frames
//   recorded, left and right
//   sink.stop(), sink.pid
export async function startSink() {
  const home = mkdtempSync(join(tmpdir(), 'brellwin-sound-'));
  mkdirSync(join(home, '.config', 'pulse'), { recursive: true });
  writeFileSync(join(home, '.config', 'pulse', 'daemon.conf'), `default-sample-rate = ${Rate}\n`);
  const socket = join(home, 'native');
  const env = { ...process.env, HOME: home, XDG_RUNTIME_DIR: home, PULSE_SERVER: `unix:${socket}` };
  const server = spawn(
    findProgram('BRELLWIN_PULSEAUDIO', ['pulseaudio'], 'pulseaudio'),
    [
      '-n',
      '--daemonize=no',
      '--exit-idle-time=-1',
      '--use-pid-file=no',
      '--disable-shm=yes',
      '--log-target=stderr',
      `--load=module-null-sink sink_name=${SinkName} rate=${Rate} channels=2 format=s16le`,
      `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`,
    ],
    { env, stdio: ['ignore', 'ignore', 'pipe'] },
  );
  let said = '';
  server.stderr.on('data', (d) => (said += d));
  let silence = null;
  let stopped = false;
  const stop = () => {
    if (stopped) return;
    stopped = true;
    silence?.kill();
    server.kill();
    rmSync(home, { recursive: true, force: true });
  };
  process.on('exit', stop);
  const answers = () => {
    if (server.exitCode !== null) throw new Error(`pulseaudio ended (${server.exitCode}): ${said.trim()}`);
    return spawnSync(findProgram('BRELLWIN_PACTL', ['pactl'], 'pulseaudio-utils'), ['info'], { env }).status === 0;
  };
  try {
    await pollUntil(answers, { every: 50, what: 'the sound server' });
  } catch (e) {
    stop();
    throw e;
  }
  // Silence played all along keeps the sink running, so that its monitor
  // gives every frame from the moment a recording starts; added to the
  // browser's frames, it changes none of them.
  silence = spawn(
    findProgram('BRELLWIN_PACAT', ['pacat'], 'pulseaudio-utils'),
    [`--device=${SinkName}`, '--playback', '--format=s16le', `--rate=${Rate}`, '--channels=2', '--raw', '/dev/zero'],
    { env, stdio: 'ignore' },
  );
  process.env.PULSE_SERVER = env.PULSE_SERVER;
  let recordings = 0;
  return {
    // The server's process, whose CPU a benchmark may read.
    pid: server.pid,
    // Everything the sink plays from now on, until stop().
    record() {
      const file = join(home, `recording-${++recordings}.raw`);
      const recorder = spawn(
        findProgram('BRELLWIN_PAREC', ['parec'], 'pulseaudio-utils'),
        [`--device=${SinkName}.monitor`, '--format=s16le', `--rate=${Rate}`, '--channels=2', '--raw', '--latency-msec=20', file],
        { env, stdio: ['ignore', 'ignore', 'pipe'] },
      );
      let complaint = '';
      recorder.stderr.on('data', (d) => (complaint += d));
      const ended = new Promise((resolve) => recorder.once('exit', resolve));
      let heard = null;
      const read = () => {
        const bytes = readFileSync(file);
        return new Int16Array(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + (bytes.length & ~3)));
      };
      return {
        // What it has written down so far.
        soFar: read,
        started: () => pollUntil(() => existsSync(file) && read().length > 0, { every: 20, what: 'the recording' }),
        // Stopped again, it gives what it gave.
        async stop() {
          if (heard) return heard;
          recorder.kill('SIGINT');
          await ended;
          try {
            heard = read();
          } catch (e) {
            throw new Error(`parec recorded nothing: ${complaint.trim() || e.message}`, { cause: e });
          }
          return heard;
        },
      };
    },
    stop,
  };
}
