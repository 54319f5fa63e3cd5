// replay_fuzzer.cpp: libFuzzer target: any input is read as a replay script and played on the real game, its rules checked after every event.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cue_input.h"
#include "errors.h"
#include "game.h"
#include "runner.h"
#include "script.h"
#include "synth.h"
#include "transcript.h"

namespace {

using namespace brellwin;
using replay::Command;
using replay::Verb;

// The seed brellwin-replay uses by default, so that a crashing input replays
// with `brellwin-replay crash-...`.
constexpr std::uint64_t Seed = 1;

// Ticks past this in one input are not played: a `tick 1000000` line would
// take seconds and teach the fuzzer nothing more.
constexpr long MaxTicksPerInput = 20000;

// Every failed rule ends here: the rule and its detail go to stderr, then abort() kills the
// process, which libFuzzer takes as a crash, keeping the input that caused it.
[[noreturn]] void Broken(const char* rule, std::string_view detail = {})
{
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "rule broken: %s %.*s\n", rule, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void Check(bool holds, const char* rule, std::string_view detail = {})
{
    if (!holds)
        Broken(rule, detail);
}

// One option group's check marks, kept as the window keeps them: a choice
// unchecks all four items and checks the chosen one.
class OptionGroup {
public:
    // The initial tag must be one of the four, or nothing is checked and the first Checked()
    // aborts.
    OptionGroup(const std::array<std::int16_t, 4>& tags, std::int16_t initial) : tags_(tags) { Choose(initial); }

    // A tag that matches no item leaves all four unchecked, which the next Checked() reports. The
    // comparison is made on the 32-bit value: 65543 does not pass for 7, as it would if cut to 16
    // bits first.
    void Choose(std::int32_t tag)
    {
        checked_.fill(false);
        for (std::size_t i = 0; i < tags_.size(); ++i)
            if (tags_[i] == tag)
                checked_[i] = true;
    }

    // The Tag of the one checked item.
    std::int16_t Checked() const
    {
        // Counting first also guards the lookup below: with nothing checked, find would give the
        // end and the index would be past tags_.
        Check(std::count(checked_.begin(), checked_.end(), true) == 1, "exactly one item checked in each option group");
        const auto at = std::find(checked_.begin(), checked_.end(), true) - checked_.begin();
        return tags_[static_cast<std::size_t>(at)];
    }

private:
    std::array<std::int16_t, 4> tags_;
    std::array<bool, 4> checked_{};
};

// What the harness knows besides the game's own state.
struct Model {
    // Until a create command has run, Play checks only the transcript and leaves the game's state
    // alone.
    bool created = false;
    OptionGroup speed{TagsOf(OptionGroupId::Speed), 7};
    OptionGroup sheep{TagsOf(OptionGroupId::Sheep), 30};
    OptionGroup time{TagsOf(OptionGroupId::Time), 2299};
    bool speedChosen = false;        // SpeedSetting is 5 until then
    bool maxSpeedStale = false;      // the last resize failed before recomputing it
    // Needed because a time chosen in mid-game changes TickLimit without starting a new game, so
    // the clock may stand above the new limit.
    std::int16_t limitAtNewGame = 0; // TickLimit when the running game began
    // Counted over the whole input, so that many short tick commands meet the same cap as one long
    // one.
    long ticks = 0;
};

// Compares whole message texts, so an error with any other wording breaks the rule. The four texts
// are built once, on the first call.
bool KnownMessage(std::string_view text)
{
    static const std::array<std::string, 4> Known{
        MessageBoxText(EOverflow()),
        MessageBoxText(EInvalidOp()),
        MessageBoxText(EInvalidCast()),
        MessageBoxText(EInvalidOperation()),
    };
    return std::find(Known.begin(), Known.end(), text) != Known.end();
}

// Works in Extended and rounds once, in Store. The result is compared for equality, so the order
// of the operations matters. A 450 by 350 field at speed 15 gives 800 x 15 / 8000 = 1.5.
Real48 ExpectedMaxSpeed(const GameState& s)
{
    return Real48::Store((static_cast<Extended>(s.FieldWidth) + s.FieldHeight) * s.SpeedSetting / Extended(8000));
}

// Left, top, right, bottom: a sheep at 100, 60 has the box 100, 60, 104, 64.
TRect SquareAt(const TSheep& sheep)
{
    return TRect{sheep.PX, sheep.PY, Add16(sheep.PX, 4), Add16(sheep.PY, 4)};
}

// PX and PY are the low 16 bits of Round(X) and Round(Y); only asked after
// a handler that computed them without error.
bool Placed(const TSheep& sheep)
{
    return sheep.PX == Low16(Round(sheep.X)) && sheep.PY == Low16(Round(sheep.Y));
}

// Covers all MaxSheep members, counted from 1, not just the SheepCount in play. The caller must
// ask straight after the game starts, before a tick moves the clock or the flock.
void CheckNewGame(const GameState& s)
{
    Check(s.TicksLeft == s.TickLimit, "a new game starts its clock at TickLimit");
    Check(s.BestScore == Real48(), "a new game starts with BestScore 0");
    for (int i = 1; i <= MaxSheep; ++i) {
        const TSheep& sheep = s.Flock[i];
        const Extended x = sheep.X;
        const Extended y = sheep.Y;
        // On a 450 by 350 field this allows x from 20 to 429 and y from 20 to 329.
        Check(x >= 20 && x <= s.FieldWidth - 21 && y >= 20 && y <= s.FieldHeight - 21,
              "a new game scatters every member within the margins");
        Check(x == Extended(Round(x)) && y == Extended(Round(y)) && Placed(sheep),
              "a new game places every member on whole pixels");
        Check(sheep.AbsVX.Value() <= s.MaxSpeed.Value() && sheep.AbsVY.Value() <= s.MaxSpeed.Value(),
              "a new game's speeds are within MaxSpeed");
    }
}

// The rules that hold between any two commands once the game is created. What the state alone
// can't tell, such as which items are checked or whether MaxSpeed is out of date, comes from the
// model, so Play must update that first.
void CheckState(const Model& m, const replay::Runner& runner)
{
    const Game& game = runner.GetGame();
    const GameState& s = game.State();
    const replay::TranscriptWindow& window = runner.GetWindow();

    // For 100 sheep this is 218.
    Check(s.ScoreNorm == Real48::Store(Extended(2) * s.SheepCount + 18), "ScoreNorm = 2 x SheepCount + 18");
    Check(s.FieldWidth >= 200 && s.FieldHeight >= 200, "the field is at least 200 by 200");
    Check(s.FieldWidth == window.ClientWidth() && s.FieldHeight == window.ClientHeight(), "the field is the client area");
    // Integer division drops the half: a width of 450 gives 224, and heights of 350 and 351 both
    // give 174.
    Check(s.CentreX == s.FieldWidth / 2 - 1 && s.CentreY == s.FieldHeight / 2 - 1, "the centre is taken from the field");
    Check(s.FieldRect == TRect{0, 0, s.FieldWidth, s.FieldHeight}, "FieldRect covers the field");
    if (!m.maxSpeedStale)
        Check(s.MaxSpeed == ExpectedMaxSpeed(s), "MaxSpeed = (FieldWidth + FieldHeight) x SpeedSetting / 8000");

    Check(s.SpeedSetting == (m.speedChosen ? m.speed.Checked() : 5), "SpeedSetting is the checked speed (5 until one is chosen)");
    Check(s.SheepCount == m.sheep.Checked(), "SheepCount is the checked flock size");
    Check(s.TickLimit == m.time.Checked(), "TickLimit is the checked time");

    // The larger of the two limits is the bound: after a game begun at 2299, choosing a shorter
    // time still allows a clock of up to 2299.
    Check(s.TicksLeft >= 0 && s.TicksLeft <= std::max(m.limitAtNewGame, s.TickLimit), "the clock is within 0..TickLimit");
    Check(game.GameEndPending() == (s.TicksLeft == 0), "a game has ended exactly when its clock is 0");
    if (game.GameEndPending())
        Check(window.DialogVisible() && !window.TimerEnabled(), "an ended game waits, timer off, for its dialog");
    else
        Check(window.TimerEnabled(), "the timer runs while a game runs");
}

// Plays one command and checks what followed. Returns whether it raised.
bool Play(Model& m, replay::Runner& runner, replay::Transcript& out, const Command& c)
{
    const Game& game = runner.GetGame();
    const GameState& s = game.State();
    // These three are read before the command runs, because it may itself open or close the
    // dialog, end the game or stop the timer. By contrast, s is a reference and shows the state
    // afterwards.
    const bool disabled = runner.GetWindow().DialogVisible();
    const bool endPending = game.GameEndPending();
    const bool timerOn = runner.GetWindow().TimerEnabled();

    runner.Run(c);

    bool raised = false;
    bool ignored = false;
    const std::string text = out.Take();
    // Walks the command's output line by line; a last line without a newline is still read, and
    // then empties the rest.
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        if (line.starts_with("error ")) {
            raised = true;
            Check(KnownMessage(line.substr(6)), "every error is one of the game's own", line);
        }
        ignored = ignored || line.starts_with("ignored ");
    }

    const bool menuOrPointer = c.verb == Verb::Mouse || c.verb == Verb::New || c.verb == Verb::Speed || c.verb == Verb::Sheep ||
                               c.verb == Verb::Time || c.verb == Verb::About;
    // An equality, so it fails both ways: when a command is taken that should be ignored, and when
    // one is ignored that should be taken.
    Check(ignored == ((menuOrPointer && disabled) || (c.verb == Verb::Ok && !disabled)),
          "the window takes no pointer or menu while the dialog is open, and OK only then");
    if (raised)
        Check(c.verb == Verb::Tick || c.verb == Verb::Client, "only the tick and the resize compute anything that can fail",
              c.text);

    bool newGame = false;
    if (!ignored) {
        switch (c.verb) {
        case Verb::Create: m.created = newGame = true; break;
        case Verb::New: newGame = true; break;
        case Verb::Speed:
            // A choice of speed ends the staleness too: from here on MaxSpeed must match the
            // present field again.
            m.speed.Choose(c.a);
            m.speedChosen = true;
            m.maxSpeedStale = false;
            break;
        case Verb::Sheep:
            m.sheep.Choose(c.a);
            newGame = true;
            break;
        case Verb::Time: m.time.Choose(c.a); break;
        // OK starts a new game only if one had ended before the command; otherwise it just closes
        // the dialog.
        case Verb::Ok: newGame = endPending; break;
        // A later resize that succeeds clears the mark again.
        case Verb::Client: m.maxSpeedStale = m.created && raised; break;
        default: break;
        }
    }
    if (!m.created)
        return raised;
    if (newGame) {
        m.limitAtNewGame = s.TickLimit;
        CheckNewGame(s);
    }
    // The far margin is 24, not the 21 of a new game: with its 4-pixel square, a sheep at
    // FieldWidth - 24 ends at FieldWidth - 20.
    if (c.verb == Verb::Client && !raised) {
        for (int i = 1; i <= s.SheepCount; ++i) {
            const TSheep& sheep = s.Flock[i];
            Check(sheep.X.Value() >= 20 && sheep.X.Value() <= s.FieldWidth - 24 && sheep.Y.Value() >= 20 &&
                      sheep.Y.Value() <= s.FieldHeight - 24,
                  "a resize brings every sheep in play within the margins");
            Check(Placed(sheep) && sheep.Box == SquareAt(sheep), "a resize draws every sheep in play where it is");
        }
    }
    // A tick that raised may have stopped part-way, so positions and boxes need not agree. The
    // bound of at least 1 has member 1 checked even for a SheepCount of 0.
    if (c.verb == Verb::Tick && timerOn && !raised) {
        for (int i = 1; i <= std::max(1, static_cast<int>(s.SheepCount)); ++i)
            Check(Placed(s.Flock[i]) && s.Flock[i].Box == SquareAt(s.Flock[i]), "a tick draws every sheep in play where it is");
    }
    CheckState(m, runner);
    return raised;
}

// After every tick, the cues of the state: each within its range, and into
// the synthesizer, a few frames of whose samples are made.
class SoundCheck : public replay::TickListener {
public:
    SoundCheck() { synth_.Set({true, sound::VolumeSteps, false}); }

