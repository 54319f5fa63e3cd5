# steps.py: the walk Orca takes on every front end, one table for the desktop window and the page
# (in Firefox ESR and WebKitGTK alike): its steps in order, the keys of its tours through the
# menus with what is heard after each on each front end, and the spoken numbers. Each front
# end (desktop_walk.py, page_walk.py) gives its own steps and how it reads the window.
import re
import threading
import time

from session import SPOKEN, Failure

# Orca reads "1.1a" as "1 .1a", "-" as "minus" and "/" as "slash".
NUMBER = r"(minus )?\d+"

# The status as Orca reads it: the caption ("-9/0 T:52") read out, as the desktop's status
# carries it, or the words the page names it by ("Score -9, best 0, 52 seconds left").
CAPTION_READ = re.compile(rf"(?P<score>{NUMBER}) slash (?P<best>{NUMBER}) T colon (?P<left>\d+)", re.I)
WORDS_READ = re.compile(rf"Score\s+(?P<score>{NUMBER}), best\s+(?P<best>{NUMBER}), (?P<left>\d+) seconds? left", re.I)
CAPTION = re.compile(r"(?P<score>-?\d+)/(?P<best>-?\d+) T:(?P<left>\d+)")


def spoken_number(words):
    words = " ".join(words.split())
    return -int(words.split()[-1]) if words.startswith("minus") else int(words)


def spoken_figures(text):
    """The score, the best score and the seconds left that Orca read out, or None."""
    found = CAPTION_READ.search(text) or WORDS_READ.search(text)
    return tuple(spoken_number(found[k]) for k in ("score", "best", "left")) if found else None


def caption_figures(text):
    """The same figures as the status's caption shows them, or None."""
    found = CAPTION.search(text)
    return tuple(int(found[k]) for k in ("score", "best", "left")) if found else None


# A radio item as Orca speaks it on each front end: its caption, then whether it is chosen.
class Radio:
    def __init__(self, item, chosen):
        self.item, self.chosen = item, chosen

    def desktop(self):
        return (rf"^{self.item}\b", r"^selected radio button" if self.chosen else r"^not selected radio button")

    def page(self):
        return (rf"^{self.item} {'' if self.chosen else 'not '}selected radio menu item",)


# ---- the tours through the menus: each key, and what Orca says after it on the desktop and
# on the page; None where that front end takes no such key. On the desktop F10 opens the
# Game menu; on the page it comes to the Game title, with no menu open.

MENU_TOUR = (
    # key      desktop                         page
    ("F10", (r"^Game\b.*expanded",), (r"^Game collapsed",)),
    ("Down", (r"^New\b",), (r"^New\b",)),
    ("Down", (r"^Exit\b",), (r"^Exit\b",)),
    ("Right", (r"^Speed collapsed",), (r"^Speed collapsed",)),
    ("Right", Radio("Slow", False), Radio("Slow", False)),
    ("Down", Radio("Mid", True), Radio("Mid", True)),
    ("Down", Radio("Fast", False), Radio("Fast", False)),
    ("Down", Radio("Veryfast", False), Radio("Veryfast", False)),
    ("Left", (r"^Speed collapsed",), (r"collapsed",)),
    ("Down", (r"^Sheep collapsed",), (r"^Sheep collapsed",)),
    ("Right", Radio("20 sheep", False), Radio("20 sheep", False)),
    ("Down", Radio("30 sheep", True), Radio("30 sheep", True)),
    ("Left", (r"^Sheep collapsed",), (r"collapsed",)),
    ("Down", (r"^Timer collapsed",), (r"^Timer collapsed",)),
    ("Right", Radio("60 sec", False), Radio("60 sec", False)),
    ("Down", Radio("120 sec", True), Radio("120 sec", True)),
    ("Up", Radio("60 sec", False), Radio("60 sec", False)),
)

# Back to the item just chosen (60 sec) from the bar: its mark has moved.
CHOSEN_TOUR = (
    # key      desktop                         page
    ("F10", (r"^Game\b",), (r"^Game collapsed",)),
    ("Right", (r"^Speed collapsed",), (r"^Options\b",)),
    ("Down", None, (r"^Speed collapsed",)),
    ("Down", (r"^Sheep collapsed",), (r"^Sheep collapsed",)),
    ("Down", (r"^Timer collapsed",), (r"^Timer collapsed",)),
    ("Right", Radio("60 sec", True), Radio("60 sec", True)),
)

# A new game by the Game menu: the desktop's menus close onto the field; the page says
# nothing sure as they close, and the step waits for them.
NEW_GAME_TOUR = (
    # key      desktop                         page
    ("F10", (r"^Game\b",), (r"^Game collapsed",)),
    ("Down", (r"^New\b",), (r"^New\b",)),
    ("Return", (r"^The field image",), ()),
)

# On from the Timer submenu to the Help menu, and out of it.
HELP_TOUR = (
    # key      desktop                         page
    ("Right", (r"^Index\b",), (r"^Index\b",)),
    ("Down", (r"^About\b",), (r"^About\b",)),
    ("Escape", (r"^Help collapsed",), (r"collapsed",)),
)


