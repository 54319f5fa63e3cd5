// help_file_test.cpp: the help file is outside input: good files split into topics, bad ones say why.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "help_file.h"

using namespace brellwin::ui;

namespace {

// Feeds help files to the parser and loader and checks both outcomes: good text becomes topics
// that can be found by id, and bad input throws EHelpFile with a message giving the reason.
// In-memory bytes go through ParseHelp, while paths go through LoadHelpFile. This helper turns the
// exception into its text and returns an empty string when the bytes are accepted, so a wrongly
// accepted file fails the message checks below.
QString ErrorOf(const QByteArray& bytes)
{
    try {
        ParseHelp(bytes, "brellwin.hlp");
    } catch (const EHelpFile& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

} // namespace

class HelpFileTest : public QObject {
    Q_OBJECT
private slots:
    void topicsKeepTheirTextAsWritten()
    {
        // The comment and blank line before the first topic are accepted, although other text
        // there is an error. Line endings and blank lines at a topic's end are dropped;
        // indentation and inner blank lines stay.
        const THelpDocument doc = ParseHelp("# a comment\n\n== CONTENTS Contents\r\nsee <b>below</b>\n\n"
                                            "== HID_N0001 How to play\n  indented\n\n  more\n\n\n",
                                            "x");
        QCOMPARE(doc.Topics.size(), 2);
        QCOMPARE(doc.Topics[0].Title, QString("Contents"));
        QCOMPARE(doc.Topics[0].Text, QString("see <b>below</b>"));
        QCOMPARE(doc.Topics[1].Id, QString("HID_N0001"));
        QCOMPARE(doc.Topics[1].Title, QString("How to play"));
        QCOMPARE(doc.Topics[1].Text, QString("  indented\n\n  more"));
        // Find returns the address of the element inside Topics, not a copy, so the result must
        // not outlive doc.
        QVERIFY(doc.Find("HID_N0001") == &doc.Topics[1]);
        QVERIFY(doc.Find("HID_N0002") == nullptr);
    }

    void badContentsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        QTest::newRow("empty") << QByteArray() << "is empty";
        // The length is given because a plain C string would end at the NUL: 14 bytes of heading
        // line, then 6 for ab, NUL, cd and the line feed.
        QTest::newRow("NUL byte") << QByteArray("== CONTENTS C\nab\0cd\n", 20) << "is not a text file";
        QTest::newRow("not UTF-8") << QByteArray("== CONTENTS C\n\xff\xfe\n") << "is not a text file";
        QTest::newRow("escape codes") << QByteArray("== CONTENTS C\n\x1b[31m\n") << "is not a text file";
        QTest::newRow("no contents") << QByteArray("== HID_N0001 Play\ntext\n") << "has no contents topic";
        QTest::newRow("text before topics") << QByteArray("hello\n== CONTENTS C\n") << "before its first topic";
        // Spaces alone after the marker do not count as an id.
        QTest::newRow("topic without id") << QByteArray("== CONTENTS C\n==   \n") << "without an id";
        QTest::newRow("huge") << QByteArray(MaxHelpFileSize + 1, 'a') << "is larger than 1024 KiB";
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
            // The type is spelled out because a lambda cannot deduce its return type from empty
            // braces.
            return QString();
        };
        QVERIFY(error(dir.filePath("missing.hlp")).endsWith("was not found"));
        QVERIFY(error(dir.path()).endsWith("is not a file"));
        // Larger than the cap, read no further than one byte past it.
        QFile big(dir.filePath("big.hlp"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(3 * MaxHelpFileSize, '#'));
        // Closing flushes buffered bytes, so the loader sees the full size.
        big.close();
        QVERIFY(error(big.fileName()).contains("is larger than"));
    }

    // The shipped file opens at its contents and tells how to play.
    void shippedFileTellsHowToPlay()
    {
        const THelpDocument doc = LoadHelpFile(BRELLWIN_HELP_SOURCE);
        // A failed QVERIFY leaves the test function, so the next line never dereferences null.
        QVERIFY(doc.Find(ContentsTopic) != nullptr);
        QVERIFY(doc.Find(ContentsTopic)->Text.contains("HID_N0001"));
        const THelpTopic* play = doc.Find("HID_N0001");
        QVERIFY(play != nullptr);
        for (const char* subject : {"goal", "shepherd", "score", "clock", "options", "Speed", "Sheep", "Timer"})
            QVERIFY2(play->Text.contains(subject, Qt::CaseInsensitive), subject);
    }
};

QTEST_GUILESS_MAIN(HelpFileTest)
#include "help_file_test.moc"
