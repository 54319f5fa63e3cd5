// wav.h: 16-bit stereo samples written as a WAV file, the same bytes on every machine.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

namespace brellwin::replay {

class WavWriter {
public:
    // Writes the header at once; its lengths are written when Finish knows
    // them, or stay at their largest on a file that cannot be sought back in.
    WavWriter(std::FILE* out, std::int32_t sampleRate, std::int32_t channels);
    void Write(std::span<const std::int16_t> samples);
    void Finish();
    // The errno of the first write that failed, or 0.
    int WriteError() const { return writeError_; }

private:
    void Put(const std::uint8_t* bytes, std::size_t n);

    std::FILE* out_;
    std::int32_t rate_ = 0;
    std::int32_t channels_ = 0;
    std::uint64_t dataBytes_ = 0;
    int writeError_ = 0;
};

} // namespace brellwin::replay
