#!/usr/bin/env python3
"""Play random replay scripts through brellwin-replay and through the model
of the rules, and require identical transcripts.

    random_scripts.py REPLAY MODEL [COUNT [FIRST]]

Script k (FIRST <= k < FIRST + COUNT) is drawn from Python's random module
seeded with k, so a failing script is reproduced from its number; it is
written to random-K.txt in the working directory when it fails.
"""

import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import compare  # noqa: E402


def size(rng):
    r = rng.random()
    if r < 0.15:
        return rng.randint(0, 199)
    if r < 0.25:
        return rng.choice([200, 201, 32767, 32766, 16384])
    return rng.randint(200, 1200)


def coordinate(rng, extent):
    r = rng.random()
    if r < 0.1:
        return rng.choice([-32768, 32767, -1, 0])
    if r < 0.2:
        return rng.randint(-500, min(extent + 500, 32767))
    return rng.randint(0, extent)


def make_script(k):
    rng = random.Random(k)
    lines = []
    w, h = 450, 350
    if rng.random() < 0.5:
        w, h = size(rng), size(rng)
        lines.append("client %d %d" % (w, h))
    lines.append("create")
    w, h = max(w, 200), max(h, 200)
    if rng.random() < 0.7:
        lines.append("time 1159")
        lines.append("new")
    budget = rng.randint(300, 2600)
    while budget > 0:
        r = rng.random()
        if r < 0.45:
            lines.append("mouse %d %d" % (coordinate(rng, w), coordinate(rng, h)))
        elif r < 0.75:
            n = rng.choice([1, 1, 2, 5, 20, 60, 200])
            budget -= n
            lines.append("tick %d" % n)
        elif r < 0.8:
            w, h = size(rng), size(rng)
            lines.append("client %d %d" % (w, h))
            w, h = max(w, 200), max(h, 200)
        elif r < 0.84:
            lines.append("speed %d" % rng.choice([4, 7, 10, 15]))
        elif r < 0.87:
            lines.append("sheep %d" % rng.choice([20, 30, 50, 100]))
        elif r < 0.9:
            lines.append("time %d" % rng.choice([1159, 1159, 2299, 3439, 5719]))
        elif r < 0.93:
            lines.append("about")
        elif r < 0.97:
            lines.append("ok")
        elif r < 0.98:
            lines.append("new")
        else:
            lines.append("dump")
    lines.append("dump")
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    replay, model = argv[:2]
    count = int(argv[2]) if len(argv) > 2 else 20
    first = int(argv[3]) if len(argv) > 3 else 1
    failed = 0
    for k in range(first, first + count):
        path = "random-%d.txt" % k
        with open(path, "w", encoding="utf-8") as f:
            f.write(make_script(k))
        seed = str(k * 7919 % 100003)
        rc = compare.main([replay, model, path, seed])
        if rc != 0:
            print("random script %d failed (kept in %s)" % (k, os.path.abspath(path)))
            failed += 1
        else:
            os.remove(path)
    print("%d of %d random scripts differ" % (failed, count))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
