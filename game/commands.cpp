// commands.cpp: the game's side of the menu commands and of the dialog.
#include "game.h"

namespace brellwin::inline BRELLWIN_ARITHMETIC {

void Game::FormMouseMove(std::int16_t x, std::int16_t y)
{
    state_.MouseX = x;
    state_.MouseY = y;
}

void Game::speedClick(std::int16_t tag)
{
    state_.SpeedSetting = tag;
    SetMaxSpeed();
}

void Game::sheepClick(std::int16_t tag)
{
    state_.SheepCount = static_cast<std::uint8_t>(tag & 0xFF);
    // Worked out from the count as stored, after its cut to a byte: 10 sheep give 10 * 2 + 18 =
    // 38.
    state_.ScoreNorm = Real48::Store(Extended(state_.SheepCount) * 2 + 18);
    New1Click();
}

// Unlike sheepClick, this starts no new game.
void Game::timeClick(std::int16_t tag)
{
    state_.TickLimit = tag;
}

void Game::About1Click()
{
    window_.ShowDialogModal();
}

void Game::DialogClosed()
{
    // Help/About opens the same dialog; with no game end pending, closing it leaves the current
    // game as it is.
    if (!gameEndPending_)
        return;
    gameEndPending_ = false;
    window_.SetCommentCaption("");
    New1Click();
    window_.SetTimerEnabled(true);
}

} // namespace brellwin::inline BRELLWIN_ARITHMETIC
