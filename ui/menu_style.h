// menu_style.h: the menus' look where the platform's differs from the game's: plain check marks, and the bars' edge sharp at every scale.
#pragma once

#include <QProxyStyle>

namespace brellwin::ui {

// The option items show a check mark on the chosen item and nothing on the
// others, where Qt's own styles draw a box or a radio button on every item.
class TMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
};

// For the menu bars: their lower edge as sharp at every whole scale as at
// one device pixel a pixel.
class TMenuBarStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
};

// For the status item's bar: Alt alone must not lead the keyboard there.
class TStatusBarStyle : public TMenuBarStyle {
    Q_OBJECT
public:
    using TMenuBarStyle::TMenuBarStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const override;
};

} // namespace brellwin::ui
