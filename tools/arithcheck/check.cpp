// check.cpp: running the comparisons and writing down what differs.
#include "check.h"

#include <istream>
#include <optional>
#include <ostream>
#include <sstream>

#include "evaluate.h"
#include "operands.h"

namespace brellwin::arithcheck {
namespace {

// Runs operations through the portable evaluator and a reference and tallies the outcomes in a
// Report. Drawn runs pass through Against, which asks the reference first, while a vector run
// parses its operations and reference outcomes from text; both end in Compare. Where the reference
// is absent, a drawn run returns a Report holding only an Error, before any operand is drawn.
constexpr std::size_t Kept = 10;

void Compare(Report& report, const Operation& op, const Outcome& portable, const Outcome& reference, bool nanIsNaN)
{
    ++report.Checked;
    bool same = portable == reference;
    // Two unequal values still agree when both are NaNs, which the MPFR run needs because its NaNs
    // come back in one fixed pattern. A NaN against a number, or a value against an error, still
    // differs.
    if (!same && nanIsNaN && portable.What == Outcome::Kind::Value && reference.What == Outcome::Kind::Value)
        same = IsNaN(portable.Value) && IsNaN(reference.Value);
    if (same)
        return;
    ++report.Differ;
    // Differ goes on counting past the limit: 25 mismatches leave Differ at 25 and the earliest
    // ten in First.
    if (report.First.size() < Kept)
        report.First.push_back({op, portable, reference});
}

// A report of a check that could not run.
Report Refused(std::string why)
{
    Report report;
    report.Error = std::move(why);
    return report;
}

// count drawn operations, each compared with what reference gives for it,
// where it gives anything.
template <typename Reference>
Report Against(std::uint64_t seed, std::uint64_t count, Reference reference, bool nanIsNaN)
{
    Report report;
    OperandSource source(seed);
    for (std::uint64_t i = 0; i < count; ++i) {
        const Operation op = source.Next();
        // A passed-over operation uses up one of count without raising Checked, so Checked may end
        // below count. If it stays 0, Passed() is false.
        if (const std::optional<Outcome> expected = reference(op))
            Compare(report, op, EvaluatePortable(op), *expected, nanIsNaN);
    }
    return report;
}

} // namespace

Report AgainstX87(std::uint64_t seed, std::uint64_t count)
{
    if (!HaveX87())
        return Refused("this machine has no x87");
    return Against(
        seed, count, [](const Operation& op) { return std::optional(EvaluateX87(op)); }, false);
}

Report AgainstMpfr(std::uint64_t seed, std::uint64_t count)
{
    if (!HaveMpfr())
        return Refused("built without MPFR");
    const auto mpfr = [](const Operation& op) {
        Outcome out;
        return EvaluateMpfr(op, out) ? std::optional(out) : std::nullopt;
    };
    return Against(seed, count, mpfr, true);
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
    // A failed stream stays failed, so one test after the loop catches an error in any earlier
    // line.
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
        // A line must hold exactly four words: reading a fifth has to fail. A blank line is
        // therefore refused too.
        if (!(words >> name >> a >> b >> outcome) || (words >> rest) || !ParseOp(name, op.What) || !ParseBits(a, op.A) ||
            !ParseBits(b, op.B) || !ParseOutcome(outcome, reference)) {
            report.Error = "line " + std::to_string(number) + " is not an operation: " + line;
            return report;
        }
        Compare(report, op, EvaluatePortable(op), reference, false);
    }
    // getline also stops at the ordinary end of input, so only bad() marks a read error. Empty
    // input sets no Error, but with nothing checked it does not pass.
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
        out << "  " << Format(m.What) << ": portable " << Format(m.Portable) << ", " << reference << ' ' << Format(m.Reference)
            << '\n';
    return out.str();
}

} // namespace brellwin::arithcheck
