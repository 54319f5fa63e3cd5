# page_walk.py: the page walked by keyboard under the screen reader in Firefox ESR or WebKitGTK, and
# what is heard at each step; the page's paused clock is moved on from here, so that a game ends at once.
import json
import os
import re
import subprocess

from session import Failure, wait_until

NOT_CHOSEN = "not selected radio menu item"
CHOSEN = "selected radio menu item"
TITLE = r"Brellwin 1 ?\.1a"
# The status as it stands after its label, or in words.
STATUS = (r"(Score, best score and seconds left\W.*?(minus )?\d+ slash (minus )?\d+ T colon \d+"
          r"|Score\s+(minus\s+)?\d+, best\s+(minus\s+)?\d+, \d+ seconds? left).*status ?bar")
NUMBER = r"(minus )?\d+"
# Anything said but the echo of the key just pressed.
SOMETHING = r"^(?!(escape|return|enter|F10|tab) ?$)\S"

# The game's tick and a 60-second game in ticks, as the game's design has them.
TICK_MS = 50
GAME_TICKS = 1159


def spoken_number(words):
    return -int(words.split()[-1]) if words.startswith("minus") else int(words)


class PageWalk:
    def __init__(self, session, engine, site, root, step):
        self.s = session
        self.say = session.speech
        self.engine = engine
        self.site = site
        self.host_script = os.path.join(root, "web/tests/speech/page_host.mjs")
        self.step = step

    # ---- the page's host, which holds the browser

    def start_host(self):
        if not os.path.exists(os.path.join(self.site, "index.html")):
            raise Failure(f"no site built in {self.site}")
        web = os.path.dirname(os.path.dirname(os.path.dirname(self.host_script)))
        if not os.path.isdir(os.path.join(web, "node_modules", "puppeteer-core")):
            raise Failure(f"the page's drivers are not installed: npm ci in {web} (web/tests/run does it)")
        err = open(os.path.join(self.s.dir, f"{self.engine}-host.log"), "ab")
        self.host = subprocess.Popen(["node", self.host_script, self.engine, self.site], env=self.s.env,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=err, text=True,
                                     start_new_session=True)
        err.close()
        self.s.procs.append(self.host)
        line = wait_until("the browser and the page", self.host.stdout.readline, 60)
        if json.loads(line).get("ready") is not True:
            raise Failure(f"the page's host said {line!r}")

    def ask(self, command):
        self.host.stdin.write(json.dumps(command) + "\n")
        self.host.stdin.flush()
        answer = json.loads(self.host.stdout.readline() or '{"error": "the host ended"}')
        if "error" in answer:
            raise Failure(f"in the page: {answer['error']}")
        return answer["ok"]

    def js(self, expr):
        return self.ask({"eval": expr})

    def run_clock(self, ms):
        self.ask({"run": ms})

    def press(self, key, *heard, timeout=10):
        self.say.set_mark()
        self.s.keys(key)
        return self.say.wait_for(*heard, timeout=timeout) if heard else []

    def recover(self):
        """After a failed step: out of any menu and dialog, and the keyboard back in the page,
        given by a click in its empty part, so that the next step starts where it should."""
        self.s.keys("Escape", "Escape")
        if self.js("document.getElementById('AboutBox').open"):
            self.s.keys("Return")
        if not self.js("document.hasFocus()"):
            geometry = self.s.run(["xdotool", "getactivewindow", "getwindowgeometry", "--shell"])
            size = dict(line.split("=") for line in geometry.split())
            self.s.run(["xdotool", "getactivewindow", "mousemove", "--window", "%1",
                        str(int(size["WIDTH"]) - 20), str(int(size["HEIGHT"]) - 20), "click", "1"])
            wait_until("the page to have the focus", lambda: self.js("document.hasFocus()"), 5)
        self.say.wait_for_silence(0.5, timeout=20)

    def help_in_front(self):
        return "Brellwin Help" in self.s.run(["xdotool", "getactivewindow", "getwindowname"], check=False)

    def wait_for_help(self):
        """The help's tab in front. Now and then, under Xvfb, the browser has not opened it
        10 s after Return on Index: then what the page shows is told, and, with Index still
        the item the keyboard is on, Return is pressed once more, and said so."""
        try:
            wait_until("the help's window", self.help_in_front, 10, 0.2)
            return
        except Failure:
            state = self.js("JSON.stringify({ focus: document.activeElement?.id ?? null, menus: "
                            "document.querySelectorAll('[role=menu]:not([hidden])').length, "
                            "error: document.getElementById('ErrorBox')?.open ?? false })")
            print(f"  the help's window not in front 10 s after Return on Index; the page: {state}", flush=True)
            if '"focus":"Index1"' not in state:
                raise
        print("  Return on Index pressed again", flush=True)
        self.s.keys("Return")
        wait_until("the help's window", self.help_in_front, 20, 0.2)

    def page_has_focus(self, what):
        # A page whose window lost the keyboard says so here, where its speech may say nothing.
        if not self.js("document.hasFocus()"):
            raise Failure(f"{what}: the page does not have the keyboard's focus")

    # ---- the walk

    def run(self):
        with self.step("load: the page's title", fatal=True):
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
            self.say.wait_for_silence(1.0, timeout=20)

        with self.step("the status changes unannounced"):
            before = self.js("document.getElementById('Score1').textContent")
            self.say.set_mark()
            self.run_clock(20 * TICK_MS)
            if self.js("document.getElementById('Score1').textContent") == before:
                raise Failure(f"the status stayed {before!r} over 20 ticks")
            self.say.wait_without(r"seconds left|slash", 1.5)

        with self.step("the status on demand (Orca's status bar command)"):
            self.say.set_mark()
            self.s.key_twice("Insert+KP_Enter")
            self.say.wait_for(STATUS)

        with self.step("F10 and the arrows through the Game and Options menus"):
            self.press("F10", r"^Game collapsed")
            self.press("Down", r"^New\b")
            self.press("Down", r"^Exit\b")
            self.press("Right", r"^Speed collapsed")
            for key, item, state in (("Right", "Slow", NOT_CHOSEN), ("Down", "Mid", CHOSEN),
                                     ("Down", "Fast", NOT_CHOSEN), ("Down", "Veryfast", NOT_CHOSEN)):
                self.press(key, rf"^{item} {state}")
            self.press("Left", r"collapsed")
            self.press("Down", r"^Sheep collapsed")
            self.press("Right", rf"^20 sheep {NOT_CHOSEN}")
            self.press("Down", rf"^30 sheep {CHOSEN}")
            self.press("Left", r"collapsed")
            self.press("Down", r"^Timer collapsed")
            self.press("Right", rf"^60 sec {NOT_CHOSEN}")
            self.press("Down", rf"^120 sec {CHOSEN}")
            self.press("Up", rf"^60 sec {NOT_CHOSEN}")

        with self.step("choosing an option: the menus close, and the choice is checked"):
            self.press("Return")
            wait_until("the menus to close", lambda: self.js("document.querySelector('[role=menu]:not([hidden])') === null"), 5)
            checked = self.js("document.getElementById('N60sec1').getAttribute('aria-checked')")
            if checked != "true":
                raise Failure(f"60 sec is aria-checked={checked!r} after it was chosen")
            self.press("F10", r"^Game collapsed")
            self.press("Right", r"^Options\b")
            self.press("Down", r"^Speed collapsed")
            self.press("Down", r"^Sheep collapsed")
            self.press("Down", r"^Timer collapsed")
            self.press("Right", rf"^60 sec {CHOSEN}")

        with self.step("on to the Help menu, and out of the bar by Escape: the focus is back in the page"):
            self.press("Right", r"^Index\b")
            self.press("Down", r"^About\b")
            self.press("Escape", r"collapsed")
            self.press("Escape", SOMETHING)
            self.page_has_focus("after Escape out of the menu bar")

        with self.step("About: its caption and its text, then OK, and the focus is back"):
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
            wait_until("OK to close the dialog", lambda: not self.js("document.getElementById('AboutBox').open"), 5)
            self.page_has_focus("after OK")

        with self.step("a game played to its end at once: the caption and the score, then OK"):
            self.press("F10", r"^Game collapsed")
            self.press("Down", r"^New\b")
            self.press("Return")
            wait_until("the menus to close", lambda: self.js("document.querySelector('[role=menu]:not([hidden])') === null"), 5)
            self.say.set_mark()
            self.run_clock(GAME_TICKS * TICK_MS)
            wait_until("the dialog", lambda: self.js("document.getElementById('AboutBox').open"), 10)
            said = self.say.wait_for(r"Brellwin Dialog", rf"Your score is {NUMBER}", timeout=20)
            score = spoken_number(re.search(rf"Your score is ({NUMBER})", " ".join(said)).group(1))
            shown = self.js("document.getElementById('Comment').textContent")
            if shown != f"Your score is {score}":
                raise Failure(f"heard score {score}; the dialog shows {shown!r}")

        with self.step("while the dialog is open, F10 opens no browser menu"):
            self.say.set_mark()
            self.s.keys("F10")
            try:
                self.say.wait_without(r"File menu|Help menu|menu bar", 1.5)
            finally:
                # Out of the browser's menu, where it opened, then OK.
                if any(re.search("File menu", u) for u in self.say.since_mark()):
                    self.s.keys("Escape")
                self.press("Return")
            wait_until("OK to close the dialog", lambda: not self.js("document.getElementById('AboutBox').open"), 5)
            self.page_has_focus("after OK at a game's end")

        with self.step("the help: its window, then its text line by line, and Escape back to the game"):
            self.press("alt+h", r"^Index\b")
            self.say.set_mark()
            self.s.keys("Return")
            self.wait_for_help()
            # What the help says, any of its first lines.
            text = r"Brellwin|Herd the flock|Contents|How to play|goal|flock of sheep|link"
            if self.engine == "webkit":
                self.say.wait_for(r"Brellwin Help frame", timeout=20)
                # MiniBrowser gives a new window's keyboard to its own tool bar, where Down
                # reads nothing; Tab takes it into the page.
                print("  skip reading the help line by line in webkit: MiniBrowser keeps a new window's "
                      "keyboard on its tool bar, where Orca's Down reads nothing", flush=True)
                self.press("Tab", text)
            else:
                # Firefox's new tab, in browse mode once its document is in.
                self.say.wait_for(r"Browse mode|Finished loading", timeout=20)
                self.say.wait_for_silence(1.0, timeout=20)
                heard = []
                for _ in range(2):
                    heard += self.press("Down", SOMETHING)
                if not any(re.search(text, u) for u in heard):
                    raise Failure(f"Down read {heard}, none of the help's first lines")
            self.press("Escape", TITLE)

        self.host.stdin.close()
        self.s.stop(self.host, timeout=15)
