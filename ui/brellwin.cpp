// brellwin.cpp: program start: one copy per display, the application and the help, Form1 and its dialog, the loop.
#include <QApplication>
#include <QIcon>

#include <chrono>
#include <cstdint>

#include "application.h"
#include "design.h"
#include "design_text.h"
#include "help.h"
#include "mgmain.h"
#include "single_copy.h"
#include "termination.h"

int main(int argc, char* argv[])
{
    using namespace brellwin::ui;

    // Before any window or connection to the display exists.
    const TSingleCopy copy(qEnvironmentVariable("DISPLAY", qEnvironmentVariable("WAYLAND_DISPLAY")));
    if (copy.AnotherRunning())
        return 0;

    QApplication app(argc, argv);
    // No display name: Qt would append it to every window title.
    QApplication::setApplicationName("brellwin");
    // The desktop entry's id: Wayland compositors match windows to it for the icon and the name.
    QGuiApplication::setDesktopFileName("org.brellwin.Brellwin");

    TApplication application;
    // The end of a session (SIGTERM, SIGHUP) or Ctrl+C ends the game as Game/Exit does.
    TTermination termination;
    QObject::connect(&termination, &TTermination::Requested, &application, &TApplication::Terminate);
    application.Title = Text(brellwin::ApplicationTitle);
    THelp help;
    help.HelpFile = "brellwin.hlp";

    const auto seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    TForm1 form1(application, help, seed);
    QApplication::setWindowIcon(form1.windowIcon());
    form1.show();
    return QApplication::exec();
}
