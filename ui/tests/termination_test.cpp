// termination_test.cpp: the end of a session (SIGTERM, SIGINT, SIGHUP) ends the game with exit code 0.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include "termination.h"

using namespace brellwin::ui;

namespace {

// Whether the process has a handler of its own for the signal, from SigCgt in /proc.
bool Catches(qint64 pid, int signal)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

void AddSignalRows()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

} // namespace

class TerminationTest : public QObject {
    Q_OBJECT
private slots:
    void aSignalBecomesARequestInTheLoop_data() { AddSignalRows(); }
    void aSignalBecomesARequestInTheLoop()
    {
        // Caught, not fatal: the request arrives from the event loop, once for a burst.
        QFETCH(int, signal);
        TTermination termination;
        QSignalSpy requested(&termination, &TTermination::Requested);
        std::raise(signal);
        std::raise(signal);
        QVERIFY(requested.wait(2000));
        QTest::qWait(50);
        QCOMPARE(requested.count(), 1);
        QCOMPARE(requested.first().first().toInt(), signal);
    }

    void anIgnoredSignalStaysIgnored()
    {
        // Started under nohup, a hangup must not end the game.
        const auto previous = std::signal(SIGHUP, SIG_IGN);
        {
            TTermination termination;
            QSignalSpy requested(&termination, &TTermination::Requested);
            std::raise(SIGHUP);
            QVERIFY(!requested.wait(200));
        }
        QVERIFY(std::signal(SIGHUP, previous) == SIG_IGN);
    }

    void theHandlersBeforeComeBack()
    {
        struct sigaction before {};
        sigaction(SIGTERM, nullptr, &before);
        {
            TTermination termination;
            struct sigaction during {};
            sigaction(SIGTERM, nullptr, &during);
            QVERIFY(during.sa_handler != before.sa_handler);
        }
        struct sigaction after {};
        sigaction(SIGTERM, nullptr, &after);
        QVERIFY(after.sa_handler == before.sa_handler);
    }

    void theGameEndsWithCode0AndFreesItsDisplay_data() { AddSignalRows(); }
    void theGameEndsWithCode0AndFreesItsDisplay()
    {
        // The real program: the signal ends it as Game/Exit does, and its
        // lock on the display is gone, so that the next session may start one.
        QFETCH(int, signal);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("DISPLAY", ":brellwin-termination-test");
        QProcess game;
        game.setProcessEnvironment(env);
        game.setProcessChannelMode(QProcess::ForwardedChannels);
        game.start(BRELLWIN_PROGRAM, {});
        QVERIFY(game.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(Catches(game.processId(), signal), 20000);
        QCOMPARE(QDir(runtime.path()).entryList({"brellwin-*.lock"}, QDir::Files).size(), 1);
        QTest::qWait(300); // a few ticks of the running game
        ::kill(static_cast<pid_t>(game.processId()), signal);
        QVERIFY(game.waitForFinished(20000));
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 0);
        QCOMPARE(QDir(runtime.path()).entryList({"brellwin-*.lock"}, QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TerminationTest)
#include "termination_test.moc"
