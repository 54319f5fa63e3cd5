// menu_item.cpp: menu items over Qt actions, with check marks that only handlers change.
#include "menu_item.h"

#include <QMenu>
#include <QWidget>

namespace brellwin::ui {

TMenuItem::TMenuItem(const QString& name, const QString& caption, QWidget* owner)
    : QAction(caption, owner), owner_(owner)
{
    setObjectName(name);
    setSeparator(caption == "-");
    connect(this, &QAction::triggered, this, [this](bool checked) {
        // Qt has just flipped a checkable item; put the mark back as it was.
        if (isCheckable())
            setChecked(!checked);
        emit Click(this);
    });
}

void TMenuItem::SetChecked(bool checked)
{
    setCheckable(true);
    setChecked(checked);
}

void TMenuItem::Add(TMenuItem* child)
{
    if (submenu_ == nullptr) {
        submenu_ = new QMenu(owner_);
        submenu_->setObjectName(objectName() + "Menu");
        setMenu(submenu_);
    }
    submenu_->addAction(child);
}

QList<TMenuItem*> TMenuItem::Items() const
{
    QList<TMenuItem*> items;
    if (submenu_ != nullptr) {
        for (QAction* a : submenu_->actions()) {
            if (auto* item = qobject_cast<TMenuItem*>(a))
                items.append(item);
        }
    }
    return items;
}

} // namespace brellwin::ui
