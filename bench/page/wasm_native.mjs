// wasm_native.mjs: the wasm tick beside the native integer build's, by bench/wasm-vs-native, where the native benchmark is built.
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';

export function wasmAgainstNative({ root, site, rounds }) {
  const native = join(root, 'build/bench/brellwin_bench');
  if (!existsSync(native)) {
    console.log(`the wasm tick against the native: not measured: no ${native} (cmake --build build --target brellwin_bench)`);
    return;
  }
  const run = spawnSync(join(root, 'bench/wasm-vs-native'), ['--rounds', String(rounds), '--native', native, '--site', site], { encoding: 'utf8' });
  process.stdout.write(run.status === 0 ? run.stdout : `the wasm tick against the native: bench/wasm-vs-native failed: ${run.stderr}`);
}
