// cues_test.cpp: what the player hears after a tick: each target placed from the pointer by pan, pitch and nearness, the
// flock's spread, the clock's onsets and the events, as exact integers.
#include <gtest/gtest.h>

#include <cstring>

#include "cue_input.h"
#include "cues.h"
#include "game_fixture.h"
#include "sound_design.h"

namespace brellwin::sound {
namespace {

// The designed field, 450 by 350, centre (224, 174), in the middle of a
// two-minute game, the pointer on the centre.
TCueInput Field()
{
    TCueInput in;
    in.Count = 30;
    in.FieldWidth = 450;
    in.FieldHeight = 350;
    in.CentreX = 224;
    in.CentreY = 174;
    in.MouseX = 224;
    in.MouseY = 174;
    in.TicksLeft = 1003;
    in.TickLimit = 2299;
    return in;
}

// The whole flock on one place, the lead sheep too.
TCueInput FlockAt(std::int16_t x, std::int16_t y, TCueInput in = Field())
{
    for (int i = 0; i < in.Count; ++i)
        in.Sheep[static_cast<std::size_t>(i)] = {x, y};
    return in;
}

TCueInput PointerAt(std::int16_t x, std::int16_t y, TCueInput in)
{
    in.MouseX = x;
    in.MouseY = y;
    return in;
}

TEST(Cues, EachTargetIsPlacedFromThePointer)
{
    // Pan is 2000 x dx / FieldWidth, pitch 2400 x -dy / FieldHeight (up is
    // higher), both truncated and held to their ranges; nearness falls by
    // 1000 x (|dx| / FieldWidth + |dy| / FieldHeight).
    struct Case {
        const char* what;
        TCueInput in;
        TVoiceCue flock;
        std::int32_t nearness;
    };
    const Case cases[] = {
        {"the flock 100 pixels left", FlockAt(124, 174), {-444, 0}, 778},
        {"right", FlockAt(324, 174), {444, 0}, 778},
        {"above", FlockAt(224, 74), {0, 685}, 715},
        {"below", FlockAt(224, 274), {0, -685}, 715},
        {"up and to the right", FlockAt(274, 124), {222, 342}, 747},
        {"on the pointer, away from the centre", PointerAt(300, 100, FlockAt(300, 100)), {0, 0}, 1000},
        {"from a pointer far outside the field", PointerAt(-32768, 32767, FlockAt(449, 0)), {1000, 1200}, 0},
        {"a field's width away", PointerAt(0, 174, FlockAt(449, 174)), {1000, 0}, 3},
    };
    for (const Case& c : cases) {
        const TCues cues = CuesOf(c.in, nullptr);
        EXPECT_EQ(cues.Flock.Pan, c.flock.Pan) << c.what;
        EXPECT_EQ(cues.Flock.Pitch, c.flock.Pitch) << c.what;
        EXPECT_EQ(cues.FlockNearness, c.nearness) << c.what;
        // All the flock is on one place: so is the lead sheep, and the flock is tight.
        EXPECT_EQ(cues.Lead, c.flock) << c.what;
        EXPECT_EQ(cues.LeadNearness, c.nearness) << c.what;
        EXPECT_EQ(cues.FlockSpread, 0) << c.what;
    }
}

TEST(Cues, TheCentreIsHeardFromThePointerByTheSameRules)
{
    const TCues onIt = CuesOf(FlockAt(40, 40), nullptr);
    EXPECT_EQ(onIt.Centre.Pan, 0);
    EXPECT_EQ(onIt.Centre.Pitch, 0);
    // The pointer up and to the left of the centre hears it down and to the right.
    const TCues offIt = CuesOf(PointerAt(124, 74, FlockAt(40, 40)), nullptr);
    EXPECT_EQ(offIt.Centre.Pan, 444);
    EXPECT_EQ(offIt.Centre.Pitch, -685);
    // At an end only from the far edges: the centre is half a field from
    // the right and bottom edges, and less from the left and top.
    const TCues fromCorner = CuesOf(PointerAt(449, 349, FlockAt(40, 40)), nullptr);
    EXPECT_EQ(fromCorner.Centre.Pan, -1000);
    EXPECT_EQ(fromCorner.Centre.Pitch, 1200);
    const TCues fromOrigin = CuesOf(PointerAt(0, 0, FlockAt(40, 40)), nullptr);
    EXPECT_EQ(fromOrigin.Centre.Pan, 995);
    EXPECT_EQ(fromOrigin.Centre.Pitch, -1193);
}

TEST(Cues, TheFlockIsHeardAtItsCentreWithTheLeadSheepTenTimes)
{
    // The lead sheep at 100, the 29 others at 339: the centre is at
    // (10 x 100 + 29 x 339) / 39 = 277.7, heard 53.7 pixels to the right.
    // Counted once, the lead sheep would put it at 331.
    TCueInput in = FlockAt(339, 174);
    in.Sheep[0] = {100, 174};
    const TCues cues = CuesOf(in, nullptr);
    EXPECT_EQ(cues.Flock.Pan, 238);
    EXPECT_EQ(cues.Lead.Pan, -551);
    EXPECT_EQ(cues.LeadNearness, 725);
    // The flock's centre alone moves its voice, not the member count: with
    // members 2..30 there but only the lead sheep in play, the lead is the flock.
    in.Count = 1;
    EXPECT_EQ(CuesOf(in, nullptr).Flock, CuesOf(in, nullptr).Lead);
}

TEST(Cues, ATightFlockIsPureAndAScatteredOneBuzzes)
{
    // Spread is 2000 x the weighted mean of |dx| / FieldWidth + |dy| /
    // FieldHeight from the flock's own centre, up to 1000.
    struct Case {
        const char* what;
        std::int16_t leadX, leadY, othersX, othersY;
        std::int32_t spread;
    };
    // Eleven in play: the lead sheep weighs as much as the other ten.
    const Case cases[] = {
        {"all on one place", 300, 200, 300, 200, 0},
        {"halves 200 pixels apart across", 124, 174, 324, 174, 444},
        {"halves 200 pixels apart up and down", 224, 74, 224, 274, 571},
        {"halves 10 pixels apart across", 219, 174, 229, 174, 22},
        {"in opposite corners: held at the most", 0, 0, 449, 349, 1000},
    };
    for (const Case& c : cases) {
        TCueInput in = FlockAt(c.othersX, c.othersY);
        in.Count = 11;
        in.Sheep[0] = {c.leadX, c.leadY};
        EXPECT_EQ(CuesOf(in, nullptr).FlockSpread, c.spread) << c.what;
    }
}

TEST(Cues, StepsAreFinerThanAPixel)
{
    // Every pixel the pointer moves across or down the field changes the
    // pan or the pitch of what it hears: moving right, the flock is further
    // left; moving down, it is higher.
    const TCueInput flock = FlockAt(224, 174);
    std::int32_t lastPan = 2000, lastPitch = -2000;
    for (std::int16_t x = 0; x < 450; ++x) {
        const std::int32_t pan = CuesOf(PointerAt(x, 174, flock), nullptr).Flock.Pan;
        EXPECT_LT(pan, lastPan) << "x " << x;
        lastPan = pan;
    }
    for (std::int16_t y = 0; y < 350; ++y) {
        const std::int32_t pitch = CuesOf(PointerAt(224, y, flock), nullptr).Flock.Pitch;
        EXPECT_GT(pitch, lastPitch) << "y " << y;
        lastPitch = pitch;
    }
}

TEST(Cues, TheClockGivesTheOnsetsTheCountdownAndTheEnd)
{
    struct Case {
        std::int16_t ticksLeft;
        bool playing, pluck, beacon;
        std::int32_t countdown;
        bool end;
    };
    // Nineteen ticks a second on the clock; T:9 shows from TicksLeft 189.
    const Case cases[] = {
        {1003, true, false, false, -1, false}, {1000, true, true, false, -1, false}, {1005, true, false, true, -1, false},
        {208, true, false, false, -1, false},  {190, true, true, false, -1, false},  {189, true, false, false, 9, false},
        {188, true, false, false, -1, false},  {170, true, true, false, 8, false},   {37, true, false, false, 1, false},
        {18, true, false, false, 0, false},    {1, true, false, false, -1, false},   {0, false, false, false, -1, true},
    };
    for (const Case& c : cases) {
        TCueInput in = FlockAt(100, 100);
        in.TicksLeft = c.ticksLeft;
        const TCues cues = CuesOf(in, nullptr);
        EXPECT_EQ(cues.Playing, c.playing) << c.ticksLeft;
        EXPECT_EQ(cues.Pluck, c.pluck) << c.ticksLeft;
        EXPECT_EQ(cues.Beacon, c.beacon) << c.ticksLeft;
        EXPECT_EQ(cues.Countdown, c.countdown) << c.ticksLeft;
        EXPECT_EQ(cues.End, c.end) << c.ticksLeft;
    }
}

TEST(Cues, ANewBestIsHeardAtEachStepOfTen)
{
    struct Case {
        const char* what;
        std::int32_t lastBest, best;
        std::int16_t ticksLeft; // the last tick had one more
        std::int32_t newBest;
    };
    const Case cases[] = {
        {"reaching 20", 19, 20, 1000, 20},
        {"within a step", 20, 29, 1000, 0},
        {"passing two steps at once", 9, 31, 1000, 30},
        {"no change", 45, 45, 1000, 0},
        {"below ten", 0, 9, 1000, 0},
        {"the first tick of a game, against nothing", 55, 12, 2298, 10},
        {"the first tick of a game, its best above the last game's", 45, 47, 2298, 40},
        {"a new game chosen in the middle of one", 55, 5, 1500, 0},
        {"a new game whose first best is its own", 55, 14, 1500, 10},
    };
    for (const Case& c : cases) {
        TCueInput last = FlockAt(100, 100), now = last;
        last.Best = c.lastBest;
        last.TicksLeft = static_cast<std::int16_t>(c.ticksLeft + 1);
        now.Best = c.best;
        now.TicksLeft = c.ticksLeft;
        EXPECT_EQ(CuesOf(now, &last).NewBest, c.newBest) << c.what;
    }
    // The first tick heard at all counts from nothing.
    TCueInput first = FlockAt(100, 100);
    first.Best = 34;
    EXPECT_EQ(CuesOf(first, nullptr).NewBest, 30);
}

TEST(Cues, NoFieldIsSilence)
{
    TCueInput in = FlockAt(100, 100);
    in.FieldWidth = 0;
    EXPECT_EQ(CuesOf(in, nullptr), TCues{});
    in = FlockAt(100, 100);
    in.Count = 0;
    EXPECT_EQ(CuesOf(in, nullptr), TCues{});
}

class CueInputTest : public brellwin::testing::GameTest {};

TEST_F(CueInputTest, TheStateIsReadAsTheStatusShowsIt)
{
    Create();
    Place(1, 100, 110);
    Place(30, 300, 310);
    Place(31, 5, 5);
    S().BestScore = brellwin::testing::R(Extended(49) / 2); // 24.5: rounded to even, 24
    S().MouseX = 12;
    S().MouseY = -7;
    const GameState before = S();
    const TCueInput in = CueInputOf(S());
    EXPECT_EQ(in.Count, 30);
    EXPECT_EQ(in.Sheep[0].PX, 100);
    EXPECT_EQ(in.Sheep[0].PY, 110);
    EXPECT_EQ(in.Sheep[29].PX, 300);
    EXPECT_EQ(in.Sheep[29].PY, 310);
    EXPECT_EQ(in.Sheep[30].PX, 0) << "member 31 is not in play";
    EXPECT_EQ(in.Best, 24);
    EXPECT_EQ(in.MouseX, 12);
    EXPECT_EQ(in.MouseY, -7);
    EXPECT_EQ(in.FieldWidth, 450);
    EXPECT_EQ(in.FieldHeight, 350);
    EXPECT_EQ(in.CentreX, 224);
    EXPECT_EQ(in.CentreY, 174);
    EXPECT_EQ(in.TicksLeft, 2299);
    EXPECT_EQ(in.TickLimit, 2299);
    EXPECT_EQ(std::memcmp(&before.Flock, &S().Flock, sizeof before.Flock), 0) << "reading changed the flock";
    // With no flock in play the lead sheep is still heard.
    game.sheepClick(0);
    EXPECT_EQ(CueInputOf(S()).Count, 1);
}

} // namespace
} // namespace brellwin::sound
