// accessible.h: what the window tells a screen reader where Qt's own account of its parts falls short.
#pragma once

#include <QAccessible>

class QMenu;
class QObject;
class QWidget;

namespace brellwin::ui {

// Puts in, once, the interfaces below; Qt asks them before its own. Needs
// the application object.
void InstallAccessibleParts();

// The role a screen reader is told for widget, in place of Qt's guess for
// a plain QWidget or QDialog. StatusBar is a status item: its name is the
// widget's accessible name, a colon and the caption of its one action, and
// it has no children (the action is not a command).
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

// Tells a screen reader that object's name is new, so that what it keeps
// of it is read again; it does not speak it unless it has the focus.
void NameChanged(QObject* object);

// Qt's menus give no focus back to the item of a submenu that closes while
// its parent stays open (Left, Escape): this does, so that a screen reader
// says where the keyboard is.
void FocusParentItemOnClose(QMenu* submenu);

} // namespace brellwin::ui
