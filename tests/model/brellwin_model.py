#!/usr/bin/env python3
"""An independent model of Brellwin's game rules, used to check the game.

It is written from the written rules of the game and from docs/replay.md
alone, not from the game's code, and plays a replay script the way
brellwin-replay does, printing the same transcript:

    brellwin_model.py [--seed N] SCRIPT

Arithmetic follows the x87 extended format exactly: every value is an exact
binary fraction m x 2^e held in Python integers, and every add, subtract,
multiply and divide is rounded to a 64-bit significand, to nearest with
ties to even. Stored state items go through the 6-byte real conversion
(40 significant bits, the first dropped bit rounding away from zero).
The script is not checked beyond what playing it needs.
"""

import os
import sys

# Counts of rare cases met while playing, printed on standard error when
# BRELLWIN_MODEL_STATS is set (to see what a script reaches).
STATS = {}


def note(what):
    STATS[what] = STATS.get(what, 0) + 1


# ---------------------------------------------------------------------------
# Errors raised by handlers


class GameError(Exception):
    """A floating-point error raised inside an event handler."""


OVERFLOW = "Floating point overflow"
INVALID = "Invalid floating point operation"

# ---------------------------------------------------------------------------
# Extended arithmetic: a value is a pair (m, e) meaning m x 2^e, with m a
# signed integer of at most 64 significant bits after rounding.

ZERO = (0, 0)


def rnd64(m, e, sticky=False):
    """Round m x 2^e (plus a positive amount below one unit of m when
    sticky) to 64 significant bits, to nearest, ties to even."""
    if m == 0:
        return ZERO
    neg = m < 0
    a = -m if neg else m
    n = a.bit_length()
    if n > 64:
        sh = n - 64
        q = a >> sh
        r = a & ((1 << sh) - 1)
        half = 1 << (sh - 1)
        if r == half and not sticky:
            note("extended tie")
        if r > half or (r == half and (sticky or (q & 1))):
            q += 1
        a = q
        e += sh
    elif sticky:
        raise AssertionError("sticky bit without enough quotient bits")
    return (-a if neg else a, e)


def ext(n):
    """An integer as an extended value (exact)."""
    return (n, 0)


def add(x, y):
    m1, e1 = x
    m2, e2 = y
    if m1 == 0:
        return rnd64(m2, e2)
    if m2 == 0:
        return rnd64(m1, e1)
    if e1 >= e2:
        return rnd64((m1 << (e1 - e2)) + m2, e2)
    return rnd64(m1 + (m2 << (e2 - e1)), e1)


def neg(x):
    return (-x[0], x[1])


def sub(x, y):
    return add(x, neg(y))


def mul(x, y):
    return rnd64(x[0] * y[0], x[1] + y[1])


def div(x, y):
    m1, e1 = x
    m2, e2 = y
    if m2 == 0:
        raise GameError("Floating point division by zero")
    if m1 == 0:
        return ZERO
    negative = (m1 < 0) != (m2 < 0)
    a = abs(m1)
    b = abs(m2)
    k = max(0, 66 + b.bit_length() - a.bit_length())
    q, r = divmod(a << k, b)
    res = rnd64(q, e1 - e2 - k, r != 0)
    return neg(res) if negative else res


def absx(x):
    return (abs(x[0]), x[1])


def cmp(x, y):
    """-1, 0 or 1 as x is below, equal to or above y (exact)."""
    m1, e1 = x
    m2, e2 = y
    if e1 >= e2:
        d = (m1 << (e1 - e2)) - m2
    else:
        d = m1 - (m2 << (e2 - e1))
    return (d > 0) - (d < 0)


def is_zero(x):
    return x[0] == 0


# The extended value nearest to one tenth.
def _tenth():
    k = 200
    q, r = divmod(1 << k, 10)
    return rnd64(q, -k, r != 0)


TENTH = _tenth()

# ---------------------------------------------------------------------------
# The 6-byte real.


def store(x):
    """Convert an extended value to the 6-byte real, as a value (m, e)."""
    m, e = x
    if m == 0:
        return ZERO
    neg_ = m < 0
    a = -m if neg_ else m
    n = a.bit_length()
    # Top bit at 2^(n - 1 + e): below 2^-128 the result is zero.
    if n - 1 + e < -128:
        return ZERO
    if n > 40:
        sh = n - 40
        q = a >> sh
        if (a >> (sh - 1)) & 1:
            if a & ((1 << (sh - 1)) - 1) == 0:
                note("real48 tie")
            q += 1
        a = q
        e += sh
    if a.bit_length() - 1 + e >= 127:
        raise GameError(OVERFLOW)
    return (-a if neg_ else a, e)


