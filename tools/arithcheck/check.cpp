// check.cpp: running the comparisons and writing down what differs.
#include "check.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "evaluate.h"
#include "operands.h"

namespace brellwin::arithcheck {
namespace {

constexpr std::size_t Kept = 10;

void Compare(Report& report, const Operation& op, const Outcome& portable, const Outcome& reference,
             bool nanIsNaN)
{
    ++report.Checked;
    bool same = portable == reference;
    if (!same && nanIsNaN && portable.What == Outcome::Kind::Value && reference.What == Outcome::Kind::Value)
        same = IsNaN(portable.Value) && IsNaN(reference.Value);
    if (same)
        return;
    ++report.Differ;
    if (report.First.size() < Kept)
        report.First.push_back({op, portable, reference});
}

} // namespace

Report AgainstX87(std::uint64_t seed, std::uint64_t count)
{
    Report report;
    if (!HaveX87()) {
        report.Error = "this machine has no x87";
        return report;
    }
    OperandSource source(seed);
    for (std::uint64_t i = 0; i < count; ++i) {
        const Operation op = source.Next();
        Compare(report, op, EvaluatePortable(op), EvaluateX87(op), false);
    }
    return report;
}

Report AgainstMpfr(std::uint64_t seed, std::uint64_t count)
{
    Report report;
    if (!HaveMpfr()) {
        report.Error = "built without MPFR";
        return report;
    }
    OperandSource source(seed);
    for (std::uint64_t i = 0; i < count; ++i) {
        const Operation op = source.Next();
        Outcome reference;
        if (EvaluateMpfr(op, reference))
            Compare(report, op, EvaluatePortable(op), reference, true);
    }
    return report;
}

bool WriteVectors(std::uint64_t seed, std::uint64_t count, std::ostream& out)
{
    if (!HaveX87())
        return false;
    OperandSource source(seed);
    for (std::uint64_t i = 0; i < count; ++i) {
        const Operation op = source.Next();
        out << Format(op) << ' ' << Format(EvaluateX87(op)) << '\n';
    }
    return static_cast<bool>(out);
}

Report AgainstVectors(std::istream& in)
{
    Report report;
    std::string line;
    for (std::uint64_t number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string name, a, b, outcome, rest;
        Operation op;
        Outcome reference;
        if (!(words >> name >> a >> b >> outcome) || (words >> rest) || !ParseOp(name, op.What) ||
            !ParseBits(a, op.A) || !ParseBits(b, op.B) || !ParseOutcome(outcome, reference)) {
            report.Error = "line " + std::to_string(number) + " is not an operation: " + line;
            return report;
        }
        Compare(report, op, EvaluatePortable(op), reference, false);
    }
    if (in.bad())
        report.Error = "the vectors could not be read";
    return report;
}

std::string Describe(const Report& report, const std::string& reference)
{
    std::ostringstream out;
    if (!report.Error.empty()) {
        out << report.Error << '\n';
        return out.str();
    }
    out << report.Checked << " operations against " << reference << ", " << report.Differ << " differ\n";
    for (const Mismatch& m : report.First)
        out << "  " << Format(m.What) << ": portable " << Format(m.Portable) << ", " << reference << ' '
            << Format(m.Reference) << '\n';
    return out.str();
}

} // namespace brellwin::arithcheck
