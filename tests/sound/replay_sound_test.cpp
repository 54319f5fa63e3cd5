// replay_sound_test.cpp: brellwin-replay, the real program, writes the cues of the state after each tick and the
// synthesizer's samples of each timer interval, and plays a script live, a line at a time, refusing a bad line as it
// would in a whole script.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "cues.h"
#include "replay_process.h"
#include "synth.h"

namespace brellwin::testing {
namespace {

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Temp(const std::string& name)
{
    return ::testing::TempDir() + "brellwin-sound-" + std::to_string(getpid()) + "-" + name;
}

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

// The whole script sent at once, then the input closed.
Outcome RunTool(const std::vector<std::string>& args, const std::string& script)
{
    const std::string out = Temp("out"), err = Temp("err");
    Outcome o;
    {
        ReplayProcess tool(args, out, err);
        tool.Send(script);
        o.exitCode = tool.Finish();
    }
    o.out = Slurp(out);
    o.err = Slurp(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    return o;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::map<std::string, long> Fields(const std::string& line)
{
    std::map<std::string, long> fields;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        const auto eq = word.find('=');
        fields[word.substr(0, eq)] = std::stol(word.substr(eq + 1));
    }
    return fields;
}

// The cues a line names.
sound::TCues CuesOfLine(const std::string& line)
{
    const auto f = Fields(line);
    sound::TCues c;
    c.Playing = f.at("ticks") > 0;
    c.Flock = {std::int32_t(f.at("flock_pan")), std::int32_t(f.at("flock_pitch"))};
    c.FlockNearness = std::int32_t(f.at("flock_near"));
    c.FlockSpread = std::int32_t(f.at("flock_spread"));
    c.Centre = {std::int32_t(f.at("centre_pan")), std::int32_t(f.at("centre_pitch"))};
    c.Lead = {std::int32_t(f.at("lead_pan")), std::int32_t(f.at("lead_pitch"))};
    c.LeadNearness = std::int32_t(f.at("lead_near"));
    c.Beacon = f.at("beacon") != 0;
    c.Pluck = f.at("pluck") != 0;
    c.Countdown = std::int32_t(f.at("countdown"));
    c.NewBest = std::int32_t(f.at("best"));
    c.End = f.at("end") != 0;
    return c;
}

TEST(ReplaySound, ACueLineIsTheStateAfterItsTick)
{
    // The line of a tick against the cues of the dump that follows it.
    const std::string cues = Temp("cues");
    const Outcome o = RunTool({"--seed", "3", "--cues", cues}, "create\nmouse 100 80\ntick 7\ndump\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const auto lines = Lines(Slurp(cues));
    std::remove(cues.c_str());
    ASSERT_EQ(lines.size(), 7u);
    sound::TCueInput in;
    for (const std::string& line : Lines(o.out)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        std::map<std::string, long> f;
        for (std::string w; words >> w;)
            if (const auto eq = w.find('='); eq != std::string::npos && w.find(',') == std::string::npos && w.size() < 20)
                f[w.substr(0, eq)] = std::stol(w.substr(eq + 1));
        if (kind == "state") {
            in.Count = int(f.at("SheepCount"));
            in.TicksLeft = std::int16_t(f.at("TicksLeft"));
            in.TickLimit = std::int16_t(f.at("TickLimit"));
            in.MouseX = std::int16_t(f.at("MouseX"));
            in.MouseY = std::int16_t(f.at("MouseY"));
            in.FieldWidth = std::int16_t(f.at("FieldWidth"));
            in.FieldHeight = std::int16_t(f.at("FieldHeight"));
            in.CentreX = std::int16_t(f.at("CentreX"));
            in.CentreY = std::int16_t(f.at("CentreY"));
        } else if (kind == "sheep") {
            const auto i = std::stoul(line.substr(6));
            if (i <= sound::CueMaxSheep)
                in.Sheep[i - 1] = {std::int16_t(f.at("PX")), std::int16_t(f.at("PY"))};
        }
    }
    ASSERT_EQ(in.TicksLeft, 2292);
    // The best after seven ticks of a scattered flock is still 0, as a new game sets it.
    EXPECT_EQ(CuesOfLine(lines.back()), sound::CuesOf(in, nullptr));
    EXPECT_TRUE(lines.back().starts_with("ticks=2292 flock_pan="));
}

TEST(ReplaySound, TheWavIsTheSynthesizersBlockOfEachInterval)
{
    // A 60-second game to its end, 41 intervals with the dialog open (no
    // tick, but the end's sound goes on), then 5 ticks of the next game.
    const std::string cues = Temp("cues"), wav = Temp("wav");
    const Outcome o = RunTool({"--seed", "5", "--cues", cues, "--audio", wav, "--mono", "--volume", "9"},
                              "create\ntime 1159\nnew\nmouse 100 100\ntick 600\nmouse 300 250\ntick 600\nok\ntick 5\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const auto lines = Lines(Slurp(cues));
    const std::string data = Slurp(wav);
    std::remove(cues.c_str());
    std::remove(wav.c_str());
    ASSERT_EQ(lines.size(), 1159u + 5u);
    EXPECT_TRUE(lines[1158].starts_with("ticks=0 ")) << lines[1158];
    EXPECT_NE(lines[1158].find(" end=1"), std::string::npos);
    EXPECT_TRUE(lines[1159].starts_with("ticks=1158 ")) << lines[1159];

    // 1205 blocks of 2400 frames, two channels of 16 bits, at 48000 a second.
    const std::size_t dataBytes = 1205u * sound::BlockFrames * 4;
    ASSERT_EQ(data.size(), 44 + dataBytes);
    const auto le = [&](std::size_t at, int bytes) {
        std::uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(data[at + static_cast<std::size_t>(i)]);
        return v;
    };
    EXPECT_EQ(data.substr(0, 4), "RIFF");
    EXPECT_EQ(le(4, 4), 36 + dataBytes);
    EXPECT_EQ(data.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(20, 2), 1u);
    EXPECT_EQ(le(22, 2), 2u);
    EXPECT_EQ(le(24, 4), 48000u);
    EXPECT_EQ(le(34, 2), 16u);
    EXPECT_EQ(data.substr(36, 4), "data");
    EXPECT_EQ(le(40, 4), dataBytes);

    // The same samples from a synthesizer given the lines, one a tick.
    sound::TSynth synth;
    synth.Set({true, 9, true});
    std::size_t line = 0, at = 44;
    std::vector<std::int16_t> block(sound::BlockFrames * 2);
    for (int interval = 1; interval <= 1205; ++interval) {
        if (interval <= 1159 || interval > 1200)
            synth.Cue(CuesOfLine(lines[line++]));
        synth.Render(block);
        for (std::size_t i = 0; i < block.size(); ++i, at += 2)
            ASSERT_EQ(static_cast<std::int16_t>(le(at, 2)), block[i]) << "interval " << interval << ", sample " << i;
    }
}

TEST(ReplaySound, LivePlayAnswersEachTickBeforeTheNextLineComes)
{
    // The next line is written only once the last tick's cues are read: a
    // tool that waited for the whole script would never answer.
    ReplayProcess tool({"--live", "--seed", "9", "--cues", "/dev/fd/3"});
    ASSERT_TRUE(tool.Send("create\n"));
    EXPECT_EQ(tool.OutLine(), "> create");
    long lastPan = 0;
    for (int tick = 1; tick <= 3; ++tick) {
        ASSERT_TRUE(tool.Send("mouse " + std::to_string(100 * tick) + " 100\ntick\n"));
        const auto line = tool.CueLine();
        ASSERT_TRUE(line) << "no cues for tick " << tick;
        const auto f = Fields(*line);
        EXPECT_EQ(f.at("ticks"), 2299 - tick);
        // The pointer moved right: the flock is heard further left.
        if (tick > 1) {
            EXPECT_LT(f.at("flock_pan"), lastPan);
        }
        lastPan = f.at("flock_pan");
        for (std::string seen; seen.find("caption ") != 0;) {
            const auto out = tool.OutLine();
            ASSERT_TRUE(out) << "no transcript for tick " << tick;
            seen = *out;
        }
    }
    EXPECT_EQ(tool.Finish(), 0);
}

TEST(ReplaySound, CuesForAScriptFromAPipeArePlayedLive)
{
    // No --live: the pipe and the cues are enough. A file is still read whole.
    ReplayProcess tool({"--cues", "/dev/fd/3"});
    ASSERT_TRUE(tool.Send("create\ntick\n"));
    const auto line = tool.CueLine();
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->starts_with("ticks=2298 ")) << *line;
    ASSERT_TRUE(tool.Send("tick x\n"));
    EXPECT_EQ(tool.Finish(), 2);

    const std::string script = Temp("script"), cues = Temp("cues");
    std::ofstream(script) << "create\ntick\ntick x\n";
    const Outcome whole = RunTool({"--cues", cues, script}, "");
    std::remove(script.c_str());
    EXPECT_EQ(whole.exitCode, 2);
    EXPECT_EQ(whole.out, "");
    EXPECT_EQ(whole.err, "brellwin-replay: line 3: not a decimal integer: \"x\"\n");
    EXPECT_EQ(Slurp(cues), "") << "nothing ran";
    std::remove(cues.c_str());
}

TEST(ReplaySound, LivePlayRefusesABadLineAsAWholeScriptDoes)
{
    // The same line and message, exit code 2; live, the lines before it have played.
    struct Case {
        const char* what;
        std::string script;
        const char* played; // in the live transcript
    };
    const Case cases[] = {
        {"an unknown word", "create\ntick\njump 3\n", "> tick\n"},
        {"a missing number", "create\nmouse 5\n", "> create\n"},
        {"create twice", "create\ntick\ncreate\n", "> tick\n"},
        {"a command before create", "client 300 300\ntick\ncreate\n", "> client 300 300\n"},
        {"a line of a megabyte", "create\ntick " + std::string(1 << 20, '7') + "\n", "> create\n"},
        {"a line too long by its CR", "create\n" + std::string(1000, ' ') + "x\r\n", "> create\n"},
        {"no command at all", "# nothing\n\n", ""},
        {"an empty script", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome whole = RunTool({}, c.script), live = RunTool({"--live"}, c.script);
        EXPECT_EQ(whole.exitCode, 2);
        EXPECT_EQ(live.exitCode, 2);
        EXPECT_EQ(live.err, whole.err);
        EXPECT_EQ(whole.out, "");
        EXPECT_NE(live.out.find(c.played), std::string::npos) << live.out;
        EXPECT_EQ(std::count(live.err.begin(), live.err.end(), '\n'), 1) << live.err;
    }
    // A line that is just long enough plays.
    const Outcome fits = RunTool({"--live"}, "create\n" + std::string(996, ' ') + "tick\r\n");
    EXPECT_EQ(fits.exitCode, 0) << fits.err;
}

TEST(ReplaySound, SoundFilesThatCannotBeOpenedOrWrittenAreErrors)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    std::vector<Case> cases = {
        {"a cue file in no folder",
         {"--cues", "/nonexistent/brellwin/cues"},
         2,
         "brellwin-replay: cannot open /nonexistent/brellwin/cues: No such file or directory\n"},
        {"a WAV file in no folder",
         {"--audio=/nonexistent/brellwin/wav"},
         2,
         "brellwin-replay: cannot open /nonexistent/brellwin/wav: No such file or directory\n"},
        {"no cue file named", {"--cues"}, 2, "brellwin-replay: --cues needs a file\n"},
        {"an empty name", {"--audio="}, 2, "brellwin-replay: --audio needs a file\n"},
        {"a volume too loud", {"--volume", "11"}, 2, "brellwin-replay: --volume needs a whole number from 1 to 10, not \"11\"\n"},
        {"a volume of nothing", {"--volume=0"}, 2, "brellwin-replay: --volume needs a whole number from 1 to 10, not \"0\"\n"},
    };
    if (access("/dev/full", W_OK) == 0) {
        cases.push_back({"a full disk for the cues",
                         {"--cues", "/dev/full"},
                         1,
                         "brellwin-replay: cannot write /dev/full: No space left on device\n"});
        cases.push_back({"a full disk for the sound",
                         {"--audio", "/dev/full"},
                         1,
                         "brellwin-replay: cannot write /dev/full: No space left on device\n"});
        cases.push_back({"a full disk for the live cues",
                         {"--live", "--cues", "/dev/full"},
                         1,
                         "brellwin-replay: cannot write /dev/full: No space left on device\n"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = RunTool(c.args, "create\ntick 50\n");
        EXPECT_EQ(o.exitCode, c.exitCode);
        EXPECT_EQ(o.err, c.err);
        // What cannot start has run nothing; a full disk stops only the sound.
        if (c.exitCode == 2) {
            EXPECT_EQ(o.out, "");
        } else {
            EXPECT_NE(o.out.find("> tick 50\n"), std::string::npos);
        }
    }
}

} // namespace
} // namespace brellwin::testing
