// application_test.cpp: whatever a handler throws, the application object reports it in a box and the program goes on.
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <stdexcept>

#include "application.h"
#include "errors.h"

using namespace brellwin;
using namespace brellwin::ui;

class ApplicationTest : public QObject {
    Q_OBJECT
private slots:
    // The game's own errors, another library's and a throw of no exception
    // at all end the handler there and are reported the same way.
    void anyThrowBecomesAnErrorBox_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("the game's own") << 0 << QString("Floating point overflow\u3002");
        QTest::newRow("another library's") << 1 << QString("vector too long\u3002");
        QTest::newRow("no exception") << 2 << QString("Unknown error\u3002");
    }
    void anyThrowBecomesAnErrorBox()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        TApplication application;
        application.Title = "Brellwin";
        QWidget form;
        application.SetMainForm(&form);
        application.Run([&] {
            switch (kind) {
            case 0: throw EOverflow();
            case 1: throw std::length_error("vector too long");
            default: throw 42;
            }
        });
        QMessageBox* box = application.ErrorBox();
        QVERIFY(box != nullptr);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->windowTitle(), QString("Brellwin"));
        QCOMPARE(box->parentWidget(), &form);

        // The next handler runs as usual.
        bool ranOn = false;
        application.Run([&] { ranOn = true; });
        QVERIFY(ranOn);
        QCOMPARE(application.ErrorBox(), box);
    }
};

QTEST_MAIN(ApplicationTest)
#include "application_test.moc"
