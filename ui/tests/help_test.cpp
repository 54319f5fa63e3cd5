// help_test.cpp: where the help file is looked for; it is outside input: bad files say why; the shipped one lists every topic in its contents, teaches the game, and stays within itself.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include "design_text.h"
#include "help.h"
#include "help_file.h"
#include "help_window.h"
#include "sound_design.h"

using namespace brellwin;
using namespace brellwin::ui;

namespace {

QString ErrorOf(const QByteArray& bytes)
{
    try {
        HelpText(bytes, "brellwin.hlp");
    } catch (const EHelpFile& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

QString Shipped()
{
    return LoadHelpFile(BRELLWIN_HELP_SOURCE);
}

// A shipped topic's text, from its heading to the next topic's, its white
// space made single; empty if there is no such topic.
QString TopicText(const QString& topic)
{
    THelpWindow help;
    help.ShowContents(Shipped());
    const QStringList topics = help.Topics();
    const qsizetype at = topics.indexOf(topic);
    if (at < 0 || !help.JumpID(topic))
        return {};
    QTextCursor words = help.textCursor();
    if (at + 1 < topics.size() && help.JumpID(topics[at + 1]))
        words.setPosition(help.textCursor().position(), QTextCursor::KeepAnchor);
    else
        words.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    // A table's cells come between frame marks, which are no white space.
    return words.selectedText().replace(QChar(0xfdd0), ' ').replace(QChar(0xfdd1), ' ').simplified();
}

// The user's and the system's data folders, while it lives.
struct TDataFolders {
    QTemporaryDir home;
    QTemporaryDir system;
    TDataFolders()
    {
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        qputenv("XDG_DATA_DIRS", system.path().toLocal8Bit());
    }
    ~TDataFolders()
    {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_DIRS");
    }
};

// A help file in brellwin/ under dir whose one topic, HID_N0001, has this title.
bool PutHelpFile(const QTemporaryDir& dir, const QString& name, const char* title)
{
    QDir(dir.path()).mkpath("brellwin");
    QFile file(dir.filePath("brellwin/" + name));
    return file.open(QIODevice::WriteOnly) && file.write(QString("<p><a name=\"HID_N0001\">%1</a></p>").arg(title).toUtf8()) > 0;
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    // Where CMake installs it, then the user's and the system's data
    // folders; never beside a program outside the build tree. The first
    // place that holds the file is the one shown.
    void helpFileIsLookedForInTheDataFolders()
    {
        TDataFolders data;
        THelp help;
        help.HelpFile = "brellwin.hlp";
        QCOMPARE(help.HelpFileCandidates(),
                 (QStringList{QString(BRELLWIN_DATA_DIR) + "/brellwin.hlp", data.home.filePath("brellwin/brellwin.hlp"),
                              data.system.filePath("brellwin/brellwin.hlp")}));

        // A name no installed copy of the game has: only these folders hold it.
        help.HelpFile = QFileInfo(data.home.path()).fileName() + ".hlp";
        QVERIFY(!QFile::exists(help.HelpFileCandidates().first()));
        QVERIFY(PutHelpFile(data.system, help.HelpFile, "From the system"));
        help.HelpJump("HID_N0001");
        QCOMPARE(help.HelpWindow()->windowTitle(), QString("Brellwin Help - From the system"));
        QVERIFY(PutHelpFile(data.home, help.HelpFile, "From the user"));
        help.HelpJump("HID_N0001");
        QCOMPARE(help.HelpWindow()->windowTitle(), QString("Brellwin Help - From the user"));
    }

    // An absolute path is the one place looked in.
    void aPathIsTakenAsItIs()
    {
        THelp help;
        help.HelpFile = BRELLWIN_HELP_SOURCE;
        QCOMPARE(help.HelpFileCandidates(), QStringList{BRELLWIN_HELP_SOURCE});
    }

    // Tab, line feed, carriage return and form feed are the control
    // characters a text may hold; everything from the space up to '~' is text.
    void textIsKeptAsWritten() { QCOMPARE(HelpText("<p>caf\xc3\xa9</p>\r\n\t\f ~", "x"), QString("<p>caf\u00e9</p>\r\n\t\f ~")); }

    // The cap is 1 MiB: a file of exactly that many bytes is read whole.
    void aFileOfExactlyTheCapIsKept()
    {
        constexpr qint64 OneMiB = 1024 * 1024;
        QCOMPARE(ErrorOf(QByteArray(OneMiB, 'a')), QString());
        QTemporaryDir dir;
        QFile file(dir.filePath("full.hlp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(QByteArray(OneMiB, 'b')), OneMiB);
        file.close();
        QString text;
        try {
            text = LoadHelpFile(file.fileName());
        } catch (const EHelpFile& e) {
            QFAIL(e.what());
        }
        QCOMPARE(text.size(), OneMiB);
    }

    void badContentsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        QTest::newRow("empty") << QByteArray() << "is empty";
        QTest::newRow("NUL byte") << QByteArray("<p>ab\0cd</p>", 12) << "is not a text file";
        QTest::newRow("not UTF-8") << QByteArray("<p>\xff\xfe</p>") << "is not a text file";
        QTest::newRow("escape codes") << QByteArray("<p>\x1b[31m</p>") << "is not a text file";
        QTest::newRow("backspace") << QByteArray("<p>a\x08</p>") << "is not a text file";
        QTest::newRow("vertical tab") << QByteArray("<p>a\x0b</p>") << "is not a text file";
        QTest::newRow("unit separator") << QByteArray("<p>a\x1f</p>") << "is not a text file";
        QTest::newRow("DEL") << QByteArray("<p>a\x7f</p>") << "is not a text file";
        QTest::newRow("one byte past 1 MiB") << QByteArray(1024 * 1024 + 1, 'a') << "is larger than 1024 KiB";
    }
    void badContentsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        const QString error = ErrorOf(bytes);
        QVERIFY2(error.startsWith("The help file brellwin.hlp "), qPrintable(error));
        QVERIFY2(error.contains(why), qPrintable(error));
    }

    void filesThatCannotBeReadSayWhy()
    {
        QTemporaryDir dir;
        auto error = [](const QString& path) {
            try {
                LoadHelpFile(path);
            } catch (const EHelpFile& e) {
                return QString::fromStdString(e.what());
            }
            return QString();
        };
        QVERIFY(error(dir.filePath("missing.hlp")).endsWith("was not found"));
        QVERIFY(error(dir.path()).endsWith("is not a file"));
        // Larger than the cap, read no further than one byte past it.
        QFile big(dir.filePath("big.hlp"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(3 * MaxHelpFileSize, '#'));
        big.close();
        QVERIFY(error(big.fileName()).contains("is larger than"));
    }

    // The contents lists every topic the window finds, line for topic, in
    // the order they stand, each by its title; no raw topic id shows anywhere.
    void shippedContentsListsEveryTopic()
    {
        THelpWindow help;
        help.ShowContents(Shipped());
        const QStringList topics = help.Topics();
        QVERIFY(topics.contains("HID_N0001"));
        QVERIFY(!help.toPlainText().contains("HID_"));
        QCOMPARE(help.windowTitle(), QString("Brellwin Help - Contents"));
        const QString html = Shipped();
        const qsizetype from = html.indexOf("<ul>", html.indexOf("<h2>Contents</h2>"));
        const QString contents = html.mid(from, html.indexOf("</ul>", from) - from);
        const QRegularExpression link("<a href=\"#(\\w+)\">([^<]+)</a>");
        QStringList linked;
        for (const auto& m : link.globalMatch(contents)) {
            QVERIFY2(help.JumpID(m.captured(1)), qPrintable(m.captured(1)));
            QCOMPARE(help.windowTitle(), "Brellwin Help - " + m.captured(2));
            linked += m.captured(1);
        }
        for (const QString& t : topics)
            QVERIFY2(linked.contains(t), qPrintable("the topic " + t + " has no line in the contents"));
        QCOMPARE(linked, topics);
    }

    // Each topic teaches what its title promises.
    void shippedTopicsTeachTheGame_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QStringList>("subjects");
        QTest::newRow("how to play") << "HID_N0001" << QStringList{"goal", "shepherd", "clock", "best score"};
        QTest::newRow("herding") << "HID_N0004" << QStringList{"Walk round", "from behind", "rush in"};
        QTest::newRow("the lead sheep") << "HID_N0005" << QStringList{"ten times", "white", "red", "21 seconds"};
        QTest::newRow("the score") << "HID_N0006" << QStringList{"100", "below zero", "good score"};
        QTest::newRow("playing by ear") << "HID_N0008" << QStringList{"Sound on", "beacon",      "pluck",
                                                                      "buzz",     "ten seconds", "new best",
                                                                      "mono",     "Page Up",     "between you and the beacon"};
        QTest::newRow("the menus") << "HID_N0002" << QStringList{"Speed", "Sheep", "Timer"};
        QTest::newRow("the keys") << "HID_N0003"
                                  << QStringList{"F10", "Alt", "Escape", "Enter", "Ctrl+W", "Shift", "centre point", "sound"};
        QTest::newRow("in a browser") << "HID_N0007" << QStringList{"finger", "size grip", "Shift", "zoom"};
    }
    void shippedTopicsTeachTheGame()
    {
        QFETCH(QString, topic);
        QFETCH(QStringList, subjects);
        const QString text = TopicText(topic);
        QVERIFY2(!text.isEmpty(), qPrintable(topic));
        for (const QString& subject : subjects)
            QVERIFY2(text.contains(subject, Qt::CaseInsensitive), qPrintable(topic + ": " + subject));
    }

    // The key tables name the keys the field binds, each with what it does.
    void keyTablesNameTheFieldsKeys_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("does");
        for (const char* topic : {"HID_N0008", "HID_N0003"}) {
            const QString t = topic;
            QTest::addRow("%s sound", topic) << t << Text(sound::SoundKey.Name) << "turns the sound on and off";
            QTest::addRow("%s centre", topic) << t << Text(sound::CentreKey.Name) << "puts the shepherd on the centre point";
            QTest::addRow("%s mono", topic) << t << Text(sound::MonoKey.Name) << "switches";
            QTest::addRow("%s volume", topic) << t << Text(sound::VolumeUpKey.Name) + ", " + Text(sound::VolumeDownKey.Name)
                                              << "make the sound louder and softer";
        }
    }
    void keyTablesNameTheFieldsKeys()
    {
        QFETCH(QString, topic);
        QFETCH(QString, key);
        QFETCH(QString, does);
        const QString text = TopicText(topic);
        QVERIFY2(text.contains(key + " " + does), qPrintable(topic + ": " + key + " " + does));
    }

    void helpIndexOpensHowToPlay()
    {
        THelpWindow help;
        help.ShowContents(Shipped());
        QVERIFY(help.JumpID("HID_N0001"));
        QCOMPARE(help.CurrentTopic(), QString("HID_N0001"));
        QCOMPARE(help.windowTitle(), QString("Brellwin Help - How to play"));
        QVERIFY(!help.JumpID("HID_N0099"));
        QCOMPARE(help.CurrentTopic(), QString("HID_N0001"));
    }

    // A link within the file is followed; one anywhere else is not, and
    // nothing the file names is loaded.
    void linksStayWithinTheFile()
    {
        QTemporaryDir dir;
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString picturePath = dir.filePath("p.png");
        QVERIFY(picture.save(picturePath));
        THelpWindow help;
        help.ShowContents(QString("<p><a name=\"T1\">One</a></p><p><img src=\"%1\"></p>"
                                  "<p><a name=\"T2\">Two</a></p>")
                              .arg(QUrl::fromLocalFile(picturePath).toString()));
        QVERIFY(help.document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(picturePath)).isNull());
        emit help.anchorClicked(QUrl("#T2"));
        QCOMPARE(help.CurrentTopic(), QString("T2"));
        for (const char* away : {"file:///etc/passwd", "http://brellwin.example/", "other.html#T1"}) {
            emit help.anchorClicked(QUrl(away));
            QCOMPARE(help.CurrentTopic(), QString("T2"));
            QVERIFY(help.source().isEmpty());
        }
    }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
