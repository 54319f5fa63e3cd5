// mgmain.cpp: Form1's creation, its events handed to the game, and its size.
#include "mgmain.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>

#include "about.h"
#include "accessible.h"
#include "application.h"
#include "design.h"
#include "design_text.h"
#include "errors.h"
#include "field.h"
#include "form_window.h"
#include "game_sound.h"
#include "help.h"

// The icons live in the program's resources; a static library must ask for them.
static void InitResources()
{
    Q_INIT_RESOURCE(brellwin);
}

namespace brellwin::ui {
namespace {

// The field is the client area; the menu rows come above it.
constexpr QSize DesignedField(Form1Design.ClientWidth, Form1Design.ClientHeight);
constexpr QSize LeastField(Form1Design.MinClientSize, Form1Design.MinClientSize);

// The Tag an option item carries. Only an option item has one: anything
// else reaching an option handler is a bad cast, reported as such.
std::int16_t TagOf(QObject* sender)
{
    const auto* item = qobject_cast<QAction*>(sender);
    if (item == nullptr || !item->data().isValid())
        throw EInvalidCast();
    return static_cast<std::int16_t>(item->data().toInt());
}

} // namespace

TForm1::TForm1(TApplication& application, THelp& help, std::uint64_t seed)
    : QMainWindow(nullptr), Application(application), Help(help), Field(new TField(DesignedField, Form1Design.Color, this)),
      Timer1(new QTimer(this)), window_(std::make_unique<TGameWindow>(Field->Canvas, *this)), game_(*window_)
{
    setObjectName("Form1");
    Application.SetMainForm(this);
    setWindowTitle(Text(Form1Design.Caption));
    setWindowIconText(Application.Title);
    InitResources();
    setWindowIcon(QIcon(":/brellwin.xpm"));
    InstallAccessibleParts();
    CreateMenu();
    setCentralWidget(Field);
    // The keyboard's place when the menus close, so that a screen reader
    // says it is back on the field.
    Field->setFocusPolicy(Qt::StrongFocus);
    Field->setAccessibleName("The field");
    SetAccessibleRole(Field, QAccessible::Graphic);
    // For window managers; the game itself keeps the field at least this large.
    setMinimumSize(WindowSizeFor(LeastField));
    resize(WindowSizeFor(DesignedField));
    connect(Field, &TField::resized, this, &TForm1::FormResize);
    connect(Field, &TField::pointerMoved, this, &TForm1::FormMouseMove);
    CreateFieldKeys();

    // The timer runs from creation, before FormCreate; its ticks come from
    // the event loop once the window is up.
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(Form1Design.TickInterval);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();

    Run([&] { game_.FormCreate(seed); });

    AboutBox = new TAboutBox(this);
    connect(AboutBox, &QDialog::accepted, this, &TForm1::DialogClosed);
}

// The game holds a reference to the window: it goes first.
TForm1::~TForm1() = default;

template <typename Handler>
void TForm1::Run(Handler&& handler)
{
    Application.Run(std::forward<Handler>(handler));
    Field->Flush();
}

QSize TForm1::WindowSizeFor(QSize field) const
{
    const QWidget* bar = menuWidget();
    const int barHeight = bar == nullptr ? 0 : bar->heightForWidth(field.width());
    const QMargins m = contentsMargins();
    return QSize(field.width() + m.left() + m.right(), field.height() + barHeight + m.top() + m.bottom());
}

void TForm1::FitWindowLater()
{
    if (fitPending_)
        return;
    fitPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            fitPending_ = false;
            resize(WindowSizeFor(Field->Canvas.Size()));
        },
        Qt::QueuedConnection);
}

// ---- what the game shows beyond the canvas

void TForm1::ShowScore(const std::string& text)
{
    const QString caption = QString::fromStdString(text);
    if (caption == Score1->text())
        return;
    Score1->setText(caption);
    // Read again when asked for, never announced: it changes three times a second.
    NameChanged(StatusRow);
}

// The timer keeps its phase when it is switched on while it runs.
void TForm1::SetTicking(bool enabled)
{
    if (!enabled)
        Timer1->stop();
    else if (!Timer1->isActive())
        Timer1->start();
}

void TForm1::SetAboutComment(const std::string& text)
{
    AboutBox->Comment()->setText(QString::fromStdString(text));
}

void TForm1::ShowAbout()
{
    AboutBox->ShowModal();
}

bool TForm1::AboutShowing() const
{
    return AboutBox->isVisible();
}

// ---- events into the game

void TForm1::FormResize()
{
    Run([&] { game_.FormResize(); });
    // The game keeps its minimum by setting the client size, which the
    // canvas took at once; the window follows.
    if (Field->Canvas.Size() != Field->size())
        FitWindowLater();
}

void TForm1::FormMouseMove(int x, int y)
{
    // Under the dialog Qt delivers no pointer to this window at all.
    Run([&] { game_.FormMouseMove(Low16(x), Low16(y)); });
}

void TForm1::Timer1Timer()
{
    WalkShepherd();
    Run([&] { game_.Timer1Timer(); });
    Sound->Ticked(game_.State());
}

void TForm1::New1Click(QObject*)
{
    Run([&] { game_.New1Click(); });
}

void TForm1::Exit1Click(QObject*)
{
    Application.Terminate();
}

void TForm1::speedClick(QObject* Sender)
{
    Run([&] { game_.speedClick(TagOf(Sender)); });
}

void TForm1::sheepClick(QObject* Sender)
{
    Run([&] { game_.sheepClick(TagOf(Sender)); });
}

void TForm1::timeClick(QObject* Sender)
{
    Run([&] { game_.timeClick(TagOf(Sender)); });
}

void TForm1::Index1Click(QObject*)
{
    Run([&] { Help.HelpJump(Text(Form1Design.HelpTopic)); });
}

void TForm1::About1Click(QObject*)
{
    Run([&] { game_.About1Click(); });
}

void TForm1::DialogClosed()
{
    Run([&] { game_.DialogClosed(); });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    Application.Terminate();
    event->accept();
}

} // namespace brellwin::ui
