// runner.cpp: each script command as the window would deliver it to the game.
#include "runner.h"

#include "errors.h"
#include "handler.h"

namespace brellwin::replay {

template <typename Handler>
void Runner::Handle(Handler&& handler)
{
    // The message box's text, on a line of its own.
    RunHandler(std::forward<Handler>(handler), [this](const Exception& e) {
        out_ << "error " << MessageBoxText(e);
        out_.EndLine();
    });
}

void Runner::Run(const std::vector<Command>& commands)
{
    // A transcript that cannot be written is not worth playing on for.
    for (const Command& c : commands) {
        if (out_.WriteError() != 0)
            break;
        Run(c);
    }
    out_.Flush();
}

void Runner::Run(const Command& c)
{
    out_ << "> " << c.text;
    out_.EndLine();
    const auto a16 = static_cast<std::int16_t>(c.a);
    const auto b16 = static_cast<std::int16_t>(c.b);
    // The main window is disabled while the dialog is open.
    const bool disabled = window_.DialogVisible();
    switch (c.verb) {
    case Verb::Client:
        window_.Resize(a16, b16);
        if (created_)
            Handle([&] { game_.FormResize(); });
        return;
    case Verb::Create:
        created_ = true;
        window_.StartTimer();
        Handle([&] { game_.FormCreate(seed_); });
        return;
    case Verb::Tick:
        for (std::int32_t k = 0; k < c.a; ++k) {
            if (window_.TimerEnabled()) {
                Handle([&] { game_.Timer1Timer(); });
                if (listener_)
                    listener_->Ticked(game_.State());
            }
            if (listener_)
                listener_->Passed();
        }
        return;
    case Verb::Ok:
        if (!window_.DialogVisible())
            break;
        window_.CloseDialog();
        Handle([&] { game_.DialogClosed(); });
        return;
    case Verb::Dump: Dump(out_, game_.State()); return;
    default:
        if (disabled)
            break;
        Handle([&] {
            switch (c.verb) {
            case Verb::Mouse: game_.FormMouseMove(a16, b16); break;
            case Verb::New: game_.New1Click(); break;
            case Verb::Speed: game_.speedClick(a16); break;
            case Verb::Sheep: game_.sheepClick(a16); break;
            case Verb::Time: game_.timeClick(a16); break;
            case Verb::About: game_.About1Click(); break;
            default: break;
            }
        });
        return;
    }
    out_ << "ignored " << c.text;
    out_.EndLine();
}

} // namespace brellwin::replay
