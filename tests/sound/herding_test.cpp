// herding_test.cpp: the flock can be herded by ear. A shepherd that hears only the cue lines, read through a pipe from
// the replay tool as the game goes, and moves only as the arrow keys move it, gathers 30 sheep in 60 seconds nearly as
// well as the same shepherd told the sheep's true places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "replay_process.h"
#include "shepherd.h"
#include "sound_design.h"

namespace brellwin::testing {
namespace {

using sound::TShepherdField;
using sound::TShepherdKeys;
using sound::TShepherdPlace;

// The designed field, as the window opens.
constexpr int Width = 450, Height = 350;
constexpr TShepherdField Field{Width, Height, Width / 2 - 1, Height / 2 - 1};
constexpr int GameTicks = 1159; // the 60-second game
constexpr int Seeds = 15;

struct Vec {
    double x = 0, y = 0;
};
Vec operator+(Vec a, Vec b)
{
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, double k)
{
    return {a.x * k, a.y * k};
}
double Dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y;
}
double Length(Vec a)
{
    return std::sqrt(Dot(a, a));
}
// What the shepherd knows after a tick, in field pixels: where the flock's
// weighted centre and the centre point are.
struct Seen {
    Vec flock, centre;
};

// The shepherd: it circles the field at full speed, from the edges inwards,
// a little closer each tick, pushing the sheep it passes inwards, and then
// holds a small circle. The circle's middle is most of the way from the
// centre point to the flock's centre, so that it leans towards where the
// flock is still out.
TShepherdKeys Decide(const Seen& seen, TShepherdPlace at, int tick)
{
    constexpr double Outer = 215, Inner = 30, Closer = 0.14, Turn = 0.22, Lean = 0.6;
    const Vec me{double(at.X), double(at.Y)};
    const Vec middle = seen.centre + (seen.flock - seen.centre) * Lean;
    const double radius = std::max(Inner, Outer - Closer * tick);
    const Vec from = me - middle;
    const double angle = std::atan2(from.y, from.x) + Turn;
    const Vec d = middle + Vec{std::cos(angle), std::sin(angle)} * radius - me;
    const double step = sound::ShepherdStep(Field, false);
    TShepherdKeys keys;
    keys.Left = d.x < -step / 2;
    keys.Right = d.x > step / 2;
    keys.Up = d.y < -step / 2;
    keys.Down = d.y > step / 2;
    keys.Shift = Length(d) > 4 * step;
    return keys;
}

// One cue line's fields by name.
std::map<std::string, long> Fields(const std::string& line)
{
    std::map<std::string, long> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t eq = line.find('=', i);
        const std::size_t end = std::min(line.find(' ', i), line.size());
        if (eq == std::string::npos || eq > end)
            break;
        fields[line.substr(i, eq - i)] = std::stol(line.substr(eq + 1, end - eq - 1));
        i = end + 1;
    }
    return fields;
}

// A place heard from the pointer: pan and pitch back to pixels.
Vec Heard(const std::map<std::string, long>& f, const std::string& voice, Vec me)
{
    const double dx = double(f.at(voice + "_pan")) / sound::PanRange * Width / sound::PanReachDivisor;
    const double dy = -double(f.at(voice + "_pitch")) / sound::PitchRange * Height / sound::PitchReachDivisor;
    return me + Vec{dx, dy};
}

std::string Mouse(TShepherdPlace p)
{
    return "mouse " + std::to_string(p.X) + " " + std::to_string(p.Y) + "\n";
}

// The keys' move from what was seen after a tick: the script's line for the
// place they take the shepherd to, if they move it.
std::string Move(TShepherdPlace& at, const Seen& seen, int tick)
{
    const auto next = sound::ShepherdMove(at, Decide(seen, at, tick), Field);
    if (!next)
        return {};
    at = *next;
    return Mouse(at);
}

// The best score of the game the transcript ends with.
int BestOf(const std::string& transcript)
{
    const std::string mark = "comment Your score is ";
    const std::size_t at = transcript.rfind(mark);
    if (at == std::string::npos)
        return -1000;
    return std::stoi(transcript.substr(at + mark.size()));
}

