// single_copy_test.cpp: one copy per user and display; a killed copy's lock does not stick; no lock does not stop the game.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <iostream>
#include <thread>

#include "single_copy.h"

using namespace brellwin::ui;

namespace {

// A child copy of this test that holds the lock for DISPLAY until killed.
constexpr char HoldArgument[] = "--hold-lock";

} // namespace

class SingleCopyTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        runtime_ = std::make_unique<QTemporaryDir>();
        QVERIFY(runtime_->isValid());
        QFile::setPermissions(runtime_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime_->path().toLocal8Bit());
    }

    void lockIsNamedAfterUserAndDisplay_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("name");
        QTest::newRow("local") << ":0"
                               << "brellwin-ann-_0.lock";
        QTest::newRow("screen") << ":1.0"
                                << "brellwin-ann-_1.0.lock";
        QTest::newRow("remote") << "host/unix:10"
                                << "brellwin-ann-host_unix_10.lock";
        QTest::newRow("wayland") << "wayland-0"
                                 << "brellwin-ann-wayland-0.lock";
        QTest::newRow("none") << ""
                              << "brellwin-ann-nodisplay.lock";
    }
    void lockIsNamedAfterUserAndDisplay()
    {
        QFETCH(QString, display);
        QFETCH(QString, name);
        QCOMPARE(TSingleCopy::LockName("ann", display), name);
    }

    void secondCopyOnTheSameDisplayIsRefused()
    {
        const TSingleCopy first(":5");
        QVERIFY(!first.AnotherRunning());
        QVERIFY(first.LockPath().startsWith(runtime_->path()));
        QVERIFY(QFile::exists(first.LockPath()));
        const TSingleCopy second(":5");
        QVERIFY(second.AnotherRunning());
        const TSingleCopy elsewhere(":6");
        QVERIFY(!elsewhere.AnotherRunning());
    }

    // A copy killed outright leaves its lock behind, as Qt wrote it; the
    // next copy takes it over.
    void lockOfAKilledCopyIsTakenOver()
    {
        QProcess holder;
        holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        holder.start(QCoreApplication::applicationFilePath(), {HoldArgument, ":7"});
        QVERIFY(holder.waitForStarted());
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));
        {
            const TSingleCopy whileHeld(":7");
            QVERIFY(whileHeld.AnotherRunning());
        }
        ::kill(static_cast<pid_t>(holder.processId()), SIGKILL);
        QVERIFY(holder.waitForFinished());
        QCOMPARE(holder.exitStatus(), QProcess::CrashExit);
        const TSingleCopy after(":7");
        QVERIFY(QFile::exists(after.LockPath()));
        QVERIFY(!after.AnotherRunning());
    }

    // Something that is no lock stands where the lock goes: the copy runs.
    void noLockStillLetsTheGameRun()
    {
        QVERIFY(QDir(runtime_->path()).mkdir(TSingleCopy::LockName(UserName(), ":8")));
        const TSingleCopy first(":8");
        QVERIFY(!first.AnotherRunning());
        const TSingleCopy second(":8");
        QVERIFY(!second.AnotherRunning());
    }

    // The same through the program itself: it starts and says why it
    // cannot check for another copy, instead of ending silently.
    void programStartsWithoutALock()
    {
        QVERIFY(QDir(runtime_->path()).mkdir(TSingleCopy::LockName(UserName(), ":77")));
        QProcess game;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime_->path());
        env.insert("DISPLAY", ":77");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        game.setProcessEnvironment(env);
        game.start(BRELLWIN_PROGRAM, {});
        QVERIFY(game.waitForStarted());
        const bool ended = game.waitForFinished(1500);
        game.kill();
        game.waitForFinished();
        const QByteArray said = game.readAllStandardError();
        QVERIFY2(!ended, said.constData());
        QVERIFY2(said.contains("not checking for another copy"), said.constData());
    }

private:
    static QString UserName()
    {
        // Read back from a lock the class made itself.
        const TSingleCopy probe(":probe");
        const QString file = QFileInfo(probe.LockPath()).fileName();
        return file.mid(QString("brellwin-").size()).chopped(QString("-_probe.lock").size());
    }

    std::unique_ptr<QTemporaryDir> runtime_;
};

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == HoldArgument) {
        const TSingleCopy copy(QString::fromLocal8Bit(argv[2]));
        std::cout << (copy.AnotherRunning() ? "refused" : "locked") << std::endl;
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    QCoreApplication app(argc, argv);
    SingleCopyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "single_copy_test.moc"
