# desktop_walk.py: the Qt window walked by keyboard under the screen reader: its own steps and how it
# is read, beside the walk every front end takes (steps.py).
import re

import pyatspi

import sound_design
import tree
from session import SPOKEN, Failure, wait_until
from steps import NEW_GAME_TOUR, NUMBER, Walk, caption_figures, spoken_number

FRAME = r"^Brellwin 1 ?\.1a frame"
FIELD = r"^The field image"
# The status bar, named with its label and its caption.
STATUS_NAME = r"Score, best score and seconds left: -?\d+/-?\d+ T:\d+$"


class DesktopWalk(Walk):
    front = "desktop"
    status_heard = rf"Score, best score and seconds left\W.*?{NUMBER} slash {NUMBER} T colon \d+.*status ?bar"
    field_heard = FIELD

    def __init__(self, session, program, step):
        super().__init__(session, step)
        self.program = program
        # As the program is built with it.
        self.sound = sound_design.sound()

    def start(self):
        env = dict(self.s.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.say.set_mark()
        self.proc = self.s.spawn([self.program], "brellwin.log", env=env)

    def recover(self):
        self.s.keys("Escape", "Escape")

    def end(self):
        self.s.stop(self.proc)

    # ---- how the window is read

    def figures(self):
        return caption_figures(self.status.name)

    def advance(self):
        # The game runs in real time.
        first = self.status.name
        wait_until("the status to change", lambda: self.status.name != first, SPOKEN, seen=lambda: self.status.name)

    # ---- the steps

    def load(self):
        self.start()

        def again():
            self.s.stop(self.proc)
            self.start()

        self.s.heard_arrival(again, FRAME, FIELD)
        self.app = tree.application("brellwin")
        self.frame = tree.one(self.app, pyatspi.ROLE_FRAME, "Brellwin 1.1a")
        self.status = tree.one(self.frame, pyatspi.ROLE_STATUS_BAR)

    def tree_steps(self):
        return (("one menu bar, named; the status a status bar that carries its figures", self.bar_and_status, False),)

    def bar_and_status(self):
        bars = tree.by_role(self.frame, pyatspi.ROLE_MENU_BAR)
        if [b.name for b in bars] != ["Brellwin"]:
            raise Failure(f"menu bars: {[b.name for b in bars]}, not one named 'Brellwin'")
        if not re.match(STATUS_NAME, self.status.name) or self.status.childCount != 0:
            raise Failure(f"status bar {self.status.name!r} with {self.status.childCount} children")

    def choose_item(self):
        self.press("Return", FIELD)

    def timer_checked(self):
        timer = [o for o in tree.by_role(self.app, pyatspi.ROLE_RADIO_BUTTON) if o.name.endswith(" sec")]
        return [o.name for o in timer if tree.has(o, pyatspi.STATE_CHECKED)]

    def escape_to_game(self):
        self.press("Escape", FIELD)

    def to_field(self, *heard):
        # The field is the window's one place for the keyboard, where Tab stays and says
        # nothing: it is come back to from the menu bar, as a player leaves the menus.
        self.press("F10", r"^Game\b.*expanded")
        # The menu closes, unheard, onto the bar; the bar onto the field.
        self.s.keys("Escape")
        self.press("Escape", *heard)

    def about(self):
        self.press("alt+h", r"^Index\b")
        self.say.set_mark()
        self.s.keys("a")
        try:
            self.say.heard_before(
                r"^OK push button",
                r"^alert Brellwin Dialog",
                r"^Brellwin v1 ?\.1a by Wemlock .*wemlock at brellwin dot example",
            )
        except Failure:
            self.s.keys("Return")
            raise
        self.press("Return", FIELD)

    def own_steps(self):
        return (
            ("a new game of 60 seconds", self.new_game, False),
            ("the help: a focused text read line by line from its topic", self.help, False),
            ("the game's end: the dialog's caption and the score, then OK", self.game_end, False),
        )

    def new_game(self):
        self.tour(NEW_GAME_TOUR)

    def help(self):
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

    def game_end(self):
        # The game began less than a minute ago: it ends within a minute and a deadline.
        try:
            said = self.say.heard_before(
                r"^OK push button", r"^alert Brellwin Dialog", rf"Your score is {NUMBER}", timeout=60 + SPOKEN
            )
        except Failure:
            self.s.keys("Return")
            raise
        score = spoken_number(re.search(rf"Your score is ({NUMBER})", " ".join(said)).group(1))
        comment = [o.name for o in tree.by_role(self.app, pyatspi.ROLE_LABEL) if o.name.startswith("Your score")]
        if comment != [f"Your score is {score}"]:
            raise Failure(f"heard score {score}; the dialog shows {comment}")
        self.press("Return", FIELD)
