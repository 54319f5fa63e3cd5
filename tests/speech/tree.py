# tree.py: what the accessibility tree holds, read beside the speech where the speech alone is vague.
import pyatspi

from session import STARTED, Failure, wait_until


def application(name, timeout=STARTED):
    """The running program of that name on the accessibility bus."""

    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        return next((app for app in desktop if app is not None and app.name == name), None)

    return wait_until(f"the program {name} on the accessibility bus", find, timeout, 0.2)


def by_role(root, role):
    """Every object of that role under root, in order."""
    # An object that goes while it is read is passed over.
    return pyatspi.findAllDescendants(root, lambda o: o is not None and o.getRole() == role)


def role_name(role):
    """ROLE_STATUS_BAR as "status bar"."""
    return str(role).removeprefix("ROLE_").lower().replace("_", " ")


def one(root, role, name=None):
    """The one object of that role (and name) under root."""
    found = by_role(root, role)
    named = [o for o in found if name is None or o.name == name]
    if len(named) != 1:
        raise Failure(
            f"expected one {role_name(role)}{' named ' + repr(name) if name else ''}; found {[o.name for o in found]}"
        )
    return named[0]


def has(obj, state):
    return obj.getState().contains(state)


def caret_line(obj):
    """The line of text the caret is on."""
    text = obj.queryText()
    line, _, _ = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)
    return line.strip()
