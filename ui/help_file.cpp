// help_file.cpp: checks and splits the help file; it is outside input, so trust nothing in it.
#include "help_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>

namespace brellwin::ui {
namespace {

[[noreturn]] void Fail(const QString& name, const QString& why)
{
    throw EHelpFile(QString("The help file %1 %2").arg(name, why).toStdString());
}

// Text is anything but NUL and the control characters other than tab, line
// feed, carriage return and form feed.
bool LooksBinary(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f')
            return true;
        if (u == 0x7F)
            return true;
    }
    return false;
}

} // namespace

const THelpTopic* THelpDocument::Find(const QString& id) const
{
    for (const THelpTopic& t : Topics) {
        if (t.Id == id)
            return &t;
    }
    return nullptr;
}

THelpDocument ParseHelp(const QByteArray& bytes, const QString& name)
{
    if (bytes.isEmpty())
        Fail(name, "is empty");
    if (bytes.size() > MaxHelpFileSize)
        Fail(name, QString("is larger than %1 KiB").arg(MaxHelpFileSize / 1024));
    QStringDecoder decode(QStringConverter::Utf8);
    const QString text = decode(bytes);
    if (decode.hasError() || LooksBinary(text))
        Fail(name, "is not a text file");

    THelpDocument doc;
    QStringList body;
    auto finish = [&] {
        if (doc.Topics.isEmpty())
            return;
        while (!body.isEmpty() && body.last().trimmed().isEmpty())
            body.removeLast();
        doc.Topics.last().Text = body.join('\n');
        body.clear();
    };
    QString all = text;
    all.remove('\r');
    for (const QString& line : all.split('\n')) {
        if (line.startsWith("== ")) {
            finish();
            const QString head = line.mid(3).trimmed();
            const qsizetype space = head.indexOf(' ');
            THelpTopic topic;
            topic.Id = space < 0 ? head : head.left(space);
            topic.Title = space < 0 ? head : head.mid(space + 1).trimmed();
            if (topic.Id.isEmpty())
                Fail(name, "has a topic without an id");
            doc.Topics.append(topic);
        } else if (!doc.Topics.isEmpty()) {
            body.append(line);
        } else if (!line.startsWith('#') && !line.trimmed().isEmpty()) {
            Fail(name, "has text before its first topic");
        }
    }
    finish();
    if (doc.Find(ContentsTopic) == nullptr)
        Fail(name, "has no contents topic");
    return doc;
}

THelpDocument LoadHelpFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        Fail(path, "was not found");
    if (!info.isFile())
        Fail(path, "is not a file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(path, "cannot be read: " + file.errorString());
    // One byte past the cap tells a huge file from one of exactly the cap.
    const QByteArray bytes = file.read(MaxHelpFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        Fail(path, "cannot be read: " + file.errorString());
    return ParseHelp(bytes, path);
}

} // namespace brellwin::ui
