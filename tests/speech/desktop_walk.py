# desktop_walk.py: the Qt window walked by keyboard under the screen reader, and what is heard at each step.
import re

import pyatspi

import tree
from session import Failure, wait_until

# Orca reads "1.1a" as "1 .1a", "-" as "minus" and "/" as "slash".
FRAME = r"^Brellwin 1 ?\.1a frame"
FIELD = r"^The field image"
NOT_CHOSEN = r"^not selected radio button"
CHOSEN = r"^selected radio button"
STATUS = r"Score, best score and seconds left\W.*?(minus )?\d+ slash (minus )?\d+ T colon \d+.*status ?bar"
NUMBER = r"(minus )?\d+"


def spoken_number(words):
    return -int(words.split()[-1]) if words.startswith("minus") else int(words)


class DesktopWalk:
    def __init__(self, session, program, step):
        self.s = session
        self.say = session.speech
        self.program = program
        self.step = step

    def press(self, key, *heard, timeout=10):
        self.say.set_mark()
        self.s.keys(key)
        return self.say.wait_for(*heard, timeout=timeout)

    def start(self):
        env = dict(self.s.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.say.set_mark()
        self.proc = self.s.spawn([self.program], "brellwin.log", env=env)

    def run(self):
        with self.step("load: the window, then the field", fatal=True):
            self.start()

            def again():
                self.s.stop(self.proc)
                self.start()

            self.s.heard_arrival(again, FRAME, FIELD)
            self.app = tree.application("brellwin")
            frame = tree.one(self.app, pyatspi.ROLE_FRAME, "Brellwin 1.1a")

        with self.step("one menu bar, named; the status a status bar that carries its figures"):
            bars = tree.by_role(frame, pyatspi.ROLE_MENU_BAR)
            if [b.name for b in bars] != ["Brellwin"]:
                raise Failure(f"menu bars: {[b.name for b in bars]}, not one named 'Brellwin'")
            status = tree.one(frame, pyatspi.ROLE_STATUS_BAR)
            shown = r"Score, best score and seconds left: -?\d+/-?\d+ T:\d+$"
            if not re.match(shown, status.name) or status.childCount != 0:
                raise Failure(f"status bar {status.name!r} with {status.childCount} children")

        with self.step("the status changes unannounced, and its name follows it"):
            first = status.name
            self.say.set_mark()
            wait_until("the status to change", lambda: status.name != first, 5)
            self.say.wait_without(r"seconds left|slash", 2.0)

        with self.step("the status on demand (Orca's status bar command)"):
            self.say.set_mark()
            self.s.key_twice("Insert+KP_Enter")
            self.say.wait_for(STATUS)

        with self.step("F10 and the arrows through the Game and Options menus"):
            self.press("F10", r"^Game\b.*expanded")
            self.press("Down", r"^New\b")
            self.press("Down", r"^Exit\b")
            self.press("Right", r"^Speed collapsed")
            for item, state in (("Slow", NOT_CHOSEN), ("Mid", CHOSEN), ("Fast", NOT_CHOSEN), ("Veryfast", NOT_CHOSEN)):
                self.press("Right" if item == "Slow" else "Down", rf"^{item}\b", state)
            self.press("Left", r"^Speed collapsed")
            self.press("Down", r"^Sheep collapsed")
            self.press("Right", r"^20 sheep", NOT_CHOSEN)
            self.press("Down", r"^30 sheep", CHOSEN)
            self.press("Left", r"^Sheep collapsed")
            self.press("Down", r"^Timer collapsed")
            self.press("Right", r"^60 sec", NOT_CHOSEN)
            self.press("Down", r"^120 sec", CHOSEN)
            self.press("Up", r"^60 sec", NOT_CHOSEN)

        with self.step("choosing an option: the menus close onto the field, and the choice is checked"):
            self.press("Return", FIELD)
            timer = [o for o in tree.by_role(self.app, pyatspi.ROLE_RADIO_BUTTON) if o.name.endswith(" sec")]
            checked = [o.name for o in timer if tree.has(o, pyatspi.STATE_CHECKED)]
            if checked != ["60 sec"]:
                raise Failure(f"timer items checked: {checked}")
            self.press("F10", r"^Game\b")
            self.press("Right", r"^Speed collapsed")
            self.press("Down", r"^Sheep collapsed")
            self.press("Down", r"^Timer collapsed")
            self.press("Right", r"^60 sec", CHOSEN)

        with self.step("on to the Help menu, and out of the bar by Escape"):
            self.press("Right", r"^Index\b")
            self.press("Down", r"^About\b")
            self.press("Escape", r"^Help collapsed")
            self.press("Escape", FIELD)

        with self.step("About: its caption and every line, then OK"):
            self.press("alt+h", r"^Index\b")
            self.say.set_mark()
            self.s.keys("a")
            try:
                self.say.heard_before(r"^OK push button", r"^alert Brellwin Dialog",
                                      r"^Brellwin v1 ?\.1a by Wemlock .*wemlock at brellwin dot example")
            except Failure:
                self.s.keys("Return")
                raise
            self.press("Return", FIELD)

        with self.step("a new game of 60 seconds"):
            self.press("F10", r"^Game\b")
            self.press("Down", r"^New\b")
            self.press("Return", FIELD)

        with self.step("the help: a focused text read line by line from its topic"):
            self.press("alt+h", r"^Index\b")
            self.press("i", r"^Brellwin Help +dash +How to play")
            helpwin = tree.one(self.app, pyatspi.ROLE_LABEL, "Brellwin Help - How to play")
            if not tree.has(helpwin, pyatspi.STATE_FOCUSED):
                raise Failure("the help's text does not have the focus")
            for _ in range(2):
                self.press("Down", r"\w")
                self.say.wait_for_silence(0.4)
                # Orca speaks a line sentence by sentence.
                said = " ".join(u.strip() for u in self.say.since_mark(before=1))
                line = tree.caret_line(helpwin)
                if not line or " ".join(line.split()) != said:
                    raise Failure(f"Down said {said!r}; the caret's line is {line!r}")
            self.press("Escape", FIELD)

        with self.step("the game's end: the dialog's caption and the score, then OK"):
            # The game began less than a minute ago.
            try:
                said = self.say.heard_before(r"^OK push button", r"^alert Brellwin Dialog",
                                             rf"Your score is {NUMBER}", timeout=75)
            except Failure:
                self.s.keys("Return")
                raise
            score = spoken_number(re.search(rf"Your score is ({NUMBER})", " ".join(said)).group(1))
            comment = [o.name for o in tree.by_role(self.app, pyatspi.ROLE_LABEL) if o.name.startswith("Your score")]
            if comment != [f"Your score is {score}"]:
                raise Failure(f"heard score {score}; the dialog shows {comment}")
            self.press("Return", FIELD)

        self.s.stop(self.proc)
