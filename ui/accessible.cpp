// accessible.cpp: the menu items as a screen reader should know them, roles for plain widgets, and the status item.
#include "accessible.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace brellwin::ui {
namespace {

constexpr char RoleProperty[] = "brellwinAccessibleRole";

// A caption as it reads: "&Mid" is "Mid", "&&" an ampersand.
QString Plain(const QString& caption)
{
    QString s;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        s += caption[i];
    }
    return s;
}

// One of a group of which exactly one is chosen: a radio item.
bool IsRadioItem(const QAction* action)
{
    const QActionGroup* group = action->actionGroup();
    return action->isCheckable() && group != nullptr && group->exclusionPolicy() != QActionGroup::ExclusionPolicy::None;
}

// An item of a menu or of the menu bar: Owner is QMenu or QMenuBar, which
// share these calls but no class that has them. Qt's own tells every item as
// a plain menu item: a chosen option is "checked" and the others are nothing,
// and a submenu's item does not say that it opens one. Here an option is a
// radio item, chosen or not, and a submenu's item is collapsed or expanded.
template <typename Owner>
class TMenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TMenuItemAccessible(Owner* owner, QAction* action) : owner_(owner), action_(action) {}

    bool isValid() const override { return !owner_.isNull() && !action_.isNull(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return owner_->window()->windowHandle(); }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_); }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && action_->menu() != nullptr ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
    }
    int childCount() const override { return action_->menu() != nullptr ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr && action_->menu() != nullptr && child->object() == action_->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return Plain(action_->text());
        if (t == QAccessible::Accelerator)
            return action_->shortcut().toString(QKeySequence::NativeText);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        const QRect r = owner_->actionGeometry(action_);
        return r.isValid() ? QRect(owner_->mapToGlobal(r.topLeft()), r.size()) : QRect();
    }

    QAccessible::Role role() const override
    {
        if (action_->isSeparator())
            return QAccessible::Separator;
        return IsRadioItem(action_) ? QAccessible::RadioButton : QAccessible::MenuItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !owner_->isVisible() || !action_->isVisible();
        s.focusable = !action_->isSeparator();
        s.focused = owner_->activeAction() == action_;
        s.disabled = action_->isSeparator() || !action_->isEnabled();
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        if (const QMenu* menu = action_->menu()) {
            s.hasPopup = true;
            s.expandable = true;
            s.expanded = menu->isVisible();
            s.collapsed = !menu->isVisible();
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (action_->isSeparator())
            return {};
        return {action_->menu() != nullptr ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override
    {
        if (!action_->isEnabled())
            return;
        if (name == pressAction() && action_->menu() == nullptr) {
            action_->trigger();
        } else if (name == showMenuAction() && action_->menu() != nullptr) {
            owner_->setActiveAction(action_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<Owner> owner_;
    QPointer<QAction> action_;
};

// The item's interface, made for the menu or menu bar that shows it; none
// for an action no menu shows, nor for the status item's caption, which is
// not a command.
QAccessibleInterface* MenuItemAccessible(QAction* action)
{
    for (QObject* o : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(o))
            return new TMenuItemAccessible<QMenu>(menu, action);
        if (auto* bar = qobject_cast<QMenuBar*>(o))
            return bar->property(RoleProperty).isValid() ? nullptr : new TMenuItemAccessible<QMenuBar>(bar, action);
    }
    return nullptr;
}

// A menu: Qt's own knows its items only as plain menu items and separators,
// and loses a radio item among them.
class TMenuAccessible : public QAccessibleWidget {
public:
    explicit TMenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QMenu* menu() const { return static_cast<QMenu*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? Plain(menu()->title()) : QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAction*> items = menu()->actions();
        return index >= 0 && index < items.size() ? QAccessible::queryAccessibleInterface(items[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child == nullptr ? -1 : static_cast<int>(menu()->actions().indexOf(qobject_cast<QAction*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAction* item = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return item != nullptr ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }
    // The item that opens it, where there is one.
    QAccessibleInterface* parent() const override
    {
        QAction* item = menu()->menuAction();
        if (QAccessibleInterface* opener = item != nullptr ? QAccessible::queryAccessibleInterface(item) : nullptr)
            return opener;
        return QAccessibleWidget::parent();
    }
};

// The status item: a menu bar of one caption to the eye, a status bar to a
// screen reader, named with its caption so that the figures are read with it.
class TStatusAccessible : public QAccessibleWidget {
public:
    explicit TStatusAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StatusBar) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const QList<QAction*> items = widget()->actions();
        const QString shown = items.isEmpty() ? QString() : Plain(items.first()->text());
        return widget()->accessibleName() + ": " + shown;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        const QVariant role = widget->property(RoleProperty);
        if (!role.isValid()) {
            if (auto* menu = qobject_cast<QMenu*>(widget))
                return new TMenuAccessible(menu);
            return nullptr;
        }
        const auto r = static_cast<QAccessible::Role>(role.toInt());
        if (r == QAccessible::StatusBar)
            return new TStatusAccessible(widget);
        return new QAccessibleWidget(widget, r);
    }
    if (auto* action = qobject_cast<QAction*>(object))
        return MenuItemAccessible(action);
    return nullptr;
}

} // namespace

void InstallAccessibleParts()
{
    // Qt keeps a factory once however often it is put in.
    QAccessible::installFactory(Factory);
}

void SetAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    widget->setProperty(RoleProperty, static_cast<int>(role));
    // An interface Qt made before the widget had its role goes, so that the
    // next one asked for is made with it.
    QAccessibleInterface* known = QAccessible::queryAccessibleInterface(widget);
    if (known != nullptr && known->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

void NameChanged(QObject* object)
{
    QAccessibleEvent event(object, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void FocusParentItemOnClose(QMenu* submenu)
{
    QObject::connect(submenu, &QMenu::aboutToHide, submenu, [submenu] {
        // Once it is hidden: the parent closes with it when an item was chosen.
        QMetaObject::invokeMethod(
            submenu,
            [submenu] {
                QAction* item = submenu->menuAction();
                for (QObject* o : item->associatedObjects()) {
                    auto* parent = qobject_cast<QMenu*>(o);
                    if (parent == nullptr || !parent->isVisible() || parent->activeAction() != item)
                        continue;
                    QAccessibleEvent focus(parent, QAccessible::Focus);
                    focus.setChild(static_cast<int>(parent->actions().indexOf(item)));
                    QAccessible::updateAccessibility(&focus);
                }
            },
            Qt::QueuedConnection);
    });
}

} // namespace brellwin::ui
