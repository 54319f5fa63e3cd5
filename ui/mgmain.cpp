// mgmain.cpp: Form1's creation, its events handed to the game, and the window operations the game uses.
#include "mgmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QResizeEvent>

#include "about.h"
#include "application.h"
#include "errors.h"
#include "field.h"
#include "menu_item.h"
#include "timer.h"

// The icon lives in the program's resources; a static library must ask for them.
static void InitResources()
{
    Q_INIT_RESOURCE(brellwin);
}

namespace brellwin::ui {
namespace {

// The designed outer size, 458 by 396, less the old frame, caption and menu bar.
constexpr QSize DesignedField(450, 350);
constexpr int MinimumField = 200;
constexpr int TickInterval = 50;

TMenuItem& AsMenuItem(QObject* sender)
{
    auto* item = qobject_cast<TMenuItem*>(sender);
    if (item == nullptr)
        throw EInvalidCast();
    return *item;
}

QString Text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

TForm1::TForm1(TApplication& application, std::uint64_t seed)
    : QMainWindow(nullptr),
      Application(application),
      Field(new TField(DesignedField, clGreen, this)),
      Timer1(new TTimer(this)),
      game_(*this)
{
    setObjectName("Form1");
    Application.SetMainForm(this);
    setWindowTitle("Brellwin 1.1a");
    setWindowIconText(Application.Title);
    InitResources();
    setWindowIcon(QIcon(":/brellwin.xpm"));
    CreateMenu();
    setCentralWidget(Field);
    Field->setMinimumSize(MinimumField, MinimumField);
    FitFieldTo(DesignedField);
    connect(Field, &TField::resized, this, &TForm1::FieldResized);
    connect(Field, &TField::pointerMoved, this, &TForm1::FormMouseMove);

    // The timer runs from creation, before FormCreate; its ticks come from
    // the event loop once the window is up.
    Timer1->setObjectName("Timer1");
    Timer1->SetInterval(TickInterval);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->SetEnabled(true);

    Application.Run([&] { game_.FormCreate(seed); });
    gameSize_ = Field->Canvas.Size();

    AboutBox = new TAboutBox(this);
    connect(AboutBox, &QDialog::accepted, this, &TForm1::DialogClosed);
}

void TForm1::FitFieldTo(QSize size)
{
    if (!isVisible()) {
        // Before the first show nothing is laid out yet.
        resize(sizeHint());
        layout()->activate();
    }
    resize(this->size() + (size - Field->size()));
    if (!isVisible())
        layout()->activate();
}

// ---- events into the game

void TForm1::FieldResized(QSize size)
{
    if (size != gameSize_)
        FormResize();
}

void TForm1::FormResize()
{
    Application.Run([&] { game_.FormResize(); });
    gameSize_ = Field->Canvas.Size();
}

void TForm1::FormMouseMove(int x, int y)
{
    // A window disabled under a modal box sees no pointer.
    if (QApplication::activeModalWidget() != nullptr)
        return;
    Application.Run([&] { game_.FormMouseMove(Low16(x), Low16(y)); });
}

void TForm1::Timer1Timer()
{
    Application.Run([&] { game_.Timer1Timer(); });
}

void TForm1::New1Click(QObject*)
{
    Application.Run([&] { game_.New1Click(); });
}

void TForm1::Exit1Click(QObject*)
{
    Application.Terminate();
}

std::int16_t TForm1::ChooseOption(const std::array<TMenuItem*, 4>& group, QObject* Sender)
{
    for (TMenuItem* it : group)
        it->SetChecked(false);
    TMenuItem& chosen = AsMenuItem(Sender);
    chosen.SetChecked(true);
    return chosen.Tag();
}

void TForm1::speedClick(QObject* Sender)
{
    Application.Run([&] { game_.speedClick(ChooseOption({Slow1, Mid1, Fast1, Veryfast1}, Sender)); });
}

void TForm1::sheepClick(QObject* Sender)
{
    Application.Run(
        [&] { game_.sheepClick(ChooseOption({N20sheep1, N30sheep1, N50sheep1, N100sheep1}, Sender)); });
}

void TForm1::timeClick(QObject* Sender)
{
    Application.Run([&] { game_.timeClick(ChooseOption({N60sec1, N120sec1, N180sec1, N300sec1}, Sender)); });
}

void TForm1::Index1Click(QObject*)
{
    Application.Run([&] { Application.HelpJump("HID_N0001"); });
}

void TForm1::About1Click(QObject*)
{
    Application.Run([&] { game_.About1Click(); });
}

void TForm1::DialogClosed()
{
    Application.Run([&] { game_.DialogClosed(); });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    Application.Terminate();
    event->accept();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Without a window manager nothing enforces the minimum size hint.
    const QSize least = minimumSize();
    if (event->size().width() < least.width() || event->size().height() < least.height()) {
        if (event->size() != refusedSize_) {
            refusedSize_ = event->size();
            resize(event->size().expandedTo(least));
        }
    } else {
        refusedSize_ = QSize();
    }
}

// ---- the window as the game sees it

void TForm1::SetBrushColor(TColor color)
{
    Field->Canvas.Brush.Color = color;
}

void TForm1::FillRect(const TRect& r)
{
    Field->Canvas.FillRect(r);
}

void TForm1::SetPixel(std::int16_t x, std::int16_t y, TColor color)
{
    Field->Canvas.SetPixel(x, y, color);
}

std::int16_t TForm1::ClientWidth() const
{
    return static_cast<std::int16_t>(Field->Canvas.Size().width());
}

std::int16_t TForm1::ClientHeight() const
{
    return static_cast<std::int16_t>(Field->Canvas.Size().height());
}

void TForm1::SetClientWidth(std::int16_t width)
{
    SetClientSize(QSize(width, Field->Canvas.Size().height()));
}

void TForm1::SetClientHeight(std::int16_t height)
{
    SetClientSize(QSize(Field->Canvas.Size().width(), height));
}

void TForm1::SetClientSize(QSize size)
{
    // The canvas takes the size at once, for the resize handler to go on with.
    Field->Canvas.Resize(size);
    FitFieldTo(size);
}

void TForm1::SetScoreCaption(const std::string& text)
{
    Score1->SetCaption(Text(text));
}

void TForm1::SetTimerEnabled(bool enabled)
{
    Timer1->SetEnabled(enabled);
}

void TForm1::SetCommentCaption(const std::string& text)
{
    AboutBox->Comment->setText(Text(text));
}

void TForm1::ShowDialogModal()
{
    AboutBox->ShowModal();
}

bool TForm1::DialogVisible() const
{
    return AboutBox->isVisible();
}

} // namespace brellwin::ui