def real48_hex(x):
    """The six bytes of a stored value, in memory order, as hex."""
    m, e = x
    if m == 0:
        return "000000000000"
    sign = 1 if m < 0 else 0
    a = abs(m)
    n = a.bit_length()
    top = n - 1 + e  # value = 1.f x 2^top
    mant = a << (40 - n) if n <= 40 else a >> (n - 40)
    frac = mant - (1 << 39)
    bs = [top + 129] + [(frac >> (8 * i)) & 0xFF for i in range(5)]
    bs[5] |= sign << 7
    assert 1 <= bs[0] <= 255
    return "".join("%02x" % b for b in bs)


def round_int(x):
    """Round to the nearest integer, ties to even, as a 32-bit integer."""
    m, e = x
    if e >= 0:
        v = m << e
    else:
        sh = -e
        a = abs(m)
        q = a >> sh
        r = a & ((1 << sh) - 1)
        half = 1 << (sh - 1)
        if r == half:
            note("round tie")
        if r > half or (r == half and (q & 1)):
            q += 1
        v = -q if m < 0 else q
    if v < -(1 << 31) or v > (1 << 31) - 1:
        raise GameError(INVALID)
    return v


def i16(v):
    """The low 16 bits of an integer, as a signed 16-bit integer."""
    if v < -0x8000 or v > 0x7FFF:
        note("16-bit wrap")
    v &= 0xFFFF
    return v - 0x10000 if v >= 0x8000 else v


# ---------------------------------------------------------------------------
# The random source: std::mt19937_64.

MASK64 = (1 << 64) - 1


class MT19937_64:
    N = 312
    M = 156
    A = 0xB5026F5AA96619E9
    UPPER = 0xFFFFFFFF80000000
    LOWER = 0x7FFFFFFF

    def __init__(self, seed):
        mt = [0] * self.N
        mt[0] = seed & MASK64
        for i in range(1, self.N):
            mt[i] = (6364136223846793005 * (mt[i - 1] ^ (mt[i - 1] >> 62)) + i) & MASK64
        self.mt = mt
        self.idx = self.N

    def _twist(self):
        mt = self.mt
        n, mm = self.N, self.M
        for i in range(n):
            y = (mt[i] & self.UPPER) | (mt[(i + 1) % n] & self.LOWER)
            v = mt[(i + mm) % n] ^ (y >> 1)
            if y & 1:
                v ^= self.A
            mt[i] = v
        self.idx = 0

    def next(self):
        if self.idx >= self.N:
            self._twist()
        y = self.mt[self.idx]
        self.idx += 1
        y ^= (y >> 29) & 0x5555555555555555
        y ^= (y << 17) & 0x71D67FFFEDA60000
        y ^= (y << 37) & 0xFFF7EEE000000000
        y ^= y >> 43
        return y & MASK64


def mt_self_check():
    g = MT19937_64(5489)
    for _ in range(9999):
        g.next()
    return g.next() == 9981545732273789042


# ---------------------------------------------------------------------------
# The game.

GREEN = "00008000"
WHITE = "00ffffff"
YELLOW = "0000ffff"
RED = "000000ff"

TWO = ext(2)
ONE = ext(1)


class Sheep:
    __slots__ = ("X", "Y", "VX", "VY", "AbsVX", "AbsVY", "PX", "PY", "Box")

    def __init__(self):
        self.X = self.Y = self.VX = self.VY = self.AbsVX = self.AbsVY = ZERO
        self.PX = self.PY = 0
        self.Box = (0, 0, 0, 0)


