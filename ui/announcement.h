// announcement.h: a short answer to a key, shown over the field for a moment and spoken by a screen reader.
#pragma once

#include <QLabel>

class QTimer;

namespace brellwin::ui {

// A notification to a screen reader: Orca speaks one as it appears,
// wherever the focus is ("notification Sound on"), and keeps it among the
// notifications it lists. Qt 6.4 tells AT-SPI nothing that it could speak
// of a changed description or name, so this is the way a Qt window has to
// answer a key in words. To the eye, a small label in the field's corner.
class TAnnouncement : public QLabel {
    Q_OBJECT
public:
    explicit TAnnouncement(QWidget* field);

    // Shown anew, so that it is spoken even when the last one still shows.
    void Say(const QString& text);

    static constexpr int ShownMs = 2000;

private:
    QTimer* hide_;
};

} // namespace brellwin::ui