std::string Slurp(const std::string& path)
{
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[1 << 16];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

const std::string Start = "create\ntime 1159\nnew\n";

// The game by ear: after each tick, the next move from its cue line alone.
int HerdByEar(int seed)
{
    const std::string out = ::testing::TempDir() + "brellwin-herd-" + std::to_string(getpid()) + ".txt";
    ReplayProcess tool({"--live", "--seed", std::to_string(seed), "--cues", "/dev/fd/3"}, out);
    // From the centre key's place, which the player knows.
    TShepherdPlace at = sound::CentreJump(Field);
    EXPECT_TRUE(tool.Send(Start + Mouse(at) + "tick\n"));
    for (int tick = 1; tick <= GameTicks; ++tick) {
        const auto line = tool.CueLine();
        if (!line) {
            ADD_FAILURE() << "seed " << seed << ": no cue line for tick " << tick;
            return -1000;
        }
        if (tick == GameTicks)
            break;
        const auto f = Fields(*line);
        const Vec me{double(at.X), double(at.Y)};
        EXPECT_TRUE(tool.Send(Move(at, {Heard(f, "flock", me), Heard(f, "centre", me)}, tick) + "tick\n"));
    }
    EXPECT_EQ(tool.Finish(), 0);
    const int best = BestOf(Slurp(out));
    std::remove(out.c_str());
    return best;
}

// The same shepherd, told the true places by a dump after each tick.
int HerdBySight(int seed)
{
    ReplayProcess tool({"--live", "--seed", std::to_string(seed)});
    TShepherdPlace at = sound::CentreJump(Field);
    EXPECT_TRUE(tool.Send(Start + Mouse(at) + "tick\ndump\n"));
    int best = -1000;
    for (int tick = 1; tick <= GameTicks; ++tick) {
        // The sheep in play, member 1 first, from the dump's lines.
        std::vector<Vec> places;
        while (places.size() < 100) {
            const auto line = tool.OutLine();
            if (!line) {
                ADD_FAILURE() << "seed " << seed << ": the dump of tick " << tick << " ended early";
                return -1000;
            }
            if (line->starts_with("comment Your score is "))
                best = std::stoi(line->substr(22));
            if (!line->starts_with("sheep "))
                continue;
            const auto px = line->find(" PX="), py = line->find(" PY=");
            places.push_back({std::stod(line->substr(px + 4)), std::stod(line->substr(py + 4))});
        }
        if (tick == GameTicks)
            break;
        Vec sum;
        double weight = 0;
        for (int i = 0; i < 30; ++i) {
            const double w = i == 0 ? sound::LeadWeight : 1;
            sum = sum + places[static_cast<std::size_t>(i)] * w;
            weight += w;
        }
        const Seen seen{sum * (1 / weight), Vec{double(Field.CentreX), double(Field.CentreY)}};
        EXPECT_TRUE(tool.Send(Move(at, seen, tick) + "tick\ndump\n"));
    }
    // The dialog's line came before the last dump.
    EXPECT_EQ(tool.Finish(), 0);
    return best;
}

int Median(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

TEST(HerdingByEar, TheCuesAloneHerdNearlyAsWellAsSight)
{
    std::vector<int> ear, sight;
    for (int seed = 1; seed <= Seeds; ++seed) {
        ear.push_back(HerdByEar(seed));
        sight.push_back(HerdBySight(seed));
    }
    const int byEar = Median(ear), bySight = Median(sight);
    std::string each;
    for (int i = 0; i < Seeds; ++i)
        each += " " + std::to_string(ear[static_cast<std::size_t>(i)]) + "/" + std::to_string(sight[static_cast<std::size_t>(i)]);
    std::printf("median best by ear %d, by sight %d; each seed, ear/sight:%s\n", byEar, bySight, each.c_str());
    RecordProperty("MedianByEar", byEar);
    RecordProperty("MedianBySight", bySight);
    // The shepherd herds: the flock scattered on the field scores below zero.
    EXPECT_GE(bySight, 15);
    EXPECT_GE(byEar * 5, bySight * 4) << "by ear " << byEar << ", by sight " << bySight;
}

} // namespace
} // namespace brellwin::testing
