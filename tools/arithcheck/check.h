// check.h: the integer extended type compared with a reference over many drawn operations.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "operation.h"

namespace brellwin::arithcheck {

struct Mismatch {
    Operation What;
    Outcome Portable;
    Outcome Reference;
};

struct Report {
    std::uint64_t Checked = 0;
    std::uint64_t Differ = 0;
    std::vector<Mismatch> First; // the first few that differ
    std::string Error;           // a reference missing, a vector file unreadable
    bool Passed() const { return Error.empty() && Differ == 0 && Checked > 0; }
};

// count operations drawn from seed, against the x87 or against MPFR (which
// knows only the four operations: the others are passed over).
Report AgainstX87(std::uint64_t seed, std::uint64_t count);
Report AgainstMpfr(std::uint64_t seed, std::uint64_t count);

// The x87's outcomes written down, one operation a line, for a machine
// without one to check against: "OP A B OUTCOME".
bool WriteVectors(std::uint64_t seed, std::uint64_t count, std::ostream& out);
Report AgainstVectors(std::istream& in);

std::string Describe(const Report& report, const std::string& reference);

} // namespace brellwin::arithcheck
