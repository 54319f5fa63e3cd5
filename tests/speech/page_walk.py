# page_walk.py: the page walked by keyboard under the screen reader in Firefox ESR or WebKitGTK: its own
# steps and how it is read, beside the walk every front end takes (steps.py). The page's paused clock
# is moved on from here, so that a game ends at once.
import json
import os
import re
import subprocess

from session import COMMAND, SPOKEN, STARTED, Failure, Lines, wait_until
from steps import NEW_GAME_TOUR, NUMBER, Walk, caption_figures, spoken_figures, spoken_number

TITLE = r"Brellwin 1 ?\.1a"
# Anything said but the echo of the key just pressed.
SOMETHING = r"^(?!(escape|return|enter|F10|tab) ?$)\S"
MENUS_CLOSED = "document.querySelector('[role=menu]:not([hidden])') === null"
DIALOG_OPEN = "document.getElementById('AboutBox').open"
SOUND_WORDS = "document.getElementById('SoundWords').textContent"


class PageWalk(Walk):
    front = "page"
    # The status as it stands after its label, or in words.
    status_heard = (
        rf"(Score, best score and seconds left\W.*?{NUMBER} slash {NUMBER} T colon \d+"
        rf"|Score\s+{NUMBER}, best\s+{NUMBER}, \d+ seconds? left).*status ?bar"
    )
    field_heard = r"^The field tool ?bar"

    def __init__(self, session, engine, site, root, step):
        super().__init__(session, step)
        self.engine = engine
        self.site = site
        self.host_script = os.path.join(root, "web/tests/speech/page_host.mjs")
        self.said_unheard = False

    # ---- the page's host, which holds the browser

    def start_host(self):
        if not os.path.exists(os.path.join(self.site, "index.html")):
            raise Failure(f"no site built in {self.site}")
        web = os.path.dirname(os.path.dirname(os.path.dirname(self.host_script)))
        if not os.path.isdir(os.path.join(web, "node_modules", "puppeteer-core")):
            raise Failure(f"the page's drivers are not installed: npm ci in {web} (web/tests/run does it)")
        self.host_log = os.path.join(self.s.dir, f"{self.engine}-host.log")
        err = open(self.host_log, "ab")
        self.host = subprocess.Popen(
            ["node", self.host_script, self.engine, self.site],
            env=self.s.env,
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            stderr=err,
            text=True,
            start_new_session=True,
        )
        err.close()
        self.s.procs.append(self.host)
        self.answers = Lines(self.host.stdout, f"the page's host in {self.engine}")
        said = json.loads(self.answer(STARTED, "the browser and the page"))
        if said.get("ready") is not True:
            raise Failure(f"the page's host said {said!r}")
        design = said["design"]
        self.sound = design["sound"]
        self.tick_ms = design["tickInterval"]
        # The Timer's 60 sec, in ticks: the game the walk plays to its end.
        timer = design["options"]["groups"][-1]["items"]
        self.game_ticks = next(i["tag"] for i in timer if i["caption"].replace("&", "") == "60 sec")

    def answer(self, timeout, why):
        try:
            return self.answers.next(timeout, why)
        except Failure as e:
            with open(self.host_log, encoding="utf-8", errors="replace") as f:
                told = f.read().strip().splitlines()[-5:]
            raise Failure(f"{e}; its log ends: {' | '.join(told) or 'empty'}") from None

    def ask(self, command):
        self.host.stdin.write(json.dumps(command) + "\n")
        self.host.stdin.flush()
        answer = json.loads(self.answer(COMMAND, json.dumps(command)))
        if "error" in answer:
            raise Failure(f"in the page: {answer['error']}")
        return answer["ok"]

    def js(self, expr):
        return self.ask({"eval": expr})

    def run_clock(self, ms):
        self.ask({"run": ms})

    def end(self):
        self.host.stdin.close()
        self.s.stop(self.host, timeout=15)

    def recover(self):
        """After a failed step: out of any menu and dialog, and the keyboard back in the page,
        given by a click in its empty part, so that the next step starts where it should."""
        self.s.keys("Escape", "Escape")
        if self.js(DIALOG_OPEN):
            self.s.keys("Return")
        if not self.js("document.hasFocus()"):
            geometry = self.s.run(["xdotool", "getactivewindow", "getwindowgeometry", "--shell"])
            size = dict(line.split("=") for line in geometry.split())
            self.s.run(
                [
                    "xdotool",
                    "getactivewindow",
                    "mousemove",
                    "--window",
                    "%1",
                    str(int(size["WIDTH"]) - 20),
                    str(int(size["HEIGHT"]) - 20),
                    "click",
                    "1",
                ]
            )
            wait_until("the page to have the focus", lambda: self.js("document.hasFocus()"), SPOKEN)
        self.say.wait_for_silence(0.5)

    def wait_for_page(self, what, expr):
        wait_until(what, lambda: self.js(expr), SPOKEN, 0.1)

    def help_in_front(self):
        return "Brellwin Help" in self.s.run(["xdotool", "getactivewindow", "getwindowname"], check=False)

    def wait_for_help(self):
        """The help's tab in front. Now and then, under Xvfb, the browser has not opened it
        a while after Return on Index: then what the page shows is told, and, with Index still
        the item the keyboard is on, Return is pressed once more, and said so."""
        try:
            wait_until("the help's window", self.help_in_front, SPOKEN, 0.2)
            return
        except Failure:
            state = self.js(
                "JSON.stringify({ focus: document.activeElement?.id ?? null, menus: "
                "document.querySelectorAll('[role=menu]:not([hidden])').length, "
                "error: document.getElementById('ErrorBox')?.open ?? false })"
            )
            print(f"  the help's window not in front {SPOKEN} s after Return on Index; the page: {state}", flush=True)
            if '"focus":"Index1"' not in state:
                raise
        print("  Return on Index pressed again", flush=True)
        self.s.keys("Return")
        wait_until("the help's window", self.help_in_front, SPOKEN, 0.2)

    def to_field(self, *heard):
        # From the menu bar's last title, past the status. (From another title, Tab goes
        # first to the title the bar was last left by, which holds the bar's tab stop.)
        self.press("F10", r"^Game collapsed")
        self.press("End", r"^Help collapsed")
        self.press("Tab", self.status_heard)
        self.press("Tab", *heard)

    def sound_key(self, key, words):
        if self.engine == "webkit":
            # What the page says there, it says in its live region all the same.
            if not self.said_unheard:
                print(
                    "  skip hearing the sound keys' answers in webkit: WebKitGTK tells the screen reader "
                    "nothing of a change in a live region; the page's region is read instead",
                    flush=True,
                )
                self.said_unheard = True
            self.s.keys(key)
            self.wait_for_page(f"the live region to say {words!r}", f"{SOUND_WORDS} === {json.dumps(words)}")
            return
        try:
            super().sound_key(key, words)
        except Failure as e:
            # Whether the page answered, unheard, or did not.
            raise Failure(f"{e}; the page's live region says {self.js(SOUND_WORDS)!r}") from None

    def page_has_focus(self, what):
        # A page whose window lost the keyboard says so here, where its speech may say nothing.
        if not self.js("document.hasFocus()"):
            raise Failure(f"{what}: the page does not have the keyboard's focus")

    # ---- how the page is read

    def figures(self):
        # The page's clock stands still between the walk's moves: its figures hold until then.
        return caption_figures(self.js("document.getElementById('Score1').textContent"))

    def advance(self):
        self.run_clock(20 * self.tick_ms)

    # ---- the steps

    def load(self):
        self.start_host()

        def again():
            self.host.stdin.close()
            self.s.stop(self.host, timeout=15)
            self.start_host()

        self.s.heard_arrival(again, TITLE)
        if self.engine == "firefox":
            # Firefox under automation leaves the keyboard in its address bar, where a
            # player who typed the address and Enter would be in the page.
            self.press("F6")
        self.say.wait_for_silence(1.0)

    def choose_item(self):
        self.press("Return")
        self.wait_for_page("the menus to close", MENUS_CLOSED)

    def timer_checked(self):
        return self.js(
            "[...document.querySelectorAll('#Timer2 + [role=menu] [aria-checked=true]')]"
            ".map((item) => item.textContent)"
        )

    def escape_to_game(self):
        self.press("Escape", SOMETHING)
        self.page_has_focus("after Escape out of the menu bar")

    def about(self):
        self.press("alt+h", r"^Index\b")
        self.say.set_mark()
        self.s.keys("a")
        try:
            self.say.wait_for(r"Brellwin Dialog", r"Brellwin v1 ?\.1a by Wemlock")
        except Failure:
            self.s.keys("Return")
            raise
        # Firefox says nothing of a focus it gives back to where it was.
        self.press("Return")
        self.wait_for_page("OK to close the dialog", f"!{DIALOG_OPEN}")
        self.page_has_focus("after OK")

    def own_steps(self):
        return (
            ("a game played to its end at once: the caption and the score, then OK", self.game_end, False),
            ("while the dialog is open, F10 opens no browser menu", self.no_browser_menu, False),
            ("the status reached by Tab, read as it stands and not as it changes", self.status_focused, False),
            ("the help: its window, then its text line by line, and Escape back to the game", self.help, False),
        )

    def game_end(self):
        self.tour(NEW_GAME_TOUR)
        self.wait_for_page("the menus to close", MENUS_CLOSED)
        self.say.set_mark()
        self.run_clock(self.game_ticks * self.tick_ms)
        self.wait_for_page("the dialog", DIALOG_OPEN)
        said = self.say.wait_for(r"Brellwin Dialog", rf"Your score is {NUMBER}")
        score = spoken_number(re.search(rf"Your score is ({NUMBER})", " ".join(said)).group(1))
        shown = self.js("document.getElementById('Comment').textContent")
        if shown != f"Your score is {score}":
            raise Failure(f"heard score {score}; the dialog shows {shown!r}")

    def no_browser_menu(self):
        self.say.set_mark()
        self.s.keys("F10")
        try:
            self.say.wait_without(r"File menu|Help menu|menu bar", 1.5)
        finally:
            # Out of the browser's menu, where it opened, then OK.
            if any(re.search("File menu", u) for u in self.say.since_mark()):
                self.s.keys("Escape")
            self.press("Return")
        self.wait_for_page("OK to close the dialog", f"!{DIALOG_OPEN}")
        self.page_has_focus("after OK at a game's end")

    def status_focused(self):
        self.press("F10", r"^Game collapsed")
        heard = self.press("Tab", self.status_heard)
        spoken, shown = spoken_figures(" ".join(heard)), self.figures()
        if spoken != shown:
            raise Failure(f"heard the status as {spoken} ({' | '.join(heard)}) as it came to it; it shows {shown}")
        self.say.set_mark()
        self.advance()
        self.say.wait_without(r"seconds left|slash", 2.0)

    def help(self):
        self.press("alt+h", r"^Index\b")
        self.say.set_mark()
        self.s.keys("Return")
        self.wait_for_help()
        # What the help says, any of its first lines.
        text = r"Brellwin|Herd the flock|Contents|How to play|goal|flock of sheep|link"
        if self.engine == "webkit":
            self.say.wait_for(r"Brellwin Help frame")
            # MiniBrowser gives a new window's keyboard to its own tool bar, where Down
            # reads nothing; Tab takes it into the page.
            print(
                "  skip reading the help line by line in webkit: MiniBrowser keeps a new window's "
                "keyboard on its tool bar, where Orca's Down reads nothing",
                flush=True,
            )
            self.press("Tab", text)
        else:
            # Firefox's new tab, in browse mode once its document is in.
            self.say.wait_for(r"Browse mode|Finished loading")
            self.say.wait_for_silence(1.0)
            heard = []
            for _ in range(2):
                heard += self.press("Down", SOMETHING)
            if not any(re.search(text, u) for u in heard):
                raise Failure(f"Down read {heard}, none of the help's first lines")
        self.press("Escape", TITLE)
