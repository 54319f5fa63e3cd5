// single_copy_test.cpp: one copy per user and display, and a crashed copy's lock does not stick.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "single_copy.h"

using namespace brellwin::ui;

class SingleCopyTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(runtime_.isValid());
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    }

    void lockIsNamedAfterUserAndDisplay_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("name");
        QTest::newRow("local") << ":0" << "brellwin-ann-_0.lock";
        QTest::newRow("screen") << ":1.0" << "brellwin-ann-_1.0.lock";
        QTest::newRow("remote") << "host/unix:10" << "brellwin-ann-host_unix_10.lock";
        QTest::newRow("none") << "" << "brellwin-ann-nodisplay.lock";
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
        QVERIFY(first.LockPath().startsWith(runtime_.path()));
        QVERIFY(QFile::exists(first.LockPath()));
        const TSingleCopy second(":5");
        QVERIFY(second.AnotherRunning());
        const TSingleCopy elsewhere(":6");
        QVERIFY(!elsewhere.AnotherRunning());
    }

    void lockOfAFinishedCopyIsTakenOver()
    {
        // The pid of a process that has ended, as a crashed copy's would be.
        QProcess gone;
        gone.start("sh", {"-c", "echo $$"});
        QVERIFY(gone.waitForFinished());
        const qint64 deadPid = gone.readAllStandardOutput().trimmed().toLongLong();
        QVERIFY(deadPid > 0);
        const QString path = QDir(runtime_.path()).filePath(TSingleCopy::LockName(UserName(), ":7"));
        QFile lock(path);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(deadPid) + "\nbrellwin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        const TSingleCopy copy(":7");
        QVERIFY(!copy.AnotherRunning());
    }

private:
    static QString UserName()
    {
        // Read back from a lock the class made itself.
        const TSingleCopy probe(":probe");
        const QString file = QFileInfo(probe.LockPath()).fileName();
        return file.mid(QString("brellwin-").size()).chopped(QString("-_probe.lock").size());
    }

    QTemporaryDir runtime_;
};

QTEST_GUILESS_MAIN(SingleCopyTest)
#include "single_copy_test.moc"
