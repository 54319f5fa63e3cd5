// field_keys.cpp: which key is which, read from the sound's design, and the arrows' held and tapped states.
#include "field_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include "design_text.h"
#include "sound_design.h"

namespace brellwin::ui {
namespace {

using sound::TSoundKey;

bool Is(const QKeyEvent& e, const TSoundKey& key)
{
    return e.key() == QKeySequence(Text(key.Sequence))[0].key();
}

// The arrow's flag in a set of held keys, or nothing for another key.
bool* Arrow(sound::TShepherdKeys& keys, const QKeyEvent& e)
{
    if (Is(e, sound::LeftKey))
        return &keys.Left;
    if (Is(e, sound::RightKey))
        return &keys.Right;
    if (Is(e, sound::UpKey))
        return &keys.Up;
    if (Is(e, sound::DownKey))
        return &keys.Down;
    return nullptr;
}

// The sound's keys are plain keys: with Ctrl or Alt they are someone else's.
bool Plain(const QKeyEvent& e)
{
    return (e.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

TFieldKeys::TFieldKeys(QWidget* field) : QObject(field)
{
    field->installEventFilter(this);
    field->setAccessibleDescription(FieldKeysDescription());
}

sound::TShepherdKeys TFieldKeys::TakeHeld()
{
    const sound::TShepherdKeys keys{held_.Left || tapped_.Left, held_.Right || tapped_.Right, held_.Up || tapped_.Up,
                                    held_.Down || tapped_.Down, held_.Shift || tapped_.Shift};
    tapped_ = {};
    return keys;
}

bool TFieldKeys::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: return Pressed(static_cast<const QKeyEvent&>(*event));
    case QEvent::KeyRelease: return Released(static_cast<const QKeyEvent&>(*event));
    case QEvent::FocusOut:
        // Whatever is let go elsewhere never comes back here.
        held_ = {};
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

bool TFieldKeys::Pressed(const QKeyEvent& e)
{
    const bool shift = e.modifiers().testFlag(Qt::ShiftModifier);
    if (e.key() == Qt::Key_Shift) {
        held_.Shift = tapped_.Shift = true;
        return false;
    }
    if (bool* held = Arrow(held_, e);
        held != nullptr && (Plain(e) || (e.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier)) {
        // A held key repeats; it is held all the same.
        if (!e.isAutoRepeat()) {
            *held = true;
            *Arrow(tapped_, e) = true;
        }
        held_.Shift = shift;
        tapped_.Shift = tapped_.Shift || shift;
        return true;
    }
    if (!Plain(e))
        return false;
    if (Is(e, sound::VolumeUpKey) || Is(e, sound::VolumeDownKey)) {
        emit volumeStepped(Is(e, sound::VolumeUpKey) ? 1 : -1);
        return true;
    }
    // One press, one change, however long the key is held.
    const bool once = !e.isAutoRepeat();
    if (Is(e, sound::CentreKey)) {
        if (once)
            emit centre();
        return true;
    }
    if (Is(e, sound::SoundKey)) {
        if (once)
            emit soundToggled();
        return true;
    }
    if (Is(e, sound::MonoKey)) {
        if (once)
            emit monoToggled();
        return true;
    }
    return false;
}

bool TFieldKeys::Released(const QKeyEvent& e)
{
    if (e.key() == Qt::Key_Shift) {
        held_.Shift = false;
        return false;
    }
    bool* held = Arrow(held_, e);
    if (held == nullptr)
        return false;
    if (!e.isAutoRepeat())
        *held = false;
    return true;
}

QString FieldKeysDescription()
{
    using namespace sound;
    return Text(FieldKeysWords)
        .arg(Text(SoundKey.Name), Text(CentreKey.Name), Text(VolumeUpKey.Name), Text(VolumeDownKey.Name), Text(MonoKey.Name));
}

} // namespace brellwin::ui
