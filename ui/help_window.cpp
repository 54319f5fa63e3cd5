// help_window.cpp: shows help topics strictly as plain text.
#include "help_window.h"

#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

#include <utility>

namespace brellwin::ui {

THelpWindow::THelpWindow()
    : topics_(new QListWidget(this)), text_(new QPlainTextEdit(this))
{
    setObjectName("HelpWindow");
    setWindowTitle("Brellwin Help");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The file lines its columns up with spaces.
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setObjectName("HelpText");
    topics_->setObjectName("HelpTopics");
    topics_->setMaximumWidth(180);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(topics_);
    layout->addWidget(text_, 1);
    // Wide enough for the file's 80-column lines, so nothing hides sideways.
    const int textWidth = text_->fontMetrics().horizontalAdvance(QString(80, QLatin1Char('x'))) +
                          2 * text_->frameWidth() + text_->verticalScrollBar()->sizeHint().width() +
                          2 * static_cast<int>(text_->document()->documentMargin());
    resize(topics_->maximumWidth() + textWidth + 3 * layout->spacing() + 24, 520);
    connect(topics_, &QListWidget::currentRowChanged, this, &THelpWindow::ShowTopic);
}

void THelpWindow::ShowContents(THelpDocument doc)
{
    doc_ = std::move(doc);
    const QSignalBlocker block(topics_);
    topics_->clear();
    for (const THelpTopic& t : doc_.Topics)
        topics_->addItem(t.Title);
    JumpID(ContentsTopic);
    show();
    raise();
    activateWindow();
}

bool THelpWindow::JumpID(const QString& id)
{
    for (int i = 0; i < doc_.Topics.size(); ++i) {
        if (doc_.Topics[i].Id == id) {
            topics_->setCurrentRow(i);
            ShowTopic(i);
            return true;
        }
    }
    return false;
}

QString THelpWindow::CurrentTopic() const
{
    const int i = topics_->currentRow();
    return i >= 0 && i < doc_.Topics.size() ? doc_.Topics[i].Id : QString();
}

QString THelpWindow::Text() const
{
    return text_->toPlainText();
}

void THelpWindow::ShowTopic(int index)
{
    if (index < 0 || index >= doc_.Topics.size())
        return;
    const THelpTopic& t = doc_.Topics[index];
    setWindowTitle("Brellwin Help - " + t.Title);
    text_->setPlainText(t.Text);
}

} // namespace brellwin::ui
