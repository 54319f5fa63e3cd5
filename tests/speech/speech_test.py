#!/usr/bin/python3
# speech_test.py: what a blind player hears under a real screen reader (Orca), step by step: the Qt
# window, and the page in Firefox ESR and in WebKitGTK's MiniBrowser, each in a desktop of its own.
# Usage: speech_test.py [--program build/ui/brellwin] [--site build-web/site] [--only desktop,firefox,webkit]
# BRELLWIN_SPEECH_KEEP=DIR keeps the session's files (the speech log, each program's output) in DIR.
import argparse
import contextlib
import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from session import Failure, Session  # noqa: E402

WALK_TIMEOUT = 300


class Report:
    def __init__(self):
        self.failed = []
        # A failed step ends the walk only where the next cannot go on without it.
        self.fatal = False
        self.recover = None

    @contextlib.contextmanager
    def step(self, walk, name, fatal=False):
        self.fatal = fatal
        t = time.monotonic()
        try:
            try:
                yield
            except Failure:
                raise
            except Exception as e:
                # A fault of the walk itself fails its step all the same.
                raise Failure(f"{type(e).__name__}: {e}") from e
        except Failure as e:
            self.failed.append(f"{walk}: {name}")
            print(f"  FAIL {name}: {e}", flush=True)
            if self.fatal:
                raise
            # Out of whatever menu the step left open, for the next.
            if self.recover:
                self.recover()
            return
        finally:
            self.fatal = False
        print(f"  ok   {name} ({time.monotonic() - t:.1f} s)", flush=True)


def timed_out(signum, frame):
    raise Failure(f"the walk took longer than {WALK_TIMEOUT} s")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    p = argparse.ArgumentParser()
    p.add_argument("--program", default=os.path.join(root, "build/ui/brellwin"))
    p.add_argument("--site", default=os.path.join(root, "build-web/site"))
    p.add_argument("--only", default="desktop,firefox,webkit")
    args = p.parse_args()
    report = Report()
    started = time.monotonic()
    signal.signal(signal.SIGALRM, timed_out)
    for walk in args.only.split(","):
        print(f"== {walk}", flush=True)
        t = time.monotonic()
        keep = os.environ.get("BRELLWIN_SPEECH_KEEP")
        if keep:
            keep = os.path.join(keep, walk)
            os.makedirs(keep, exist_ok=True)
        try:
            # The window plays through a sound server of its own; each browser finds none.
            with Session(keep, sound=walk == "desktop") as s:
                # From the desktop up: the wait for another walk's Orca to end is not the walk's.
                signal.alarm(WALK_TIMEOUT)
                # The accessibility tree of this session, read by this process.
                os.environ.update({k: s.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})

                def step(name, fatal, walk=walk):
                    return report.step(walk, name, fatal)

                if walk == "desktop":
                    from desktop_walk import DesktopWalk

                    w = DesktopWalk(s, args.program, step)
                else:
                    from page_walk import PageWalk

                    w = PageWalk(s, walk, args.site, root, step)
                report.recover = w.recover
                w.run()
        except Failure as e:
            if not report.failed or not report.failed[-1].startswith(walk):
                report.failed.append(f"{walk}: {e}")
                print(f"  FAIL {e}", flush=True)
            if keep is None:
                print("  (BRELLWIN_SPEECH_KEEP=DIR keeps what was said and logged)", flush=True)
        finally:
            signal.alarm(0)
        print(f"   {walk}: {time.monotonic() - t:.0f} s", flush=True)
    print(f"== speech: {time.monotonic() - started:.0f} s, {len(report.failed)} failed", flush=True)
    for f in report.failed:
        print(f"  failed: {f}")
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main())
