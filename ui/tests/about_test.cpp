// about_test.cpp: AboutBox as designed, that only OK closes it, and what it blocks.
#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <functional>

#include "about.h"
#include "errors.h"

using namespace brellwin;
using namespace brellwin::ui;

// The slots build a TAboutBox, find its parts by object name and compare flags, geometry, fonts
// and pixels with fixed values. Those that open it call ShowModal() or show(), most then wait for
// exposure before they click, type or look at native windows. A slot with a _data() partner runs
// once per row of that table. One table holds a std::function per row, and a test column needs a
// registered metatype, which has to be declared at global scope.
Q_DECLARE_METATYPE(std::function<void(TAboutBox&)>)
using Action = std::function<void(TAboutBox&)>;

namespace {

// The search goes through all descendants, so a part is found whether it sits in the box, the
// panel or the client widget. The result is null unless both name and type match, and the check
// that there is no caption relies on that.
template <typename T>
T* Part(const TAboutBox& box, const char* name)
{
    return box.findChild<T*>(name);
}

} // namespace

class AboutTest : public QObject {
    Q_OBJECT
private slots:
    // The box is never shown here, so sizes and positions must already be final when the
    // constructor returns.
    void layoutIsAsDesigned()
    {
        TAboutBox box(nullptr);
        QCOMPARE(box.windowTitle(), QString("Brellwin Dialog"));
        QCOMPARE(box.size(), QSize(232, 111));
        // Equal minimum and maximum sizes are what make the window impossible to resize.
        QCOMPARE(box.minimumSize(), box.maximumSize());
        const Qt::WindowFlags flags = box.windowFlags();
        QVERIFY(flags & Qt::CustomizeWindowHint);
        // The four hints are joined into one mask, so a single one of them being set fails the
        // check.
        QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint)));

        auto* panel = Part<QFrame>(box, "Panel1");
        QCOMPARE(panel->geometry(), QRect(8, 8, 217, 65));
        // Outer bevel lowered, inner raised, one pixel each.
        QCOMPARE(panel->frameShape(), QFrame::Box);
        // A sunken Box frame draws a dark-then-light outer line and the reverse inside it. With
        // line width 1 and mid-line width 0 the two lines touch, and the frame is 2 * 1 + 0 = 2
        // pixels thick.
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        QCOMPARE(panel->lineWidth(), 1);
        QCOMPARE(panel->midLineWidth(), 0);
        auto* product = Part<QLabel>(box, "ProductName");
        // The parent matters because geometry is relative to it: 6,4 in a panel at 8,8 puts the
        // label at 14,12 in the box.
        QCOMPARE(product->parentWidget(), panel);
        QCOMPARE(product->geometry(), QRect(6, 4, 208, 18));
        QCOMPARE(product->text(), QString("Brellwin v1.1a by Wemlock"));
        auto* version = Part<QLabel>(box, "Version");
        QCOMPARE(version->geometry(), QRect(11, 22, 195, 18));
        // Only the brackets are fixed; the text between them may change without touching this
        // test.
        QVERIFY(version->text().startsWith('(') && version->text().endsWith(')'));
        QLabel* comment = box.Comment();
        QCOMPARE(comment, Part<QLabel>(box, "Comment"));
        QCOMPARE(comment->geometry(), QRect(8, 40, 193, 20));
        QCOMPARE(comment->text(), QString());
        QVERIFY(comment->alignment() & Qt::AlignHCenter);
        QVERIFY(comment->wordWrap());
        auto* ok = Part<QPushButton>(box, "OKButton");
        // The button is centred: 87 + 58 = 145, which leaves 87 of the 232 pixels on the right.
        QCOMPARE(ok->geometry(), QRect(87, 80, 58, 23));
        QCOMPARE(ok->text(), QString("OK"));
        QVERIFY(ok->isDefault());
    }

    // Where the toolkit's frame would show minimise and maximise buttons and
    // cut the caption (Wayland), the dialog draws its caption itself: whole,
    // above the designed client area, and no buttons at all.
    void ownCaptionIsWholeAndAlone()
    {
        QWidget owner;
        owner.show();
        // The box is declared after its owner so that it is destroyed first and leaves the owner's
        // child list. The other way round, the owner would try to delete an object on the stack.
        TAboutBox box(&owner, TAboutBox::TCaption::Own);
        const Qt::WindowFlags flags = box.windowFlags();
        QVERIFY(flags & Qt::FramelessWindowHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)));
        auto* caption = Part<QLabel>(box, "Caption");
        QVERIFY(caption != nullptr);
        QCOMPARE(caption->text(), QString("Brellwin Dialog"));
        // The text must be strictly narrower than its label, or the caption would be cut.
        QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) < caption->width());
        auto* client = Part<QWidget>(box, "Client");
        QCOMPARE(client->size(), QSize(232, 111));
        // QRect::bottom() is the last row inside the rectangle, so "less than" means that the two
        // share no row.
        QVERIFY(caption->geometry().bottom() < client->geometry().top());
        QVERIFY(box.rect().contains(client->geometry()));
        // The parts hang on the client widget, so they keep the same coordinates as in the other
        // caption mode, however tall the caption above is.
        QCOMPARE(Part<QFrame>(box, "Panel1")->parentWidget(), client);
        QCOMPARE(Part<QFrame>(box, "Panel1")->geometry(), QRect(8, 8, 217, 65));
        QCOMPARE(Part<QPushButton>(box, "OKButton")->geometry(), QRect(87, 80, 58, 23));
        // Over its owner, as the owner's transient child.
        box.ShowModal();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.windowHandle()->transientParent(), owner.windowHandle());
        box.accept();
    }

    void systemCaptionIsTheDesignedWindow()
    {
        QWidget owner;
        owner.show();
        TAboutBox box(&owner, TAboutBox::TCaption::System);
        // Without a caption of its own the box itself has the designed 232 by 111, and no client
        // widget below a caption is needed to hold that size.
        QVERIFY(Part<QLabel>(box, "Caption") == nullptr);
        QCOMPARE(box.size(), QSize(232, 111));
        box.ShowModal();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.windowHandle()->transientParent(), owner.windowHandle());
        box.accept();
    }

    // The OK kind's glyph: the game's own green tick, beside the caption.
    void okCarriesTheGreenTick()
    {
        TAboutBox box(nullptr);
        auto* ok = Part<QPushButton>(box, "OKButton");
        // Both images are brought to one pixel format, so that the comparison is about size and
        // colours and not about storage.
        const QImage glyph = ok->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(glyph, QImage(":/ok.xpm").convertToFormat(QImage::Format_ARGB32));
        int green = 0;
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x) {
                const QColor c = glyph.pixelColor(x, y);
                // The condition adds 0 or 1. Green must be more than twice red and twice blue:
                // 0,128,0 counts, while white does not, as 255 is not above 510. Transparent
                // pixels are left out, whatever colour they carry.
                green += c.alpha() == 255 && c.green() > 2 * c.red() && c.green() > 2 * c.blue();
            }
        QVERIFY(green > 20);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Drawn on the button, left of "OK".
        const QImage shown = ok->grab().toImage();
        // Only columns left of the middle are counted, so a tick drawn to the right of the text
        // would not pass.
        int greenShown = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width() / 2; ++x) {
                const QColor c = shown.pixelColor(x, y);
                greenShown += c.green() > 2 * c.red() && c.green() > 2 * c.blue();
            }
        QVERIFY(greenShown > 20);
    }

    // Times New Roman and Arial, or the metric twins fontconfig gives for them.
    void fontsAreAsDesigned_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::newRow("ProductName") << "ProductName"
                                     << "Times New Roman" << 15 << true;
        QTest::newRow("Version") << "Version"
                                 << "Times New Roman" << 15 << true;
        QTest::newRow("Comment") << "Comment"
                                 << "Arial" << 16 << true;
        QTest::newRow("OKButton") << "OKButton"
                                  << "Arial" << 15 << false;
    }
    void fontsAreAsDesigned()
    {
        QFETCH(QString, label);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        TAboutBox box(nullptr);
        // Looked up as a plain QWidget because the rows name both labels and a button.
        auto* w = box.findChild<QWidget*>(label);
        QVERIFY(w != nullptr);
        QCOMPARE(w->font().family(), family);
        // pixelSize() is -1 for a font set in points, so this also requires the size to be given
        // in pixels.
        QCOMPARE(w->font().pixelSize(), pixels);
        QCOMPARE(w->font().bold(), bold);
        const QString twin = family == "Arial" ? "Liberation Sans" : "Liberation Serif";
        // font() tells the family that was asked for, QFontInfo the one the system really found;
        // only the latter may be the twin.
        const QString got = QFontInfo(w->font()).family();
        QVERIFY2(got == family || got == twin, qPrintable(got));
    }

    void onlyOkCloses_data()
    {
        QTest::addColumn<Action>("act");
        QTest::addColumn<bool>("closes");
        // The lambda is wrapped in Action because a row's value must have exactly the type its
        // column was declared with.
        QTest::newRow("click OK") << Action([](TAboutBox& b) {
            QTest::mouseClick(Part<QPushButton>(b, "OKButton"), Qt::LeftButton);
        }) << true;
        // The key goes to the dialog and not to the button, so this row tests the default button
        // and not the focus.
        QTest::newRow("Enter") << Action([](TAboutBox& b) { QTest::keyClick(&b, Qt::Key_Return); }) << true;
        QTest::newRow("keypad Enter") << Action([](TAboutBox& b) { QTest::keyClick(&b, Qt::Key_Enter); }) << true;
        // QDialog by itself answers both Escape and close() with reject(), which hides it. These
        // two rows pass only if the box turns that down.
        QTest::newRow("Escape") << Action([](TAboutBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }) << false;
        QTest::newRow("window manager close") << Action([](TAboutBox& b) { b.close(); }) << false;
    }
    void onlyOkCloses()
    {
        QFETCH(Action, act);
        QFETCH(bool, closes);
        QWidget owner;
        owner.show();
        TAboutBox box(&owner);
        QSignalSpy accepted(&box, &QDialog::accepted);
        box.ShowModal();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(QApplication::focusWidget(), Part<QPushButton>(box, "OKButton"));
        act(box);
        QCOMPARE(box.isVisible(), !closes);
        // Counting the signal as well tells a real acceptance from a box that merely vanished.
        QCOMPARE(accepted.count(), closes ? 1 : 0);
    }

    // It blocks its owner, the game's window, and no other window: clicks
    // through the window system reach the one and not the other.
    void blocksOnlyItsOwner()
    {
        QPushButton owner("owner");
        QPushButton other("other");
        owner.show();
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QSignalSpy ownerClicked(&owner, &QPushButton::clicked);
        QSignalSpy otherClicked(&other, &QPushButton::clicked);
        TAboutBox box(&owner);
        box.ShowModal();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The click is given to the native window, where modality is applied. The owner is clicked
        // first and the other window second, so once the other's click has been counted, the
        // owner's zero cannot mean that its click is still on the way.
        QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, owner.rect().center());
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, other.rect().center());
        QCOMPARE(otherClicked.count(), 1);
        QCOMPARE(ownerClicked.count(), 0);
        box.accept();
        // The same click now counts, which shows that the open box was what held it back.
        QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, owner.rect().center());
        QCOMPARE(ownerClicked.count(), 1);
    }

    void showingAnOpenDialogIsRefused()
    {
        TAboutBox box(nullptr);
        box.ShowModal();
        // The refusal must leave the box open and usable: it is still visible afterwards, and once
        // accepted it can be shown again.
        QVERIFY_THROWS_EXCEPTION(EInvalidOperation, box.ShowModal());
        QVERIFY(box.isVisible());
        box.accept();
        box.ShowModal();
        QVERIFY(box.isVisible());
        box.accept();
    }

    // Where the platform lets a window place itself (not on Wayland).
    void centredOnTheScreen()
    {
        TAboutBox box(nullptr);
        box.ShowModal();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QPoint centre = box.screen()->geometry().center();
        // Centres of even-sized rectangles are rounded, so a small offset is allowed. The distance
        // is the sum over both axes: 1,1 gives 2 and passes, 2,1 gives 3 and fails.
        QVERIFY2((box.frameGeometry().center() - centre).manhattanLength() <= 2,
                 qPrintable(QString("%1,%2").arg(box.frameGeometry().center().x()).arg(box.frameGeometry().center().y())));
        box.accept();
    }
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
