# session.py: a desktop of its own for a screen reader: an X display, a session bus, the
# accessibility bus, a window manager, a speech server that writes down what it is asked to
# say, Orca over them, and, where asked, a sound server with a sink that plays to nothing. Nothing
# of the machine's own desktop is used or touched.
import contextlib
import os
import queue
import re
import selectors
import shutil
import signal
import subprocess
import tempfile
import threading
import time


class Failure(Exception):
    pass


# How long each kind of wait may take: set by what a machine whose every core is busy with
# another job needs (scripts/busy), some three times the longest seen there. A passing run
# waits no longer than the thing waited for takes.
SPOKEN = 20  # Orca's answer to a key, or to a change it is to speak of
QUIET = 30  # a pause in the speech, before a key is pressed
STARTED = 60  # a program or a browser up, its window in the accessibility tree
COMMAND = 30  # a command of the desktop's own (xdotool, xprop, dbus-launch), or of the page's host
TURN = 900  # another walk's Orca of this user, which must end before this walk's can start


def shown(value):
    text = repr(value)
    return text if len(text) <= 300 else text[:300] + "..."


def wait_until(what, condition, timeout, every=0.05, seen=None):
    """Calls condition until it returns something true, and returns that; after timeout
    seconds raises Failure naming what, and what was seen last: seen() where given, else the
    last value condition returned."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            last = seen() if seen else shown(value)
            raise Failure(f"timed out after {timeout:g} s waiting for {what}; last seen: {last}")
        time.sleep(every)


def other_orcas():
    """The processes of the Orcas this user runs."""
    return subprocess.run(
        ["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True
    ).stdout.split()


def need(program):
    path = shutil.which(program)
    if path is None:
        raise Failure(f"{program} is not installed (scripts/packages-speech.txt lists its package)")
    return path


class Lines:
    """The lines a process writes to a pipe, read on a thread of their own, so that a wait
    for the next one has a deadline that fires."""

    def __init__(self, pipe, what):
        self.what = what
        self.last = None
        self._lines = queue.Queue()
        threading.Thread(target=self._read, args=(pipe,), daemon=True).start()

    def _read(self, pipe):
        for line in pipe:
            self._lines.put(line)
        self._lines.put(None)

    def next(self, timeout, why):
        """The next line; Failure, naming why it was wanted and the line before it, if none
        comes within timeout seconds or the pipe has closed."""
        try:
            line = self._lines.get(timeout=timeout)
        except queue.Empty:
            raise Failure(
                f"{self.what} said nothing for {timeout:g} s, asked for {why}; " f"it said last: {shown(self.last)}"
            ) from None
        if line is None:
            raise Failure(f"{self.what} ended, asked for {why}; it said last: {shown(self.last)}")
        self.last = line
        return line


def read_number(fd, timeout, what):
    """A line read from a file descriptor, as Xvfb's -displayfd writes its display's number."""
    number = b""
    end = time.monotonic() + timeout
    with selectors.DefaultSelector() as sel:
        sel.register(fd, selectors.EVENT_READ)
        while not number.endswith(b"\n"):
            if not sel.select(max(end - time.monotonic(), 0)):
                raise Failure(f"{what} gave no display within {timeout:g} s; it gave {number!r}")
            chunk = os.read(fd, 16)
            if not chunk:
                raise Failure(f"{what} ended before it gave a display; it gave {number!r}")
            number += chunk
    return number.decode().strip()


SPEECHD_CONF = """\
AudioOutputMethod "alsa"
DefaultModule log
AddModule "log" "sd_generic" "log.conf"
LogLevel 2
LogDir "{logs}"
DefaultVolume 100
SymbolsPreproc "char"
SymbolsPreprocFile "symbols.dic"
"""

# Each utterance on a line of its own, after the time it was said.
SAY = """\
#!/bin/sh
printf '%s\\t%s\\n' "$(date +%s.%N)" "$(printf '%s' "$1" | tr '\\n' ' ')" >> "{log}"
"""

LOG_CONF = """\
GenericExecuteSynth "{say} \\'$DATA\\'"
AddVoice "en" "male1" "log"
DefaultVoice "log"
GenericLanguage "en" "english" "utf-8"
"""

# Orca as a player sets it up, but without reading a page out whole as it loads: a busy
# machine tells Orca of the help's new tab before it has it in front, and Orca then reads the
# game's page out, taking its place there, where the walk reads the help line by line.
ORCA_SETTINGS = """\
{
    "general": {},
    "keybindings": {},
    "pronunciations": {},
    "profiles": {
        "default": {
            "profile": ["Default", "default"],
            "speechServerFactory": "orca.speechdispatcherfactory",
            "speechServerInfo": ["Default Synthesizer", "default"],
            "enableSpeech": true,
            "enableTutorialMessages": false,
            "enableKeyEcho": true,
            "enableEchoByWord": false,
            "presentTimeSeconds": false,
            "sayAllOnLoad": false,
            "firstStart": false
        }
    },
    "startingProfile": ["Default", "default"]
}
"""


def said(lines):
    return " | ".join(lines) or "nothing"


class Speech:
    """What the speech server was asked to say, read from its log as it grows."""

    def __init__(self, path):
        self.path = path
        self.mark = self.first_mark = 0

    def lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except FileNotFoundError:
            return []
        return [line.split("\t", 1)[-1] for line in text.splitlines()]

    def since_mark(self, before=0):
        """What was said since the mark, and the before utterances ahead of it."""
        return self.lines()[max(self.mark - before, 0) :]

    def set_mark(self):
        """What is said from now on is what the next waits read."""
        self.mark = self.first_mark = len(self.lines())

    def wait_for(self, *patterns, timeout=SPOKEN):
        """Waits until each pattern (a regular expression, case ignored) has been said, in
        order, in what was said since the mark; returns those utterances, and moves the mark
        past the last. Orca echoes the keys pressed, so the patterns name what follows them."""
        found = []

        def heard():
            # One pattern may follow another within an utterance.
            said = self.since_mark()
            starts, text = [], ""
            for u in said:
                starts.append(len(text))
                text += u + "\n"
            at = 0
            found.clear()
            for pattern in patterns:
                match = re.compile(pattern, re.IGNORECASE | re.MULTILINE).search(text, at)
                if match is None:
                    return None
                at = match.end()
                which = max(i for i, start in enumerate(starts) if start <= match.start())
                found.append(said[which])
            return 1 + max(i for i, start in enumerate(starts) if start < at)

        try:
            at = wait_until("speech", heard, timeout)
        except Failure:
            raise Failure(
                f"expected to hear {' then '.join(map(repr, patterns))} within {timeout:g} s; "
                f"heard: {said(self.since_mark())}"
            ) from None
        self.mark += at
        return found

    def heard_before(self, end, *patterns, timeout=SPOKEN):
        """Waits until end is said, then asks that each pattern was said, in order, before it,
        since the mark; returns what was said up to end."""
        self.wait_for(end, timeout=timeout)
        heard = self.lines()[self.first_mark : self.mark]
        text = "\n".join(heard)
        at = 0
        for pattern in patterns:
            found = re.compile(pattern, re.IGNORECASE | re.MULTILINE).search(text, at)
            if found is None:
                raise Failure(f"expected to hear {pattern!r} before {end!r}; heard: {said(heard)}")
            at = found.end()
        return heard

    def wait_for_silence(self, quiet=0.6, timeout=QUIET):
        """Waits until nothing new has been said for quiet seconds."""
        last = [len(self.lines()), time.monotonic()]

        def still():
            n = len(self.lines())
            if n != last[0]:
                last[:] = [n, time.monotonic()]
            return time.monotonic() - last[1] >= quiet

        wait_until(f"{quiet:g} s without speech", still, timeout, seen=lambda: said(self.lines()[-3:]))

    def wait_without(self, pattern, quiet):
        """Fails if pattern is said within the next quiet seconds."""
        end = time.monotonic() + quiet
        while time.monotonic() < end:
            for line in self.since_mark():
                if re.search(pattern, line, re.IGNORECASE):
                    raise Failure(f"heard {line!r} where nothing like {pattern!r} should be said")
            time.sleep(0.05)


class Session:
    """The isolated desktop. Use as a context manager; every process it starts it ends."""

    def __init__(self, keep=None, sound=False):
        self.keep = keep is not None
        self.sound = sound
        self.dir = keep or tempfile.mkdtemp(prefix="brellwin-speech-")
        self.procs = []
        self.env = {}

    # ---- processes

    def spawn(self, args, log, env=None, **kw):
        out = open(os.path.join(self.dir, log), "ab")
        p = subprocess.Popen(
            args,
            env=env or self.env,
            stdout=out,
            stderr=subprocess.STDOUT,
            stdin=subprocess.DEVNULL,
            start_new_session=True,
            **kw,
        )
        out.close()
        self.procs.append(p)
        return p

    def stop(self, p, timeout=5):
        if p.poll() is None:
            # Each was started in a process group of its own, with what it started itself.
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                p.wait(timeout)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait(timeout)
        if p in self.procs:
            self.procs.remove(p)

    def run(self, args, timeout=COMMAND, check=True):
        try:
            r = subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired as e:
            raise Failure(f"{' '.join(args)} did not end within {timeout:g} s; it said: {shown(e.stdout)}") from None
        if check and r.returncode != 0:
            raise Failure(f"{' '.join(args)} failed ({r.returncode}): {r.stderr.strip()}")
        return r.stdout

    # ---- the desktop

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for p in reversed(list(self.procs)):
            self.stop(p)
        if self.dbus_pid:
            try:
                os.kill(self.dbus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        if not self.keep:
            shutil.rmtree(self.dir, ignore_errors=True)

    dbus_pid = None

    def start(self):
        d = self.dir
        home = os.path.join(d, "home")
        run = os.path.join(d, "run")
        for sub in ("home", "run", "config", "cache", "data", "prefs", "speechd"):
            os.makedirs(os.path.join(d, sub), mode=0o700, exist_ok=True)
        env = {k: v for k, v in os.environ.items() if k in ("PATH", "LANG", "LC_ALL", "TERM", "PYTHONPATH")}
        env.setdefault("LANG", "C.UTF-8")
        env.update(
            HOME=home,
            XDG_RUNTIME_DIR=run,
            XDG_CONFIG_HOME=os.path.join(d, "config"),
            XDG_CACHE_HOME=os.path.join(d, "cache"),
            XDG_DATA_HOME=os.path.join(d, "data"),
            NO_AT_BRIDGE="0",
            GTK_A11Y="atspi",
            GNOME_ACCESSIBILITY="1",
        )
        self.env = env

        # No sound card: speech goes to the log, and ALSA's default is a null device so that
        # the speech server loads its module at all.
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        self.speech = Speech(os.path.join(d, "speech.log"))
        with contextlib.suppress(FileNotFoundError):
            os.remove(self.speech.path)
        conf = os.path.join(d, "config", "speech-dispatcher")
        os.makedirs(os.path.join(conf, "modules"), exist_ok=True)
        say = os.path.join(d, "say")
        with open(say, "w") as f:
            f.write(SAY.format(log=self.speech.path))
        os.chmod(say, 0o755)
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(logs=os.path.join(d, "speechd")))
        with open(os.path.join(conf, "modules", "log.conf"), "w") as f:
            f.write(LOG_CONF.format(say=say))
        with open(os.path.join(d, "prefs", "user-settings.conf"), "w") as f:
            f.write(ORCA_SETTINGS)

        # The display, its number Xvfb's own choice.
        rfd, wfd = os.pipe()
        self.spawn(
            [need("Xvfb"), "-displayfd", str(wfd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            "xvfb.log",
            pass_fds=(wfd,),
        )
        os.close(wfd)
        try:
            env["DISPLAY"] = ":" + read_number(rfd, STARTED, "Xvfb")
        finally:
            os.close(rfd)

        # A session bus of our own; dbus-launch prints its address and pid.
        out = self.run([need("dbus-launch"), "--sh-syntax"])
        address = re.search(r"DBUS_SESSION_BUS_ADDRESS='([^']+)'", out).group(1)
        self.dbus_pid = int(re.search(r"DBUS_SESSION_BUS_PID=(\d+)", out).group(1))
        env["DBUS_SESSION_BUS_ADDRESS"] = address

        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "atspi.log")
        busctl = ["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus"]
        wait_until(
            "the accessibility bus",
            lambda: self.run(busctl + ["--method", "org.a11y.Bus.GetAddress"], check=False).strip(),
            STARTED,
            0.1,
        )
        for prop in ("IsEnabled", "ScreenReaderEnabled"):
            self.run(busctl + ["--method", "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", prop, "<true>"])

        # Without a window manager a browser's window never takes the focus.
        self.spawn([need("openbox"), "--config-file", "/dev/null"], "openbox.log")

        def managed():
            # "_NET_SUPPORTING_WM_CHECK(WINDOW): window id # 0x...", or "...:  not found."
            said = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
            return "window id" in said

        wait_until("the window manager", managed, STARTED, 0.1)

        # The speech server in the foreground, so that it ends with the session.
        self.spawn(
            [
                need("speech-dispatcher"),
                "--run-single",
                "--timeout",
                "0",
                "--communication-method",
                "unix_socket",
                "--socket-path",
                "default",
                "--config-dir",
                conf,
            ],
            "speechd.out",
        )
        sock = os.path.join(run, "speech-dispatcher", "speechd.sock")
        wait_until("the speech server", lambda: os.path.exists(sock), STARTED)

        if self.sound:
            self.start_sound()
        self.start_orca()

    def start_sound(self):
        """PulseAudio with one null sink, on a socket of its own, for the programs started
        after it: what they play goes nowhere, but opens and plays as on a player's desktop."""
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "pulse", "native")
        os.makedirs(os.path.dirname(socket), mode=0o700, exist_ok=True)
        self.spawn(
            [
                need("pulseaudio"),
                "-n",
                "--daemonize=no",
                "--exit-idle-time=-1",
                "--use-pid-file=no",
                "--disable-shm=yes",
                "--load=module-null-sink sink_name=brellwin_null rate=48000 channels=2 format=s16le",
                f"--load=module-native-protocol-unix socket={socket} auth-anonymous=1",
                "-F",
                "/dev/null",
            ],
            "pulseaudio.log",
        )
        self.env["PULSE_SERVER"] = "unix:" + socket
        pactl = need("pactl")
        wait_until("the sound server", lambda: "Server Name" in self.run([pactl, "info"], check=False), STARTED, 0.1)

    def start_orca(self):
        """Orca runs one to a user, and its --replace ends every process of that name: while
        another Orca of this user runs (another walk, on a machine shared with others), this
        one waits its turn, and says so."""
        need("orca")
        args = ["orca", "-u", os.path.join(self.dir, "prefs")]
        # Orca's own account of every event, for a failure to be understood; it slows Orca down.
        if os.environ.get("BRELLWIN_ORCA_DEBUG"):
            args += ["--debug", "--debug-file", os.path.join(self.dir, "orca-debug.log")]
        end = time.monotonic() + TURN
        while True:
            if other_orcas():
                print(f"  (another Orca of this user runs, {other_orcas()}: this walk waits its turn)", flush=True)
                wait_until(
                    "the end of another Orca of this user",
                    lambda: not other_orcas(),
                    max(end - time.monotonic(), 0),
                    1.0,
                    seen=lambda: f"Orca running as {other_orcas()}",
                )
            self.speech.set_mark()
            self.orca = self.spawn(args, "orca.log")
            on = re.compile(r"screen reader on", re.I)
            wait_until(
                "Orca to start",
                lambda: self.orca.poll() is not None or any(map(on.search, self.speech.since_mark())),
                STARTED,
                seen=lambda: said(self.speech.since_mark()),
            )
            if self.orca.poll() is None:
                return
            # Another walk's Orca came up in between, and this one ended at once.
            self.procs.remove(self.orca)
            if time.monotonic() > end:
                raise Failure(f"Orca ended ({self.orca.returncode}) as it started: another Orca of this user runs")

    def heard_arrival(self, restart, *heard, timeout=SPOKEN):
        """Waits for what a window says as it comes up. A program's tree reaches the screen
        reader a moment after its window may have taken the focus, and then the window's
        arrival goes unheard: the program is then started again by restart(), once, and
        that is reported."""
        try:
            return self.speech.wait_for(*heard, timeout=timeout)
        except Failure as e:
            print(f"  (the window came up unheard: its program is started again; {e})", flush=True)
            self.speech.set_mark()
            restart()
            return self.speech.wait_for(*heard, timeout=timeout)

    # ---- input

    # A Qt program hands each key to the screen reader first and waits a tenth
    # of a second for its answer; a busy screen reader misses that, and the key
    # then reaches the program past its shortcuts. So each key waits until the
    # screen reader has said all it had to say.
    def keys(self, *names):
        """Presses each key (xdotool's names: F10, Down, alt+g, ...) in turn, as a player would."""
        for name in names:
            self.speech.wait_for_silence(0.4)
            *held, key = name.split("+")
            # A chord at a typist's pace, each key apart from the next.
            args = ["xdotool"]
            for m in held:
                args += ["keydown", "--delay", "80", m]
            args += ["key", "--delay", "80", key]
            for m in reversed(held):
                args += ["keyup", "--delay", "80", m]
            self.run(args)

    def key_twice(self, name):
        """The key pressed twice at once, as Orca's double presses are."""
        self.speech.wait_for_silence(0.4)
        self.run(["xdotool", "key", "--delay", "80", name, name])
