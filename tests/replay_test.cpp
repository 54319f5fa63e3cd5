// replay_test.cpp: the replay script's rules, and how a script plays.
#include <gtest/gtest.h>

#include <algorithm>

#include "exact.h"
#include "runner.h"
#include "script.h"

namespace brellwin::replay {
namespace {

using namespace brellwin::testing;

// Parses and plays a whole script on a fresh Runner and returns everything it wrote, so the tests
// below can search the transcript as one string.
std::string Play(std::string_view script, std::uint64_t seed = 1)
{
    const auto parsed = ParseScript(script);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns a string. The message is read only when the check fails, that is, when
    // there is an error to read it from.
    EXPECT_FALSE(parsed.error) << parsed.error->message;
    Transcript out;
    Runner runner(out, seed);
    runner.Run(parsed.commands);
    return out.Take();
}

TEST(ReplayScript, BadLinesAreFoundBeforeAnythingRuns)
{
    // Each bad script names its first bad line.
    struct Case {
        const char* script;
        // Counted from 1, with comments and blank lines included; 0 means the fault is the script
        // as a whole, not one line.
        std::size_t line;
        const char* message;
    };
    const Case cases[] = {
        {"create\nfly 1\n", 2, "unknown command \"fly\""},
        {"create\nmouse 1\n", 2, "mouse takes two numbers, not 1"},
        {"create\nmouse 1 2 3\n", 2, "mouse takes two numbers, not 3"},
        {"create\ntick 1 2\n", 2, "tick takes at most one number, not 2"},
        {"create\nnew 5\n", 2, "new takes no numbers, not 1"},
        {"client 450 x\n", 1, "not a decimal integer: \"x\""},
        {"client -1 350\n", 1, "\"-1\" is out of range 0..32767"},
        {"client 32768 350\n", 1, "\"32768\" is out of range 0..32767"},
        {"create\nmouse -32769 0\n", 2, "\"-32769\" is out of range -32768..32767"},
        {"create\nmouse 99999999999999999999999 0\n", 2, "\"99999999999999999999999\" is out of range -32768..32767"},
        {"create\ntick 1000001\n", 2, "\"1000001\" is out of range 0..1000000"},
        {"create\ntick +5\n", 2, "not a decimal integer: \"+5\""},
        {"create\nspeed 5\n", 2, "\"5\" is no item of the group (4 7 10 15)"},
        {"create\nsheep 40\n", 2, "\"40\" is no item of the group (20 30 50 100)"},
        {"create\ntime 2300\n", 2, "\"2300\" is no item of the group (1159 2299 3439 5719)"},
        {"# start\n\nmouse 1 1\ncreate\n", 3, "only client may come before create"},
        {"create\nclient 300 300\ncreate\n", 3, "create may come only once"},
        {"create\n\x01\xff\n", 2, "unknown command \"\\x01\\xff\""},
        {"", 0, "the script has no commands"},
        {"# nothing\n\n", 0, "the script has no commands"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseScript(c.script);
        // Must be an ASSERT: the checks after it read through parsed.error.
        ASSERT_TRUE(parsed.error) << c.script;
        EXPECT_EQ(parsed.error->line, c.line) << c.script;
        EXPECT_EQ(parsed.error->message, c.message) << c.script;
        // Most of these scripts open with a good line, yet none of it may be handed over: a caller
        // that ignored the error would still run nothing.
        EXPECT_TRUE(parsed.commands.empty());
    }
    // 1048576 letters in one word. Only the line number is checked, not the message.
    const auto longLine = ParseScript("create\n" + std::string(1 << 20, 'a') + "\n");
    ASSERT_TRUE(longLine.error);
    EXPECT_EQ(longLine.error->line, 2u);
}

TEST(ReplayScript, GoodLinesKeepTheirWordsForTheTranscript)
{
    // Five commands, since the comment line yields none; the last one has no newline after it.
    const auto parsed = ParseScript("client 300  200\r\n  # note\ncreate\ntick\n\ttick 007\nmouse -5 0");
    ASSERT_FALSE(parsed.error);
    ASSERT_EQ(parsed.commands.size(), 5u);
    // Runs of blanks shrink to one and the carriage return goes, but digits stay as written: 007
    // below keeps its zeros in the text while its value is 7.
    EXPECT_EQ(parsed.commands[0].text, "client 300 200");
    // A tick without a number counts as one tick.
    EXPECT_EQ(parsed.commands[2].a, 1);
    EXPECT_EQ(parsed.commands[3].text, "tick 007");
    EXPECT_EQ(parsed.commands[3].a, 7);
    EXPECT_EQ(parsed.commands[4].a, -5);
}

TEST(Replay, TheWindowIsDisabledWhileTheDialogIsOpen)
{
    const std::string t = Play("create\nabout\nmouse 5 5\nnew\nspeed 4\nsheep 20\ntime 1159\nabout\nok\nok\ndump\n");
    // One unbroken run of text, so any extra output between these commands fails the test too. The
    // second ok is ignored because the first has already closed the dialog.
    EXPECT_NE(t.find("> about\ndialog show\n> mouse 5 5\nignored mouse 5 5\n> new\nignored new\n"
                     "> speed 4\nignored speed 4\n> sheep 20\nignored sheep 20\n> time 1159\nignored time 1159\n"
                     "> about\nignored about\n> ok\ndialog close\n> ok\nignored ok\n"),
              std::string::npos)
        << t;
    // None of the ignored commands left a trace: the clock is at 2299, not 1159, and the pointer
    // is still at 0, 0.
    EXPECT_NE(t.find("state SheepCount=30 TicksLeft=2299 TickLimit=2299 MouseX=0 MouseY=0 "), std::string::npos);
}

TEST(Replay, ResizingBelowTheMinimumShowsTheSizeTheGameSets)
{
    const std::string t = Play("client 100 120\ncreate\nclient 150 300\n");
    // Position 0 shows that client before create writes only its echo. The correction comes with
    // create, width first: 100 by 120 becomes 200 by 120, then 200 by 200.
    EXPECT_EQ(t.find("> client 100 120\n> create\nclientsize 200 120\nclientsize 200 200\nfill 0 0 200 200 00008000\n"), 0u);
    EXPECT_NE(t.find("> client 150 300\nclientsize 200 300\nfill 0 0 200 300 00008000\n"), std::string::npos);
}

TEST(Replay, AGameEndsOnItsLastTickAndTheNextStartsOnOk)
{
    // 1159 ticks for a 60-second game: the next game only starts with ok, and
    // ticks while the dialog is open run nothing.
    const std::string t = Play("create\ntime 1159\nnew\ntick 1158\ndump\ntick 5\nok\ntick\n");
    const auto end = t.find("timer off\ncomment Your score is ");
    ASSERT_NE(end, std::string::npos);
    // Searched from the end of the first game, so the start made by new cannot match. With dialog
    // show directly before the echo of ok, the four ticks left over from tick 5 wrote nothing.
    EXPECT_NE(t.find("dialog show\n> ok\ndialog close\ncomment\nfill 0 0 450 350 00008000\ntimer on\n> tick\n", end),
              std::string::npos);
    // 1159 - 1158 = 1, so the game is still running with one tick to go although the caption
    // already reads 0.
    EXPECT_NE(t.find("T:0\n> dump\nstate SheepCount=30 TicksLeft=1 "), std::string::npos);
    EXPECT_EQ(t.substr(t.size() - 6), " T:60\n"); // the new game's first tick
}

TEST(Replay, AnErrorInAHandlerIsReportedAndTheTimerGoesOn)
{
    // The message box's text on its own line; the next tick is handled again.
    const auto parsed = ParseScript("create\ntick 2\n");
    ASSERT_FALSE(parsed.error);
    Transcript out;
    Runner runner(out, 1);
    // Commands are run one at a time so that the flock can be altered between them.
    runner.Run(parsed.commands[0]);
    TSheep& lead = runner.GetGame().State().Flock[1];
    // The sum X + VX is 3 x 2^126, beyond the largest 6-byte real, though each value alone still
    // fits.
    lead.X = Real48::Store(Pow2(126) * 1.5_x);
    lead.VX = lead.X;
    // Take also empties the transcript; dropping the output of create lets the next check compare
    // the whole text.
    out.Take();
    runner.Run(parsed.commands[1]);
    // Two ticks, two errors: the failed store leaves X as it was, so the second tick fails in the
    // same way.
    EXPECT_EQ(out.Take(), "> tick 2\nerror Floating point overflow\u3002\nerror Floating point overflow\u3002\n");
    lead.X = Real48::Store(100.0_x);
    lead.VX = Real48();
    runner.Run(parsed.commands[1]);
    const std::string t = out.Take();
    EXPECT_EQ(t.find("error"), std::string::npos);
    // One echo, then for each of the two ticks two lines per sheep of the 30 and two more: 1 + 2 x
    // 62 = 125.
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 1 + 2 * (1 + 2 * 30 + 1));
}

TEST(Replay, OneSeedGivesOneTranscript)
{
    // The end of one script played from two seeds, as the rules work it out
    // in exact binary fractions: the last caption, the state and the lead sheep.
    const char* script = "create\nmouse 200 150\ntick 50\nsheep 100\ntick 20\nclient 600 500\ntick 20\ndump\n";
    struct Case {
        std::uint64_t seed;
        const char* caption;
        const char* score;
        const char* lead;
    };
    const Case cases[] = {
        {5, "caption -46/0 T:118", "Score=86b5529bbdb7",
         "sheep 1 X=89018d07d812 Y=870714d38c0e VX=7dd8448a28a3 VY=7f5a4f77e54b AbsVX=7dd8448a2823 "
         "AbsVY=7f5a4f77e54b PX=294 PY=71 Box=294,71,298,75\n"},
        {6, "caption -28/0 T:118", "Score=850b345047dc",
         "sheep 1 X=89ddc0dfed3f Y=89c7cf6c6b08 VX=7c916623afea VY=80c844dd5905 AbsVX=7c916623af6a "
         "AbsVY=80c844dd5905 PX=384 PY=273 Box=384,273,388,277\n"},
    };
    for (const Case& c : cases) {
        const std::string t = Play(script, c.seed);
        // The script plays 90 ticks, but choosing 100 sheep starts the clock afresh, so only the
        // last 40 count: 2299 - 40 = 2259.
        EXPECT_NE(t.find(std::string(c.caption) + "\n> dump\nstate SheepCount=100 TicksLeft=2259 "), std::string::npos) << c.seed;
        // The blanks on both sides make the whole field match, not just a part of a longer one.
        EXPECT_NE(t.find(std::string(" ") + c.score + " "), std::string::npos) << c.seed;
        EXPECT_NE(t.find(c.lead), std::string::npos) << c.seed;
        // The number of lines is the same for both seeds; only their contents differ.
        EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 11423) << c.seed;
    }
}

} // namespace
} // namespace brellwin::replay
