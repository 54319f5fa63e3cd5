// transcript.cpp: the transcript's line formats.
#include "transcript.h"

#include <cerrno>
#include <charconv>

#include "errors.h"

namespace brellwin::replay {

Transcript& Transcript::operator<<(std::string_view s)
{
    text_ += s;
    return *this;
}

Transcript& Transcript::operator<<(std::int64_t n)
{
    // The longest value, the lowest 64-bit integer, takes 20 characters, so to_chars always has
    // room. It writes no terminator, hence the append up to end.
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
    text_.append(buf, end);
    return *this;
}

void Transcript::EndLine()
{
    text_ += '\n';
    // Tested only at line ends, so these flushes write whole lines. With no file the text keeps
    // growing until Take.
    if (out_ && text_.size() >= (1u << 16))
        Flush();
}

void Transcript::Flush()
{
    if (out_ == nullptr || text_.empty())
        return;
    if (writeError_ == 0) {
        // fwrite need not set errno, so it is cleared first and EIO stands in when nothing was
        // set; WriteError could otherwise report a stale error or 0. fwrite may only fill the
        // stdio buffer, so main still has to flush stdout to find late failures.
        errno = 0;
        if (std::fwrite(text_.data(), 1, text_.size(), out_) != text_.size())
            writeError_ = errno != 0 ? errno : EIO;
    }
    // Cleared even after a failure, so memory does not grow once the file is lost.
    text_.clear();
}

namespace {
constexpr char Digits[] = "0123456789abcdef";
}

std::string Hex(TColor color)
{
    std::string s(8, '0');
    // Fills from the right, lowest four bits last: 0x00FFFFFF gives "00ffffff".
    for (int i = 7; i >= 0; --i, color >>= 4)
        s[static_cast<std::size_t>(i)] = Digits[color & 0xF];
    return s;
}

// Two digits a byte, in the order Bytes gives them, so equal text means equal bits, with no
// rounding as a decimal form might have.
std::string Hex(const Real48& r)
{
    std::string s;
    for (const std::uint8_t b : r.Bytes()) {
        s += Digits[b >> 4];
        s += Digits[b & 0xF];
    }
    return s;
}

void TranscriptWindow::FillRect(const TRect& r)
{
    // The brush colour is written here because SetBrushColor leaves no line of its own.
    out_ << "fill " << std::int64_t{r.Left} << ' ' << std::int64_t{r.Top} << ' ' << std::int64_t{r.Right} << ' '
         << std::int64_t{r.Bottom} << ' ' << Hex(brush_);
    out_.EndLine();
}

void TranscriptWindow::SetPixel(std::int16_t x, std::int16_t y, TColor color)
{
    out_ << "pixel " << std::int64_t{x} << ' ' << std::int64_t{y} << ' ' << Hex(color);
    out_.EndLine();
}

void TranscriptWindow::SetClientWidth(std::int16_t width)
{
    // Stored before writing, so the line shows the new width beside the current height. Setting
    // both gives two lines, the first still with the old height.
    width_ = width;
    out_ << "clientsize " << std::int64_t{width_} << ' ' << std::int64_t{height_};
    out_.EndLine();
}

void TranscriptWindow::SetClientHeight(std::int16_t height)
{
    height_ = height;
    out_ << "clientsize " << std::int64_t{width_} << ' ' << std::int64_t{height_};
    out_.EndLine();
}

void TranscriptWindow::SetScoreCaption(const std::string& text)
{
    out_ << "caption " << text;
    out_.EndLine();
}

void TranscriptWindow::SetTimerEnabled(bool enabled)
{
    // A line is written even when the state does not change, since each call is recorded.
    timerEnabled_ = enabled;
    out_ << (enabled ? "timer on" : "timer off");
    out_.EndLine();
}

void TranscriptWindow::SetCommentCaption(const std::string& text)
{
    out_ << "comment";
    // No trailing space when the text is empty.
    if (!text.empty())
        out_ << ' ' << text;
    out_.EndLine();
}

void TranscriptWindow::ShowDialogModal()
{
    // Thrown before anything is changed or written, so a refused call leaves no "dialog show"
    // line.
    if (dialogVisible_)
        throw EInvalidOperation();
    dialogVisible_ = true;
    out_ << "dialog show";
    out_.EndLine();
}

// Writes nothing: Runner has already echoed the client command that caused it.
void TranscriptWindow::Resize(std::int16_t width, std::int16_t height)
{
    width_ = width;
    height_ = height;
}

void TranscriptWindow::CloseDialog()
{
    dialogVisible_ = false;
    out_ << "dialog close";
    out_.EndLine();
}

void Dump(Transcript& out, const GameState& s)
{
    // Commas keep a rectangle a single field among the space-separated ones.
    auto rect = [&](const TRect& r) {
        out << std::int64_t{r.Left} << ',' << std::int64_t{r.Top} << ',' << std::int64_t{r.Right} << ','
            << std::int64_t{r.Bottom};
    };
    out << "state SheepCount=" << std::int64_t{s.SheepCount} << " TicksLeft=" << std::int64_t{s.TicksLeft}
        << " TickLimit=" << std::int64_t{s.TickLimit} << " MouseX=" << std::int64_t{s.MouseX}
        << " MouseY=" << std::int64_t{s.MouseY} << " FieldWidth=" << std::int64_t{s.FieldWidth}
        << " FieldHeight=" << std::int64_t{s.FieldHeight} << " CentreX=" << std::int64_t{s.CentreX}
        << " CentreY=" << std::int64_t{s.CentreY} << " FieldRect=";
    rect(s.FieldRect);
    out << " SpeedSetting=" << std::int64_t{s.SpeedSetting} << " Score=" << Hex(s.Score) << " BestScore=" << Hex(s.BestScore)
        << " ScoreNorm=" << Hex(s.ScoreNorm) << " MaxSpeed=" << Hex(s.MaxSpeed) << " ScaleX=" << Hex(s.ScaleX)
        << " ScaleY=" << Hex(s.ScaleY);
    out.EndLine();
    // Flock is read from index 1 to MaxSheep inclusive, whatever SheepCount is, so sheep not in
    // play are dumped too.
    for (int i = 1; i <= MaxSheep; ++i) {
        const TSheep& sh = s.Flock[i];
        out << "sheep " << std::int64_t{i} << " X=" << Hex(sh.X) << " Y=" << Hex(sh.Y) << " VX=" << Hex(sh.VX)
            << " VY=" << Hex(sh.VY) << " AbsVX=" << Hex(sh.AbsVX) << " AbsVY=" << Hex(sh.AbsVY) << " PX=" << std::int64_t{sh.PX}
            << " PY=" << std::int64_t{sh.PY} << " Box=";
        rect(sh.Box);
        out.EndLine();
    }
}

} // namespace brellwin::replay
