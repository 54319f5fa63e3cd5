// wav.cpp: the RIFF header and the samples, little-endian byte by byte.
#include "wav.h"

#include <array>
#include <cerrno>
#include <vector>

namespace brellwin::replay {
namespace {

constexpr std::size_t HeaderBytes = 44;
// Stands for a data length not known yet; Header puts it in both length fields as it is.
constexpr std::uint32_t Unknown = 0xFFFFFFFF;

void Le16(std::uint8_t* at, std::uint32_t v)
{
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

void Le32(std::uint8_t* at, std::uint32_t v)
{
    Le16(at, v & 0xFFFF);
    Le16(at + 2, v >> 16);
}

std::array<std::uint8_t, HeaderBytes> Header(std::int32_t rate, std::int32_t channels, std::uint32_t dataBytes)
{
    std::array<std::uint8_t, HeaderBytes> h{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    const std::uint32_t frameBytes = 2 * static_cast<std::uint32_t>(channels);
    // The RIFF length leaves out its own first 8 bytes: 1000 data bytes give 1036. Unknown is
    // passed through, since adding 36 would wrap it to 35.
    Le32(&h[4], dataBytes == Unknown ? Unknown : dataBytes + HeaderBytes - 8);
    Le32(&h[16], 16);
    Le16(&h[20], 1); // PCM
    Le16(&h[22], static_cast<std::uint32_t>(channels));
    Le32(&h[24], static_cast<std::uint32_t>(rate));
    Le32(&h[28], static_cast<std::uint32_t>(rate) * frameBytes);
    Le16(&h[32], frameBytes);
    Le16(&h[34], 16);
    h[36] = 'd', h[37] = 'a', h[38] = 't', h[39] = 'a';
    Le32(&h[40], dataBytes);
    return h;
}

} // namespace

WavWriter::WavWriter(std::FILE* out, std::int32_t sampleRate, std::int32_t channels)
    : out_(out), rate_(sampleRate), channels_(channels)
{
    const auto h = Header(sampleRate, channels, Unknown);
    Put(h.data(), h.size());
}

void WavWriter::Put(const std::uint8_t* bytes, std::size_t n)
{
    if (writeError_ != 0)
        return;
    // fwrite need not set errno, so an old value is cleared first and EIO fills in; a failure thus
    // never reads as 0.
    errno = 0;
    if (std::fwrite(bytes, 1, n, out_) != n)
        writeError_ = errno != 0 ? errno : EIO;
}

void WavWriter::Write(std::span<const std::int16_t> samples)
{
    // Going through uint16_t keeps the two's complement bits: -2 is stored as FE FF on any host.
    std::vector<std::uint8_t> bytes(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        Le16(&bytes[2 * i], static_cast<std::uint16_t>(samples[i]));
    Put(bytes.data(), bytes.size());
    dataBytes_ += bytes.size();
}

void WavWriter::Finish()
{
    // The limit keeps the RIFF length within 32 bits. If the seek fails, as on a pipe, the Unknown
    // lengths stay. Rewriting the header leaves the position at byte 44, so a later Write would
    // overwrite samples.
    if (writeError_ == 0 && dataBytes_ < Unknown - HeaderBytes && std::fseek(out_, 0, SEEK_SET) == 0) {
        const auto h = Header(rate_, channels_, static_cast<std::uint32_t>(dataBytes_));
        Put(h.data(), h.size());
    }
    // Buffered bytes may fail only here; an earlier error is kept.
    errno = 0;
    if (std::fflush(out_) != 0 && writeError_ == 0)
        writeError_ = errno != 0 ? errno : EIO;
}

} // namespace brellwin::replay
