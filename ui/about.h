// about.h: the About and score dialog, AboutBox.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace brellwin::ui {

class TPanel;

// Help/About shows it with an empty score line, the end of a game with the
// score. Only OK closes it: a click, or Enter as the default button.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner);

    // Centred on the screen, application-modal, returns at once; accepted()
    // follows when OK is pressed. Throws EInvalidOperation when open already.
    void ShowModal();

    TPanel* Panel1;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Comment;
    QPushButton* OKButton;

protected:
    void showEvent(QShowEvent* event) override;

public slots:
    // No cancel button and no close box: Escape and the window manager's
    // close leave the dialog open.
    void reject() override {}
};

} // namespace brellwin::ui
