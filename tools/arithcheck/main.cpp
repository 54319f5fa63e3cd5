// main.cpp: brellwin-arithcheck, the integer extended type against the x87, MPFR or written-down vectors.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "check.h"

namespace {

// Picks a run from the command line and turns its result into text and an exit status. The check
// mode reads a file of vectors; the other modes share the parsing of COUNT and SEED. Comparing
// runs end in Finish, while write puts the vectors on standard output and its complaints on
// standard error.
constexpr const char* Usage = "usage: brellwin-arithcheck x87 COUNT [SEED]\n"
                              "       brellwin-arithcheck mpfr COUNT [SEED]\n"
                              "       brellwin-arithcheck write COUNT [SEED] > VECTORS\n"
                              "       brellwin-arithcheck check VECTORS\n"
                              "Compares the game's integer extended arithmetic, on COUNT operations drawn\n"
                              "from SEED (default 1), with the x87 FPU, with MPFR, or with vectors the x87\n"
                              "worked out on another machine. Exits 0 when all agree, 1 when any differ,\n"
                              "2 on a usage error or a missing reference.\n";

// The whole string must be decimal digits that fit 64 bits: "12x", "-1" and an empty string are
// refused.
bool Number(std::string_view s, std::uint64_t& n)
{
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

int Finish(const brellwin::arithcheck::Report& report, const std::string& reference)
{
    std::fputs(Describe(report, reference).c_str(), report.Passed() ? stdout : stderr);
    // Tested before the pass, since a report with an Error never passes and would otherwise exit 1
    // as if results differed.
    if (!report.Error.empty())
        return 2;
    // A COUNT of 0 checks nothing, so it exits 1 even though nothing differs.
    return report.Passed() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace brellwin::arithcheck;
    const std::string mode = argc > 1 ? argv[1] : "";
    std::uint64_t count = 0;
    std::uint64_t seed = 1;
    // Handled ahead of the number parsing because its argument is a path, which Number would
    // refuse.
    if (mode == "check" && argc == 3) {
        std::ifstream in(argv[2]);
        if (!in) {
            std::fprintf(stderr, "brellwin-arithcheck: cannot read %s\n", argv[2]);
            return 2;
        }
        return Finish(AgainstVectors(in), "the x87's vectors");
    }
    if ((argc != 3 && argc != 4) || !Number(argv[2], count) || (argc == 4 && !Number(argv[3], seed))) {
        std::fputs(Usage, stderr);
        return 2;
    }
    if (mode == "x87")
        return Finish(AgainstX87(seed, count), "x87");
    if (mode == "mpfr")
        return Finish(AgainstMpfr(seed, count), "MPFR");
    if (mode == "write") {
        // The flush brings out errors in output still buffered, which the check inside
        // WriteVectors can miss.
        if (!WriteVectors(seed, count, std::cout) || !std::cout.flush()) {
            std::fputs("brellwin-arithcheck: no x87 here, or the vectors could not be written\n", stderr);
            return 2;
        }
        return 0;
    }
    std::fputs(Usage, stderr);
    return 2;
}
