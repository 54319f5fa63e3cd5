// field_keys.h: the keys the focused field answers: the arrows held walk the shepherd, C takes it to the centre, and the sound's keys.
#pragma once

#include <QObject>
#include <QString>

#include "shepherd.h"

class QKeyEvent;
class QWidget;

namespace brellwin::ui {

// Watches the field's key events (as its event filter, its child) and names
// the keys in the field's accessible description, so that a screen reader
// says how to start when the field takes the focus. Every other key goes
// on to the field and the window as before.
class TFieldKeys : public QObject {
    Q_OBJECT
public:
    explicit TFieldKeys(QWidget* field);

    // The arrows and Shift held for the coming tick, once a tick: a key
    // pressed and let go since the last call counts as held.
    sound::TShepherdKeys TakeHeld();

signals:
    void centre();
    void soundToggled();
    void volumeStepped(int step); // +1 up, -1 down
    void monoToggled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Pressed(const QKeyEvent& key);
    bool Released(const QKeyEvent& key);

    sound::TShepherdKeys held_;
    sound::TShepherdKeys tapped_;
};

// What the field's accessible description says: every key, by its name.
QString FieldKeysDescription();

} // namespace brellwin::ui
