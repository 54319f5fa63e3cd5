// tick.cpp: every 50 ms the flock moves and is redrawn, scored and timed.
#include "game.h"

#include <string>

#include "design.h"

namespace brellwin::inline BRELLWIN_ARITHMETIC {
namespace {

// Below this many ticks left the lead sheep turns red: the last 21 seconds.
inline constexpr std::int16_t RedLeadTicks = 399;

// One axis of a sheep's distance from the centre: 0 on it, about 1 at an edge.
Extended Offset(std::int16_t place, const Divisor& centre)
{
    return Abs(place / centre - 1);
}

void Redraw(Window& window, TSheep& sheep, TColor color)
{
    window.SetBrushColor(clGreen);
    window.FillRect(sheep.Box);
    sheep.Box = SquareOf(sheep);
    window.SetBrushColor(color);
    window.FillRect(sheep.Box);
}

} // namespace

void Game::Timer1Timer()
{
    FlockStep();
    GameState& s = state_;
    window_.SetPixel(s.CentreX, s.CentreY, clWhite);

    // The lead sheep is drawn and scored even with no flock in play; it
    // weighs ten times. The others add their distances one by one, the sum
    // stored after each.
    TSheep& lead = s.Flock[1];
    Redraw(window_, lead, s.TicksLeft >= RedLeadTicks ? clWhite : clRed);
    // Every sheep divides by the same two centres.
    const Divisor centreX(s.CentreX);
    const Divisor centreY(s.CentreY);
    Extended score = s.Score.Assign((Offset(lead.PX, centreX) + Offset(lead.PY, centreY)) * 10);
    const int count = InPlay(s);
    for (int i = 2; i <= count; ++i) {
        TSheep& sheep = s.Flock[i];
        Redraw(window_, sheep, ColourOf(i));
        score = s.Score.Assign(score + Offset(sheep.PX, centreX) + Offset(sheep.PY, centreY));
    }
    score = s.Score.Assign(100 - (score / s.ScoreNorm.Value()) * 300);
    if (score > s.BestScore.Value())
        s.BestScore = s.Score;

    s.TicksLeft = Add16(s.TicksLeft, -1);
    window_.SetScoreCaption(std::to_string(Round(s.Score)) + "/" + std::to_string(Round(s.BestScore)) +
                            " T:" + std::to_string(s.TicksLeft / ClockTicksPerSecond));
    if (s.TicksLeft == 0)
        EndGame();
}

// The game's result is its best score. The rest of the end, after the
// player has read it, is DialogClosed's.
void Game::EndGame()
{
    window_.SetTimerEnabled(false);
    window_.SetCommentCaption("Your score is " + std::to_string(Round(state_.BestScore)));
    gameEndPending_ = true;
    // Open already from Help/About: it shows the score line now, and its
    // closing finishes this game's end.
    if (!window_.DialogVisible())
        window_.ShowDialogModal();
}

} // namespace brellwin::inline BRELLWIN_ARITHMETIC
