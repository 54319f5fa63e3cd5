// form.h: what the game's forms need beyond Qt's widgets: modal showing and screen centring.
#pragma once

class QWidget;

namespace brellwin::ui {

// Opens w application-modally and returns at once; the caller hears of its
// closing by signal. Throws EInvalidOperation when w is already visible.
void ShowModal(QWidget& w);

// Places w in the middle of its screen.
void CentreOnScreen(QWidget& w);

} // namespace brellwin::ui
