#!/usr/bin/env python3
"""Play one replay script through brellwin-replay and through the model of
the rules, and require the two transcripts to be identical, line for line.

    compare.py REPLAY MODEL SCRIPT [SEED...]

Each seed is played in turn; without seeds on the command line they are
taken from a line "# seeds: N ..." of the script, else 1, 7 and 12345. On a difference the first differing
line is printed with its number, and the exit status is 1.
"""

import subprocess
import sys


def run(cmd):
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return p.returncode, p.stdout, p.stderr.decode(errors="replace")


def seeds_of(script):
    with open(script, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words[:2] == ["#", "seeds:"]:
                return words[2:]
    return ["1", "7", "12345"]


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    replay, model, script = argv[:3]
    seeds = argv[3:] or seeds_of(script)
    failed = False
    for seed in seeds:
        rc_g, out_g, err_g = run([replay, "--seed", seed, script])
        rc_m, out_m, err_m = run([sys.executable, model, "--seed", seed, script])
        if rc_g != 0 or rc_m != 0:
            print("seed %s: exit status game %d, model %d" % (seed, rc_g, rc_m))
            sys.stdout.write(err_g + err_m)
            failed = True
            continue
        game = out_g.split(b"\n")
        mod = out_m.split(b"\n")
        if len(game) < 3:
            print("seed %s: the game printed almost nothing" % seed)
            failed = True
            continue
        if out_g == out_m:
            print("seed %s: %d lines identical" % (seed, len(game) - 1))
            continue
        failed = True
        n = min(len(game), len(mod))
        i = next((k for k in range(n) if game[k] != mod[k]), n)
        # The last command before the difference, for context.
        cmd = next((game[k] for k in range(min(i, len(game) - 1), -1, -1) if game[k].startswith(b"> ")), b"")
        print("seed %s: transcripts differ at line %d (after %r)" % (seed, i + 1, cmd.decode()))
        print("  game : %r" % (game[i].decode() if i < len(game) else "<end>"))
        print("  model: %r" % (mod[i].decode() if i < len(mod) else "<end>"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
