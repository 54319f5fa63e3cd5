// help_window.h: the program's own help viewer: the topic list and one topic's text.
#pragma once

#include <QWidget>

#include "help_file.h"

class QListWidget;
class QPlainTextEdit;

namespace brellwin::ui {

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    THelpWindow();

    // Shows the file, opened at its contents topic.
    void ShowContents(THelpDocument doc);
    // Goes to a topic of the file shown; false when it has no such topic.
    bool JumpID(const QString& id);

    QString CurrentTopic() const;
    QString Text() const;

private:
    void ShowTopic(int index);

    THelpDocument doc_;
    QListWidget* topics_;
    QPlainTextEdit* text_;
};

} // namespace brellwin::ui
