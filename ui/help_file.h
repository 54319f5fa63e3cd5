// help_file.h: reading the program's help file, an HTML page with one anchor per topic.
#pragma once

#include <QByteArray>
#include <QString>

#include "errors.h"

namespace brellwin::ui {

inline constexpr qint64 MaxHelpFileSize = 1024 * 1024;

// A help file that cannot be shown; the message names the file and why.
class EHelpFile : public Exception {
public:
    using Exception::Exception;
};

// The file's bytes as text: UTF-8, not empty, at most MaxHelpFileSize bytes
// and free of control characters. name is only for the messages. Throws EHelpFile.
QString HelpText(const QByteArray& bytes, const QString& name);
// Reads at most MaxHelpFileSize bytes of path as HelpText. Throws EHelpFile.
QString LoadHelpFile(const QString& path);

} // namespace brellwin::ui
