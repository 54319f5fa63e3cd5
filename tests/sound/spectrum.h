// spectrum.h: listening to samples as a test does: one channel of a stretch, its loudness, and its windowed spectrum's peak and brightness.
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

#include "sound_design.h"

namespace brellwin::testing {

// Frames from..to (exclusive) of one channel (0 left, 1 right), as numbers.
inline std::vector<double> Channel(std::span<const std::int16_t> samples, int channel, std::size_t from, std::size_t to)
{
    std::vector<double> out;
    for (std::size_t f = from; f < to && 2 * f + 1 < samples.size(); ++f)
        out.push_back(samples[2 * f + static_cast<std::size_t>(channel)]);
    return out;
}

inline double Rms(const std::vector<double>& x)
{
    double sum = 0;
    for (double v : x)
        sum += v * v;
    return x.empty() ? 0 : std::sqrt(sum / double(x.size()));
}

// The magnitudes of x under a Hann window, zero-padded to size (a power of
// two); bin k is k x SampleRate / size hertz.
inline std::vector<double> Spectrum(const std::vector<double>& x, std::size_t size = 1 << 15)
{
    std::vector<std::complex<double>> a(size);
    for (std::size_t i = 0; i < x.size() && i < size; ++i)
        a[i] = x[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(x.size())));
    for (std::size_t i = 1, j = 0; i < size; ++i) {
        std::size_t bit = size >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= size; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / double(len));
        for (std::size_t i = 0; i < size; i += len) {
            std::complex<double> wk = 1;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    std::vector<double> m(size / 2);
    for (std::size_t k = 0; k < m.size(); ++k)
        m[k] = std::abs(a[k]);
    return m;
}

inline double HzOfBin(double bin, std::size_t size = 1 << 15)
{
    return bin * sound::SampleRate / double(size);
}

// The frequency of the spectrum's highest peak between lo and hi hertz,
// placed between bins by a parabola through its top three.
inline double PeakHz(const std::vector<double>& m, double lo = 20, double hi = 20000)
{
    const std::size_t size = m.size() * 2;
    std::size_t best = 0;
    for (std::size_t k = 1; k + 1 < m.size(); ++k) {
        const double hz = HzOfBin(double(k), size);
        if (hz >= lo && hz <= hi && (best == 0 || m[k] > m[best]))
            best = k;
    }
    const double a = m[best - 1], b = m[best], c = m[best + 1];
    // Only a peak is a parabola's top; at the range's edge the bin stands.
    const double shift = b > a && b > c ? 0.5 * (a - c) / (a - 2 * b + c) : 0;
    return HzOfBin(double(best) + shift, size);
}

// The spectrum's power-weighted mean frequency: its brightness.
inline double CentroidHz(const std::vector<double>& m)
{
    double sum = 0, weighted = 0;
    for (std::size_t k = 0; k < m.size(); ++k) {
        sum += m[k] * m[k];
        weighted += m[k] * m[k] * HzOfBin(double(k), m.size() * 2);
    }
    return sum > 0 ? weighted / sum : 0;
}

// The share of the power between lo and hi hertz.
inline double PowerShare(const std::vector<double>& m, double lo, double hi)
{
    double sum = 0, within = 0;
    for (std::size_t k = 0; k < m.size(); ++k) {
        const double hz = HzOfBin(double(k), m.size() * 2);
        sum += m[k] * m[k];
        if (hz >= lo && hz <= hi)
            within += m[k] * m[k];
    }
    return sum > 0 ? within / sum : 0;
}

// The cents from a to b.
inline double Cents(double a, double b)
{
    return 1200 * std::log2(b / a);
}

} // namespace brellwin::testing
