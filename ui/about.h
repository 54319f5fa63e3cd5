// about.h: the About and score dialog, AboutBox.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace brellwin::ui {

// Help/About shows it with an empty score line, the end of a game with the
// score. Only OK closes it: a click, or Enter as the default button.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // Who draws the caption: the window system, or the dialog itself where
    // the toolkit's own frame would show buttons the design has not and cut
    // the caption short (Qt's frame on Wayland).
    enum class TCaption { System, Own };
    static TCaption PlatformCaption();

    explicit TAboutBox(QWidget* owner, TCaption caption = PlatformCaption());

    // Opens the dialog over its owner, which it blocks, and returns at once;
    // accepted() follows when OK is pressed. Other windows of the program
    // stay usable. Throws EInvalidOperation when the dialog is open already.
    void ShowModal();

    QLabel* Comment() const { return comment_; }

protected:
    void showEvent(QShowEvent* event) override;

public slots:
    // No cancel button and no close box: Escape and the window manager's
    // close leave the dialog open.
    void reject() override {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Centre();

    TCaption caption_;
    QFrame* panel_;
    QLabel* comment_;
    QPushButton* ok_;
};

} // namespace brellwin::ui
