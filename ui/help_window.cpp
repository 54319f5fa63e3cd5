// help_window.cpp: showing the help file and moving between its topics.
#include "help_window.h"

#include <QKeySequence>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace brellwin::ui {
namespace {

// Qt's own document reads any local file a page names, as images or style.
class TSelfContainedDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

THelpWindow::THelpWindow() : QTextBrowser(nullptr)
{
    setDocument(new TSelfContainedDocument(this));
    setObjectName("HelpWindow");
    setWindowTitle("Brellwin Help");
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // A caret the arrow keys move line by line, as in a reader's document,
    // so that a screen reader reads the line the caret comes to.
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    connect(this, &QTextBrowser::anchorClicked, this, &THelpWindow::Follow);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);
    resize(560, 520);
}

void THelpWindow::ShowContents(const QString& html)
{
    setHtml(html);
    topic_.clear();
    setWindowTitle("Brellwin Help - Contents");
    verticalScrollBar()->setValue(0);
    show();
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

QStringList THelpWindow::Topics() const
{
    QStringList names;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            names += it.fragment().charFormat().anchorNames();
    }
    names.removeDuplicates();
    return names;
}

QTextBlock THelpWindow::BlockOf(const QString& id) const
{
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(id))
                return b;
        }
    }
    return {};
}

QString THelpWindow::TitleOf(const QString& id) const
{
    const QTextBlock b = BlockOf(id);
    return b.isValid() ? b.text().trimmed() : QString();
}

bool THelpWindow::JumpID(const QString& id)
{
    if (id.isEmpty() || !Topics().contains(id))
        return false;
    topic_ = id;
    const QString title = TitleOf(id);
    setWindowTitle("Brellwin Help - " + (title.isEmpty() ? id : title));
    // The caret too, so that reading line by line begins at the topic.
    if (const QTextBlock b = BlockOf(id); b.isValid())
        setTextCursor(QTextCursor(b));
    scrollToAnchor(id);
    return true;
}

void THelpWindow::Follow(const QUrl& link)
{
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment())
        JumpID(link.fragment());
}

} // namespace brellwin::ui
