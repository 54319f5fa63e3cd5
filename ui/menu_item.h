// menu_item.h: a menu item as the game's menus know it: Caption, Checked, Tag and a click.
#pragma once

#include <QAction>
#include <QList>
#include <QString>

#include <cstdint>

class QMenu;
class QWidget;

namespace brellwin::ui {

// A caption of "-" makes a separator line. An item gets a submenu with its
// first child. Check marks are plain marks: a click never changes them, the
// handler does.
class TMenuItem : public QAction {
    Q_OBJECT
public:
    TMenuItem(const QString& name, const QString& caption, QWidget* owner);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);
    std::int16_t Tag() const { return tag_; }
    void SetTag(std::int16_t tag) { tag_ = tag; }

    // Appends child to this item's submenu, creating the submenu first.
    void Add(TMenuItem* child);
    QList<TMenuItem*> Items() const;

signals:
    // The player chose the item; sender is the item itself.
    void Click(QObject* sender);

private:
    QWidget* owner_;
    QMenu* submenu_ = nullptr;
    std::int16_t tag_ = 0;
};

} // namespace brellwin::ui
