// help_file.cpp: checks the help file's bytes; it is outside input, so trust nothing in it.
#include "help_file.h"

#include <QFile>
#include <QFileInfo>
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

QString HelpText(const QByteArray& bytes, const QString& name)
{
    if (bytes.isEmpty())
        Fail(name, "is empty");
    if (bytes.size() > MaxHelpFileSize)
        Fail(name, QString("is larger than %1 KiB").arg(MaxHelpFileSize / 1024));
    QStringDecoder decode(QStringConverter::Utf8);
    const QString text = decode(bytes);
    if (decode.hasError() || LooksBinary(text))
        Fail(name, "is not a text file");
    return text;
}

QString LoadHelpFile(const QString& path)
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
    return HelpText(bytes, path);
}

} // namespace brellwin::ui