    void Ticked(const GameState& state) override
    {
        const sound::TCueInput input = CueInputOf(state);
        // Cues depend on the change since the tick before, so last_ is replaced only after they
        // are worked out; the first tick has no predecessor and passes null.
        const sound::TCues c = sound::CuesOf(input, last_ ? &*last_ : nullptr);
        last_ = input;
        const auto within = [](std::int32_t v, std::int32_t lo, std::int32_t hi) { return v >= lo && v <= hi; };
        for (const sound::TVoiceCue& v : {c.Flock, c.Centre, c.Lead})
            Check(within(v.Pan, -sound::PanRange, sound::PanRange) && within(v.Pitch, -sound::PitchRange, sound::PitchRange),
                  "a voice's pan and pitch are within their ranges");
        Check(within(c.FlockNearness, 0, sound::NearnessRange) && within(c.LeadNearness, 0, sound::NearnessRange) &&
                  within(c.FlockSpread, 0, sound::SpreadRange),
              "nearness and spread are within their ranges");
        Check(c.Playing == (state.TicksLeft > 0) && c.End == (state.TicksLeft == 0), "the cues play while the clock runs");
        Check(c.NewBest % sound::BestStep == 0 && c.NewBest <= input.Best, "a new best is a step the best has reached");
        synth_.Cue(c);
        std::array<std::int16_t, 64> frames{};
        synth_.Render(frames);
    }
    void Passed() override {}

private:
    sound::TSynth synth_;
    std::optional<sound::TCueInput> last_;
};

// The command texts, joined again, must read back as the same commands.
void CheckReadsBack(const std::vector<Command>& commands)
{
    std::string again;
    for (const Command& c : commands)
        again += c.text + "\n";
    // The joined text has one command to a line, without whatever else the input held, so only the
    // commands are compared, not line numbers.
    const auto reread = replay::ParseScript(again);
    Check(!reread.error && reread.commands.size() == commands.size(), "a checked script reads back whole");
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const Command& a = commands[i];
        const Command& b = reread.commands[i];
        Check(a.verb == b.verb && a.a == b.a && a.b == b.b && a.text == b.text, "a checked script reads back the same", a.text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = replay::ParseScript(text);
    if (parsed.error) {
        Check(parsed.commands.empty(), "a bad script yields no commands");
        Check(!parsed.error->message.empty(), "a bad script is told what is wrong");
        // One more than the newlines, so an empty input has one line and an error after a final
        // newline still falls within the count.
        const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        Check(parsed.error->line <= lines, "a bad script's line number is one of its lines");
        return 0;
    }
    CheckReadsBack(parsed.commands);

    // Model, transcript, runner and synthesizer are made afresh for each input, so a crash depends
    // on that input alone.
    Model m;
    replay::Transcript out;
    replay::Runner runner(out, Seed);
    SoundCheck sound;
    runner.Listen(&sound);
    for (const Command& c : parsed.commands) {
        if (c.verb != Verb::Tick) {
            Play(m, runner, out, c);
            continue;
        }
        // One tick at a time, to check the rules after each.
        const Command one{Verb::Tick, 1, 0, "tick"};
        // Stops as soon as the timer is off: when a game ends, the rest of the command's ticks are
        // dropped.
        for (std::int32_t k = 0; k < c.a && runner.GetWindow().TimerEnabled(); ++k) {
            if (++m.ticks > MaxTicksPerInput)
                return 0;
            Play(m, runner, out, one);
        }
    }
    return 0;
}
