// about.cpp: the dialog's designed layout: a bevelled panel with three lines and an OK button.
#include "about.h"

#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "accessible.h"
#include "design.h"
#include "design_text.h"
#include "errors.h"

namespace brellwin::ui {
namespace {

QRect Rect(const TPlace& p)
{
    return QRect(p.Left, p.Top, p.Width, p.Height);
}

QFont Font(const TFontDesign& design)
{
    QFont f(Text(design.Family));
    f.setPixelSize(design.Pixels);
    f.setBold(design.Bold);
    return f;
}

QLabel* MakeLabel(const TLabelDesign& design, QWidget* parent)
{
    auto* label = new QLabel(Text(design.Caption), parent);
    label->setObjectName(Text(design.Name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(Rect(design.Place));
    if (design.Centred)
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(design.WordWrap);
    if (design.Font)
        label->setFont(Font(*design.Font));
    return label;
}

// The OK glyph, 16 by 16, with its exact enlargements for screens of two to
// four device pixels a pixel: the toolkit would smooth the small one into a blur.
QIcon Glyph(const QString& file)
{
    const QImage glyph(file);
    QIcon icon(QPixmap::fromImage(glyph));
    for (int scale = 2; scale <= 4; ++scale)
        icon.addPixmap(QPixmap::fromImage(glyph.scaled(glyph.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    return icon;
}

constexpr const TDialogDesign& Design = AboutBoxDesign;
constexpr QSize ClientSize(Design.ClientWidth, Design.ClientHeight);
constexpr int CaptionHeight = 22;

// A Wayland client can neither place its windows nor rely on a window
// manager's frame.
bool OnWayland()
{
    return QGuiApplication::platformName().startsWith("wayland");
}

// The dialog's own caption: its title in full, and a handle to move it by.
class TCaptionBar : public QLabel {
public:
    TCaptionBar(const QString& title, QWidget* parent) : QLabel(title, parent)
    {
        setObjectName("Caption");
        setAlignment(Qt::AlignCenter);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Highlight);
        setForegroundRole(QPalette::HighlightedText);
        QFont f = QGuiApplication::font();
        f.setPixelSize(13);
        f.setBold(true);
        setFont(f);
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        if (QWindow* w = window()->windowHandle())
            w->startSystemMove();
    }
};

} // namespace

TAboutBox::TCaption TAboutBox::PlatformCaption()
{
    return OnWayland() ? TCaption::Own : TCaption::System;
}

TAboutBox::TAboutBox(QWidget* owner, TCaption caption)
    : QDialog(owner, caption == TCaption::Own ? Qt::Dialog | Qt::FramelessWindowHint
                                              : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      caption_(caption)
{
    setObjectName(Text(Design.Name));
    setWindowTitle(Text(Design.Caption));
    // A message and OK, as a message box is: a screen reader reads every
    // line of an alert as it opens, where it reads only a dialog's longer ones.
    SetAccessibleRole(this, QAccessible::AlertMessage);
    setSizeGripEnabled(false);
    // The designed client area; with a caption of our own, under it in a
    // one-pixel border.
    QWidget* client = this;
    if (caption_ == TCaption::Own) {
        setFixedSize(ClientSize + QSize(2, CaptionHeight + 2));
        (new TCaptionBar(windowTitle(), this))->setGeometry(1, 1, ClientSize.width(), CaptionHeight);
        client = new QWidget(this);
        client->setObjectName("Client");
        client->setGeometry(QRect(QPoint(1, CaptionHeight + 1), ClientSize));
    } else {
        setFixedSize(ClientSize);
    }
    // It blocks the game's window only: the help stays usable beside it.
    setWindowModality(Qt::WindowModal);
    setFont(Font(Design.Font));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::ButtonText, Qt::black);
    setPalette(pal);

    // Outer bevel lowered, inner raised: a sunken box of one-pixel lines.
    panel_ = new QFrame(client);
    panel_->setObjectName(Text(Design.Panel.Name));
    panel_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel_->setLineWidth(1);
    panel_->setMidLineWidth(0);
    panel_->setGeometry(Rect(Design.Panel.Place));
    MakeLabel(Design.ProductName, panel_);
    MakeLabel(Design.Version, panel_);
    comment_ = MakeLabel(Design.Comment, panel_);

    const TButtonDesign& ok = Design.OKButton;
    ok_ = new QPushButton(Glyph(":/ok.xpm"), Text(ok.Caption), client);
    ok_->setObjectName(Text(ok.Name));
    ok_->setIconSize(QSize(16, 16));
    ok_->setGeometry(Rect(ok.Place));
    ok_->setFont(Font(ok.Font));
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(panel_, ok_);
}

void TAboutBox::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (caption_ == TCaption::Own) {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TAboutBox::Centre()
{
    // In the middle of the screen where the platform lets a window choose;
    // on Wayland the compositor places it over its owner, whose transient
    // child it is.
    if (OnWayland())
        return;
    const QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (s == nullptr)
        return;
    QRect r = frameGeometry();
    r.moveCenter(s->geometry().center());
    move(r.topLeft());
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Again now that the frame may be known.
    Centre();
}

void TAboutBox::ShowModal()
{
    if (isVisible())
        throw EInvalidOperation();
    Centre();
    show();
    raise();
    activateWindow();
    ok_->setFocus();
}

} // namespace brellwin::ui