class Walk:
    """What every front end's walk does alike. A front end names its column of the tours by
    front ("desktop" or "page"), the status as Orca reads it there by status_heard, and gives
    its own steps, and how it reads its window: figures() (the score, the best score and the
    seconds left that its status shows at this moment), advance() (the game goes on), and
    to_field(*heard) (to the field by keys, hearing what it says there); field_heard is how
    Orca names the field, and sound the design's sound (its keys, words and volume)."""

    front = None
    status_heard = None
    field_heard = None

    def __init__(self, session, step):
        self.s = session
        self.say = session.speech
        self.step = step
        # The sound's keys and words, as the front end reads them from the design.
        self.sound = None

    def steps(self):
        """The walk, step by step: each step's name, what it does, and whether the walk ends
        where it fails (the steps after it cannot go on without it)."""
        return (
            ("load", self.load, True),
            *self.tree_steps(),
            ("the status changes unannounced", self.status_unannounced, False),
            ("the status on demand (Orca's status bar command), as it stands", self.status_on_demand, False),
            ("F10 and the arrows through the Game and Options menus", lambda: self.tour(MENU_TOUR), False),
            ("choosing an option: the menus close, and the choice is checked", self.choose_option, False),
            ("on to the Help menu, and out of the bar by Escape", self.leave_by_escape, False),
            ("About: its caption and its lines, then OK", self.about, False),
            (
                "to the field (by Tab on the page): its name and keys; the sound and volume keys answered",
                self.by_ear,
                False,
            ),
            *self.own_steps(),
        )

    def run(self):
        for name, do, fatal in self.steps():
            with self.step(name, fatal):
                do()
        self.end()

    # ---- what a front end may add: steps on its accessibility tree after the load, and its
    # own steps at the end

    def tree_steps(self):
        return ()

    def own_steps(self):
        return ()

    # ---- the shared steps

    def press(self, key, *heard, timeout=SPOKEN):
        self.say.set_mark()
        self.s.keys(key)
        return self.say.wait_for(*heard, timeout=timeout) if heard else []

    def tour(self, table):
        column = 1 if self.front == "desktop" else 2
        for row in table:
            key, heard = row[0], row[column]
            if heard is not None:
                self.press(key, *(getattr(heard, self.front)() if isinstance(heard, Radio) else heard))

    def status_unannounced(self):
        before = self.figures()
        self.say.set_mark()
        self.advance()
        after = self.figures()
        if after == before:
            raise Failure(f"the status stayed {before} as the game went on")
        self.say.wait_without(r"seconds left|slash", 2.0)

    def status_on_demand(self):
        """The figures Orca reads are those the status shows while it reads them, within a tick
        or two: a reader that reads a name it took earlier fails here."""
        self.say.set_mark()
        with Figures(self.figures) as shown:
            self.s.key_twice("Insert+KP_Enter")
            heard = self.say.wait_for(self.status_heard)
        spoken = spoken_figures(" ".join(heard))
        if spoken is None or not shown.holds(spoken):
            raise Failure(f"heard the status as {spoken} ({' | '.join(heard)}); it showed {shown.seen()} meanwhile")

    def choose_option(self):
        self.choose_item()
        checked = self.timer_checked()
        if checked != ["60 sec"]:
            raise Failure(f"the Timer items checked after 60 sec was chosen: {checked}")
        self.tour(CHOSEN_TOUR)

    def leave_by_escape(self):
        self.tour(HELP_TOUR)
        self.escape_to_game()

    def by_ear(self):
        """The field, reached from elsewhere, says its name, then how to start: the sound key
        by its name, in the first sentence of its description; each sound key is then answered
        in words."""
        keys, words, volume = self.sound["keys"], self.sound["words"], self.sound["volume"]
        first = filled(words["fieldKeys"].split(". ")[0], keys["sound"]["name"])
        self.to_field(self.field_heard, re.escape(first))
        louder = volume["atStart"] + 1
        for key, heard in (
            ("sound", words["soundOn"]),
            ("volumeUp", filled(words["volume"], louder, volume["most"])),
            ("volumeDown", filled(words["volume"], louder - 1, volume["most"])),
            ("sound", words["soundOff"]),
        ):
            self.sound_key(xdotool_key(keys[key]["code"]), heard)

    def sound_key(self, key, words):
        """A sound key pressed, and the words that answer it heard."""
        self.press(key, rf"\b{re.escape(words)}\b")


def filled(template, *values):
    """One of the design's templates with %1, %2... filled in with the values in turn."""
    return re.sub(r"%(\d)", lambda m: str(values[int(m[1]) - 1]), template)


def xdotool_key(code):
    """xdotool's name of the key a DOM code names: KeyN is n, PageUp is Page_Up."""
    letter = re.fullmatch(r"Key([A-Z])", code)
    if letter:
        return letter[1].lower()
    named = {"PageUp": "Page_Up", "PageDown": "Page_Down"}
    if code not in named:
        raise Failure(f"no xdotool name for the key {code}")
    return named[code]


class Figures:
    """The status's figures, read again and again on a thread of their own while what it frames
    runs, as a game that runs in real time changes them."""

    def __init__(self, read, every=0.02):
        self.read, self.every = read, every
        self.samples = []
        self.error = None

    def __enter__(self):
        self.samples.append(self.read())
        self.running = True
        self.thread = threading.Thread(target=self._sample, daemon=True)
        self.thread.start()
        return self

    def _sample(self):
        while self.running:
            try:
                self.samples.append(self.read())
            except Exception as e:  # noqa: BLE001: reported by the check, as a reading that failed
                self.error = e
                return
            time.sleep(self.every)

    def __exit__(self, *exc):
        self.running = False
        self.thread.join()
        self.samples.append(self.read())
        if self.error and exc[0] is None:
            raise Failure(f"the status could not be read: {self.error}")

    def seen(self):
        distinct = list(dict.fromkeys(self.samples))
        if len(distinct) > 8:
            distinct = distinct[:4] + ["..."] + distinct[-4:]
        return ", ".join(map(str, distinct))

    def holds(self, spoken):
        """Whether spoken is one of the readings, or lies within them figure by figure: the
        state of a tick between two readings."""
        if spoken in self.samples:
            return True
        return all(min(s[i] for s in self.samples) <= spoken[i] <= max(s[i] for s in self.samples) for i in range(3))
