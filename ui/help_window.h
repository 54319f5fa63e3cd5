// help_window.h: the help window, a browser over the help file's HTML, its topics as anchors.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextBrowser>

namespace brellwin::ui {

// A window of its own, so that a dialog over the game leaves it usable, as a
// separate help program would be. Escape and Ctrl+W close it. The file is
// outside input: it may link within itself and nowhere else, and nothing it
// names is loaded.
class THelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    THelpWindow();

    // Shows html from its top, the contents, and brings the window up.
    void ShowContents(const QString& html);
    // Goes to the topic whose anchor is id; false when there is none.
    bool JumpID(const QString& id);

    // The anchor last gone to; empty at the contents.
    QString CurrentTopic() const { return topic_; }
    // The anchors of the text shown, in order.
    QStringList Topics() const;

private:
    void Follow(const QUrl& link);
    // The paragraph the topic's anchor is in, its heading, and its text.
    QTextBlock BlockOf(const QString& id) const;
    QString TitleOf(const QString& id) const;

    QString topic_;
};

} // namespace brellwin::ui
