// help_file.h: reading the program's help file, a plain text file of topics.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "errors.h"

namespace brellwin::ui {

// The file is UTF-8 text. Lines starting with "#" before the first topic are
// comments. A line "== ID Title" opens a topic; the lines up to the next
// such line are its text, shown as they are. The topic CONTENTS is required.
//
//   == CONTENTS Contents
//   How to play ........ HID_N0001
//   == HID_N0001 How to play
//   Herd the flock ...

inline constexpr qint64 MaxHelpFileSize = 1024 * 1024;
inline constexpr char ContentsTopic[] = "CONTENTS";

// A help file that cannot be shown; the message names the file and why.
class EHelpFile : public Exception {
public:
    using Exception::Exception;
};

struct THelpTopic {
    QString Id;
    QString Title;
    QString Text;
};

struct THelpDocument {
    QList<THelpTopic> Topics;
    // Null when there is no such topic.
    const THelpTopic* Find(const QString& id) const;
};

// name is only for the messages. Throws EHelpFile.
THelpDocument ParseHelp(const QByteArray& bytes, const QString& name);
// Reads at most MaxHelpFileSize bytes of path as text. Throws EHelpFile.
THelpDocument LoadHelpFile(const QString& path);

} // namespace brellwin::ui
