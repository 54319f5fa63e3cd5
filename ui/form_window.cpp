// form_window.cpp: each operation the game asks of its window, on Form1's widgets.
#include "form_window.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

#include "about.h"
#include "field.h"

namespace brellwin::ui {

void TForm1::TGameWindow::SetBrushColor(TColor color)
{
    form_.Field->Canvas.Brush.Color = color;
}

void TForm1::TGameWindow::FillRect(const TRect& r)
{
    form_.Field->Canvas.FillRect(r);
}

void TForm1::TGameWindow::SetPixel(std::int16_t x, std::int16_t y, TColor color)
{
    form_.Field->Canvas.SetPixel(x, y, color);
}

std::int16_t TForm1::TGameWindow::ClientWidth() const
{
    return static_cast<std::int16_t>(form_.Field->Canvas.Size().width());
}

std::int16_t TForm1::TGameWindow::ClientHeight() const
{
    return static_cast<std::int16_t>(form_.Field->Canvas.Size().height());
}

void TForm1::TGameWindow::SetClientWidth(std::int16_t width)
{
    SetClientSize(QSize(width, form_.Field->Canvas.Size().height()));
}

void TForm1::TGameWindow::SetClientHeight(std::int16_t height)
{
    SetClientSize(QSize(form_.Field->Canvas.Size().width(), height));
}

void TForm1::TGameWindow::SetClientSize(QSize size)
{
    // The canvas takes the size at once, for the resize handler to go on
    // with; Form1 fits the window to it when the handler is done.
    form_.Field->Canvas.Resize(size);
}

void TForm1::TGameWindow::SetScoreCaption(const std::string& text)
{
    form_.Score1->setText(QString::fromStdString(text));
}

void TForm1::TGameWindow::SetTimerEnabled(bool enabled)
{
    if (!enabled)
        form_.Timer1->stop();
    else if (!form_.Timer1->isActive())
        form_.Timer1->start();
}

void TForm1::TGameWindow::SetCommentCaption(const std::string& text)
{
    form_.AboutBox->Comment()->setText(QString::fromStdString(text));
}

void TForm1::TGameWindow::ShowDialogModal()
{
    form_.AboutBox->ShowModal();
}

bool TForm1::TGameWindow::DialogVisible() const
{
    return form_.AboutBox->isVisible();
}

} // namespace brellwin::ui
