// about_test.cpp: AboutBox as designed, and that only OK closes it.
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include "about.h"
#include "errors.h"
#include "form.h"
#include "panel.h"

using namespace brellwin;
using namespace brellwin::ui;

Q_DECLARE_METATYPE(std::function<void(TAboutBox&)>)
using Action = std::function<void(TAboutBox&)>;

class AboutTest : public QObject {
    Q_OBJECT
private slots:
    void layoutIsAsDesigned()
    {
        TAboutBox box(nullptr);
        QCOMPARE(box.windowTitle(), QString("Brellwin Dialog"));
        QCOMPARE(box.size(), QSize(232, 111));
        QCOMPARE(box.minimumSize(), box.maximumSize());
        const Qt::WindowFlags flags = box.windowFlags();
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint)));

        QCOMPARE(box.Panel1->geometry(), QRect(8, 8, 217, 65));
        QCOMPARE(box.Panel1->BevelOuter, TPanel::TBevel::Lowered);
        QCOMPARE(box.Panel1->BevelInner, TPanel::TBevel::Raised);
        QCOMPARE(box.ProductName->parentWidget(), box.Panel1);
        QCOMPARE(box.ProductName->geometry(), QRect(6, 4, 208, 18));
        QCOMPARE(box.ProductName->text(), QString("Brellwin v1.1a by Wemlock"));
        QCOMPARE(box.Version->geometry(), QRect(11, 22, 195, 18));
        QVERIFY(box.Version->text().startsWith('(') && box.Version->text().endsWith(')'));
        QCOMPARE(box.Comment->geometry(), QRect(8, 40, 193, 20));
        QCOMPARE(box.Comment->text(), QString());
        QVERIFY(box.Comment->alignment() & Qt::AlignHCenter);
        QVERIFY(box.Comment->wordWrap());
        QCOMPARE(box.OKButton->geometry(), QRect(87, 80, 58, 23));
        QCOMPARE(box.OKButton->text(), QString("OK"));
        QVERIFY(!box.OKButton->icon().isNull());
        QVERIFY(box.OKButton->isDefault());
    }

    // Times New Roman and Arial, or the metric twins fontconfig gives for them.
    void fontsAreAsDesigned_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::newRow("ProductName") << "ProductName" << "Times New Roman" << 15 << true;
        QTest::newRow("Version") << "Version" << "Times New Roman" << 15 << true;
        QTest::newRow("Comment") << "Comment" << "Arial" << 16 << true;
        QTest::newRow("OKButton") << "OKButton" << "Arial" << 15 << false;
    }
    void fontsAreAsDesigned()
    {
        QFETCH(QString, label);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        TAboutBox box(nullptr);
        auto* w = box.findChild<QWidget*>(label);
        QVERIFY(w != nullptr);
        QCOMPARE(w->font().family(), family);
        QCOMPARE(w->font().pixelSize(), pixels);
        QCOMPARE(w->font().bold(), bold);
        const QString twin = family == "Arial" ? "Liberation Sans" : "Liberation Serif";
        const QString got = QFontInfo(w->font()).family();
        QVERIFY2(got == family || got == twin, qPrintable(got));
    }

    void onlyOkCloses_data()
    {
        QTest::addColumn<Action>("act");
        QTest::addColumn<bool>("closes");
        QTest::newRow("click OK") << Action([](TAboutBox& b) { QTest::mouseClick(b.OKButton, Qt::LeftButton); })
                                  << true;
        QTest::newRow("Enter") << Action([](TAboutBox& b) { QTest::keyClick(&b, Qt::Key_Return); }) << true;
        QTest::newRow("keypad Enter") << Action([](TAboutBox& b) { QTest::keyClick(&b, Qt::Key_Enter); }) << true;
        QTest::newRow("Escape") << Action([](TAboutBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }) << false;
        QTest::newRow("window manager close") << Action([](TAboutBox& b) { b.close(); }) << false;
    }
    void onlyOkCloses()
    {
        QFETCH(Action, act);
        QFETCH(bool, closes);
        QWidget owner;
        TAboutBox box(&owner);
        QSignalSpy accepted(&box, &QDialog::accepted);
        box.ShowModal();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(box.isModal() || box.windowModality() == Qt::ApplicationModal);
        QCOMPARE(QApplication::focusWidget(), box.OKButton);
        act(box);
        QCOMPARE(box.isVisible(), !closes);
        QCOMPARE(accepted.count(), closes ? 1 : 0);
    }

    void showingAnOpenDialogIsRefused()
    {
        TAboutBox box(nullptr);
        box.ShowModal();
        QVERIFY_THROWS_EXCEPTION(EInvalidOperation, box.ShowModal());
        QVERIFY(box.isVisible());
        box.accept();
        box.ShowModal();
        QVERIFY(box.isVisible());
        box.accept();
    }

    void centredOnTheScreen()
    {
        TAboutBox box(nullptr);
        box.ShowModal();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QPoint centre = box.screen()->geometry().center();
        QVERIFY2((box.frameGeometry().center() - centre).manhattanLength() <= 2,
                 qPrintable(QString("%1,%2").arg(box.frameGeometry().center().x()).arg(box.frameGeometry().center().y())));
        box.accept();
    }
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