class Game:
    def __init__(self, seed, out):
        self.seed = seed
        self.out = out
        self.gen = None
        self.flock = [None] + [Sheep() for _ in range(100)]
        self.SheepCount = 0
        self.TicksLeft = 0
        self.TickLimit = 0
        self.MouseX = 0
        self.MouseY = 0
        self.FieldWidth = 0
        self.FieldHeight = 0
        self.CentreX = 0
        self.CentreY = 0
        self.FieldRect = (0, 0, 0, 0)
        self.SpeedSetting = 0
        self.Score = ZERO
        self.BestScore = ZERO
        self.ScoreNorm = ZERO
        self.MaxSpeed = ZERO
        self.ScaleX = ZERO
        self.ScaleY = ZERO
        # The window.
        self.client_w = 450
        self.client_h = 350
        self.created = False
        self.timer = False
        self.dialog = None  # None, "about" or "end"
        self.end_pending = False

    # -- platform ---------------------------------------------------------
    def emit(self, line):
        self.out.append(line)

    def fill(self, rect, colour):
        self.emit("fill %d %d %d %d %s" % (rect[0], rect[1], rect[2], rect[3], colour))

    # -- random -----------------------------------------------------------
    def random_n(self, n):
        excess = (1 << 64) % n
        u = self.gen.next()
        while excess != 0 and u >= (1 << 64) - excess:
            u = self.gen.next()
        return u % n

    def random_real(self):
        return rnd64(self.gen.next(), -64)

    # -- handlers ---------------------------------------------------------
    def set_max_speed(self):
        # (FieldWidth + FieldHeight) x SpeedSetting / 8000, all in extended.
        s = add(ext(self.FieldWidth), ext(self.FieldHeight))
        s = mul(s, ext(self.SpeedSetting))
        self.MaxSpeed = store(div(s, ext(8000)))

    def form_create(self):
        self.gen = MT19937_64(self.seed)
        self.SheepCount = 30
        self.SpeedSetting = 5
        self.TickLimit = 2299
        self.ScoreNorm = store(ext(78))
        self.form_resize()
        self.new_game()

    def new_game(self):
        self.BestScore = ZERO
        self.TicksLeft = self.TickLimit
        for i in range(1, 101):
            s = self.flock[i]
            s.X = store(ext(self.random_n(self.FieldWidth - 40) + 20))
            s.Y = store(ext(self.random_n(self.FieldHeight - 40) + 20))
            s.PX = i16(round_int(s.X))
            s.PY = i16(round_int(s.Y))
            s.VX = store(mul(sub(mul(self.random_real(), TWO), ONE), self.MaxSpeed))
            s.VY = store(mul(sub(mul(self.random_real(), TWO), ONE), self.MaxSpeed))
            s.AbsVX = absx(s.VX)
            s.AbsVY = absx(s.VY)
        self.fill(self.FieldRect, GREEN)

    def form_resize(self):
        if self.client_w < 200:
            self.client_w = 200
            self.emit("clientsize %d %d" % (self.client_w, self.client_h))
        if self.client_h < 200:
            self.client_h = 200
            self.emit("clientsize %d %d" % (self.client_w, self.client_h))
        w, h = self.client_w, self.client_h
        if self.FieldWidth > 0:
            self.ScaleX = store(div(ext(w), ext(self.FieldWidth)))
        if self.FieldHeight > 0:
            self.ScaleY = store(div(ext(h), ext(self.FieldHeight)))
        self.FieldWidth = w
        self.FieldHeight = h
        self.CentreX = w // 2 - 1
        self.CentreY = h // 2 - 1
        self.FieldRect = (0, 0, w, h)
        self.fill(self.FieldRect, GREEN)
        lo = ext(20)
        for i in range(1, self.SheepCount + 1):
            s = self.flock[i]
            s.X = store(mul(s.X, self.ScaleX))
            s.Y = store(mul(s.Y, self.ScaleY))
            hi = ext(self.FieldWidth - 24)
            if cmp(s.X, lo) < 0:
                s.X = store(lo)
            elif cmp(s.X, hi) > 0:
                s.X = store(hi)
            hi = ext(self.FieldHeight - 24)
            if cmp(s.Y, lo) < 0:
                s.Y = store(lo)
            elif cmp(s.Y, hi) > 0:
                s.Y = store(hi)
            s.PX = i16(round_int(s.X))
            s.PY = i16(round_int(s.Y))
            s.VX = store(mul(s.VX, self.ScaleX))
            s.VY = store(mul(s.VY, self.ScaleY))
            s.AbsVX = store(mul(s.AbsVX, self.ScaleX))
            s.AbsVY = store(mul(s.AbsVY, self.ScaleY))
            colour = WHITE if i % 2 == 1 else YELLOW
            s.Box = (s.PX, s.PY, i16(s.PX + 4), i16(s.PY + 4))
            self.fill(s.Box, colour)
        self.set_max_speed()

    def flock_step(self):
        mx = ext(self.MouseX)
        my = ext(self.MouseY)
        push = mul(self.MaxSpeed, ext(110))
        for i in range(1, self.SheepCount + 1):
            s = self.flock[i]
            s.X = store(add(s.X, s.VX))
            s.Y = store(add(s.Y, s.VY))
            s.PX = i16(round_int(s.X))
            s.PY = i16(round_int(s.Y))
            dx = sub(s.X, mx)
            dy = sub(s.Y, my)
            g = store(div(push, add(add(mul(dx, dx), mul(dy, dy)), TENTH)))
            d = store(add(absx(dx), absx(dy)))
            if is_zero(d):
                note("sheep on the pointer")
            else:
                s.VX = store(add(s.VX, div(mul(dx, g), d)))
                s.VY = store(add(s.VY, div(mul(dy, g), d)))
            s.AbsVX = absx(s.VX)
            s.AbsVY = absx(s.VY)
            if cmp(s.AbsVX, self.MaxSpeed) > 0:
                s.VX = store(mul(self.MaxSpeed, div(s.VX, s.AbsVX)))
            if cmp(s.AbsVY, self.MaxSpeed) > 0:
                s.VY = store(mul(self.MaxSpeed, div(s.VY, s.AbsVY)))
            if s.PX < 20:
                s.VX = s.AbsVX
            elif s.PX > self.FieldWidth - 24:
                s.VX = neg(s.AbsVX)
            if s.PY < 20:
                s.VY = s.AbsVY
            elif s.PY > self.FieldHeight - 24:
                s.VY = neg(s.AbsVY)

    def dist_terms(self, s):
        a = absx(sub(div(ext(s.PX), ext(self.CentreX)), ONE))
        b = absx(sub(div(ext(s.PY), ext(self.CentreY)), ONE))
        return a, b

    def tick(self):
        self.flock_step()
        self.emit("pixel %d %d %s" % (self.CentreX, self.CentreY, WHITE))
        s = self.flock[1]
        self.fill(s.Box, GREEN)
        s.Box = (s.PX, s.PY, i16(s.PX + 4), i16(s.PY + 4))
        self.fill(s.Box, WHITE if self.TicksLeft >= 399 else RED)
        a, b = self.dist_terms(s)
        self.Score = store(mul(add(a, b), ext(10)))
        for i in range(2, self.SheepCount + 1):
            s = self.flock[i]
            self.fill(s.Box, GREEN)
            s.Box = (s.PX, s.PY, i16(s.PX + 4), i16(s.PY + 4))
            self.fill(s.Box, WHITE if i % 2 == 1 else YELLOW)
            a, b = self.dist_terms(s)
            self.Score = store(add(add(self.Score, a), b))
        self.Score = store(sub(ext(100), mul(div(self.Score, self.ScoreNorm), ext(300))))
        if cmp(self.Score, self.BestScore) > 0:
            self.BestScore = self.Score
        self.TicksLeft = i16(self.TicksLeft - 1)
        tl = self.TicksLeft
        secs = tl // 19 if tl >= 0 else -((-tl) // 19)
        self.emit("caption %d/%d T:%d" % (round_int(self.Score), round_int(self.BestScore), secs))
        if self.TicksLeft == 0:
            self.timer = False
            self.emit("timer off")
            self.emit("comment Your score is %d" % round_int(self.BestScore))
            self.end_pending = True
            if self.dialog is None:
                self.dialog = "end"
                self.emit("dialog show")
            # With the About box already open the game waits for its OK.

    def finish_game(self):
        self.end_pending = False
        self.emit("comment")
        self.new_game()
        self.timer = True
        self.emit("timer on")

    def speed_click(self, tag):
        self.SpeedSetting = i16(tag)
        self.set_max_speed()

    def sheep_click(self, tag):
        self.SheepCount = tag & 0xFF
        self.ScoreNorm = store(add(mul(ext(self.SheepCount), TWO), ext(18)))
        self.new_game()

    def time_click(self, tag):
        self.TickLimit = i16(tag)

    # -- dump -------------------------------------------------------------
    def dump(self):
        fr = self.FieldRect
        self.emit(
            "state SheepCount=%d TicksLeft=%d TickLimit=%d MouseX=%d MouseY=%d "
            "FieldWidth=%d FieldHeight=%d CentreX=%d CentreY=%d FieldRect=%d,%d,%d,%d "
            "SpeedSetting=%d Score=%s BestScore=%s ScoreNorm=%s MaxSpeed=%s "
            "ScaleX=%s ScaleY=%s"
            % (
                self.SheepCount,
                self.TicksLeft,
                self.TickLimit,
                self.MouseX,
                self.MouseY,
                self.FieldWidth,
                self.FieldHeight,
                self.CentreX,
                self.CentreY,
                fr[0],
                fr[1],
                fr[2],
                fr[3],
                self.SpeedSetting,
                real48_hex(self.Score),
                real48_hex(self.BestScore),
                real48_hex(self.ScoreNorm),
                real48_hex(self.MaxSpeed),
                real48_hex(self.ScaleX),
                real48_hex(self.ScaleY),
            )
        )
        for i in range(1, 101):
            s = self.flock[i]
            self.emit(
                "sheep %d X=%s Y=%s VX=%s VY=%s AbsVX=%s AbsVY=%s PX=%d PY=%d "
                "Box=%d,%d,%d,%d"
                % (
                    i,
                    real48_hex(s.X),
                    real48_hex(s.Y),
                    real48_hex(s.VX),
                    real48_hex(s.VY),
                    real48_hex(s.AbsVX),
                    real48_hex(s.AbsVY),
                    s.PX,
                    s.PY,
                    s.Box[0],
                    s.Box[1],
                    s.Box[2],
                    s.Box[3],
                )
            )

    # -- events -----------------------------------------------------------
    def handler(self, fn, *args):
        """Run a handler; an error shows its message box and ends it."""
        try:
            fn(*args)
        except GameError as err:
            self.emit("error %s\u3002" % err)

    def command(self, words):
        self.emit("> " + " ".join(words))
        cmd = words[0]
        args = [int(w) for w in words[1:]]
        if cmd == "client":
            self.client_w, self.client_h = args
            if self.created:
                self.handler(self.form_resize)
        elif cmd == "create":
            self.created = True
            self.timer = True
            self.handler(self.form_create)
        elif cmd == "tick":
            n = args[0] if args else 1
            for _ in range(n):
                if self.timer:
                    self.handler(self.tick)
        elif cmd == "dump":
            self.dump()
        elif cmd == "ok":
            if self.dialog is None:
                self.emit("ignored " + " ".join(words))
            else:
                self.dialog = None
                self.emit("dialog close")
                if self.end_pending:
                    self.handler(self.finish_game)
        elif self.dialog is not None:
            self.emit("ignored " + " ".join(words))
        elif cmd == "mouse":
            self.MouseX, self.MouseY = args
        elif cmd == "new":
            self.handler(self.new_game)
        elif cmd == "speed":
            self.handler(self.speed_click, args[0])
        elif cmd == "sheep":
            self.handler(self.sheep_click, args[0])
        elif cmd == "time":
            self.handler(self.time_click, args[0])
        elif cmd == "about":
            self.dialog = "about"
            self.emit("dialog show")
        else:
            raise SystemExit("brellwin_model.py: unknown command %r" % cmd)


def main(argv):
    seed = 1
    path = None
    i = 0
    while i < len(argv):
        a = argv[i]
        if a == "--seed":
            seed = int(argv[i + 1])
            i += 2
            continue
        if a.startswith("--seed="):
            seed = int(a[len("--seed=") :])
        elif a == "--self-check":
            ok = mt_self_check()
            print("mt19937_64 check", "ok" if ok else "FAILED")
            return 0 if ok else 1
        else:
            path = a
        i += 1
    if path is None or path == "-":
        text = sys.stdin.read()
    else:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    out = []
    game = Game(seed, out)
    w = sys.stdout.write
    for line in text.split("\n"):
        words = line.replace("\r", "").split()
        if not words or words[0].startswith("#"):
            continue
        game.command(words)
        if len(out) > 4096:
            w("\n".join(out) + "\n")
            out.clear()
    if out:
        w("\n".join(out) + "\n")
    if os.environ.get("BRELLWIN_MODEL_STATS"):
        for k in sorted(STATS):
            sys.stderr.write("%s: %d\n" % (k, STATS[k]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
