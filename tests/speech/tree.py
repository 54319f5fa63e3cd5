# tree.py: what the accessibility tree holds, read beside the speech where the speech alone is vague.
import pyatspi

from session import Failure, wait_until


def application(name, timeout=20):
    """The running program of that name on the accessibility bus."""

    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        return None

    return wait_until(f"the program {name} on the accessibility bus", find, timeout, 0.2)


def descendants(root, keep=lambda o: True, depth=14):
    """Every object under root that keep accepts, in order."""
    found = []

    def walk(o, d):
        if o is None or d > depth:
            return
        try:
            if keep(o):
                found.append(o)
            children = [o.getChildAtIndex(i) for i in range(o.childCount)]
        except Exception:
            return  # gone while it was read
        for c in children:
            walk(c, d + 1)

    walk(root, 0)
    return found


def by_role(root, role):
    return descendants(root, lambda o: o.getRole() == role)


def one(root, role, name=None):
    """The one object of that role (and name) under root."""
    found = [o for o in by_role(root, role) if name is None or o.name == name]
    if len(found) != 1:
        names = [o.name for o in by_role(root, role)]
        raise Failure(f"expected one {pyatspi.Role(role).value_nick if hasattr(role, 'value_nick') else role}"
                      f"{' named ' + repr(name) if name else ''}; found {names}")
    return found[0]


def has(obj, state):
    return obj.getState().contains(state)


def caret_line(obj):
    """The line of text the caret is on."""
    text = obj.queryText()
    line, _, _ = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)
    return line.strip()
