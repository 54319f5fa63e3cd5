// help_test.cpp: the help file is outside input: bad files say why; the shipped one shows titled topics and stays within itself.
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

#include "help_file.h"
#include "help_window.h"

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

} // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void textIsKeptAsWritten()
    {
        QCOMPARE(HelpText("<p>caf\xc3\xa9</p>\r\n\t", "x"), QString("<p>caf\u00e9</p>\r\n\t"));
    }

    void badContentsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        QTest::newRow("empty") << QByteArray() << "is empty";
        QTest::newRow("NUL byte") << QByteArray("<p>ab\0cd</p>", 12) << "is not a text file";
        QTest::newRow("not UTF-8") << QByteArray("<p>\xff\xfe</p>") << "is not a text file";
        QTest::newRow("escape codes") << QByteArray("<p>\x1b[31m</p>") << "is not a text file";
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

    // The contents page lists every topic by its title, linked to its
    // anchor; no raw topic id shows anywhere.
    void shippedContentsShowTitles()
    {
        THelpWindow help;
        help.ShowContents(Shipped());
        const QStringList topics = help.Topics();
        QVERIFY(topics.contains("HID_N0001"));
        QVERIFY(!help.toPlainText().contains("HID_"));
        QCOMPARE(help.windowTitle(), QString("Brellwin Help - Contents"));
        const QString html = Shipped();
        const QString contents = html.mid(html.indexOf("<ul>"), html.indexOf("</ul>") - html.indexOf("<ul>"));
        const QRegularExpression link("<a href=\"#(\\w+)\">([^<]+)</a>");
        QStringList linked;
        for (const auto& m : link.globalMatch(contents)) {
            QVERIFY2(topics.contains(m.captured(1)), qPrintable(m.captured(1)));
            QVERIFY(help.JumpID(m.captured(1)));
            QCOMPARE(help.windowTitle(), "Brellwin Help - " + m.captured(2));
            linked += m.captured(1);
        }
        for (const QString& t : topics)
            QVERIFY2(linked.contains(t), qPrintable(t));
    }

    void shippedFileTellsHowToPlay()
    {
        THelpWindow help;
        help.ShowContents(Shipped());
        QVERIFY(help.JumpID("HID_N0001"));
        QCOMPARE(help.CurrentTopic(), QString("HID_N0001"));
        const QString text = help.toPlainText();
        for (const char* subject : {"goal", "shepherd", "score", "clock", "Speed", "Sheep", "Timer", "F10"})
            QVERIFY2(text.contains(subject, Qt::CaseInsensitive), subject);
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
