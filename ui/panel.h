// panel.h: a caption-less panel with an outer and an inner one-pixel bevel.
#pragma once

#include <QWidget>

namespace brellwin::ui {

class TPanel : public QWidget {
    Q_OBJECT
public:
    enum class TBevel { Lowered, Raised };

    explicit TPanel(QWidget* parent) : QWidget(parent) {}

    TBevel BevelOuter = TBevel::Lowered;
    TBevel BevelInner = TBevel::Raised;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace brellwin::ui
