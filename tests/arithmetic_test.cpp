// arithmetic_test.cpp: the integer extended type gives the x87's bits, checked against the x87 itself and against MPFR.
#include <gtest/gtest.h>

#include "check.h"
#include "evaluate.h"
#include "extended.h"

namespace brellwin::arithcheck {
namespace {

// A million operations drawn to hit the hard cases: ties at the 64th bit,
// far-apart exponents, cancellation, quotients near a tie, denormals, the
// ends of the 6-byte range, conversions, Round and the 6-byte store.
constexpr std::uint64_t Operations = 1'000'000;

TEST(Arithmetic, AgreesWithTheX87OnAMillionDrawnOperations)
{
    if (!HaveX87())
        GTEST_SKIP() << "no x87 on this machine";
    const Report report = AgainstX87(20261220, Operations);
    EXPECT_TRUE(report.Passed()) << Describe(report, "x87");
    EXPECT_EQ(report.Checked, Operations);
}

TEST(Arithmetic, AgreesWithMpfrOnTheFourOperations)
{
    if (!HaveMpfr())
        GTEST_SKIP() << "built without MPFR";
    const Report report = AgainstMpfr(20261221, Operations);
    EXPECT_TRUE(report.Passed()) << Describe(report, "MPFR");
    EXPECT_GT(report.Checked, Operations / 2);
}

TEST(Arithmetic, WrittenDownVectorsCheckTheSame)
{
    // What a machine without an x87 runs: the x87's outcomes as text, read
    // back and compared; one altered outcome is found and named.
    if (!HaveX87())
        GTEST_SKIP() << "no x87 on this machine to write the vectors";
    std::stringstream vectors;
    ASSERT_TRUE(WriteVectors(5, 20000, vectors));
    std::string text = vectors.str();
    std::stringstream in(text);
    EXPECT_TRUE(AgainstVectors(in).Passed());

    const std::size_t line = text.find("\nmul ");
    ASSERT_NE(line, std::string::npos);
    const std::size_t last = text.find('\n', line + 1) - 1; // the outcome's last hex digit
    text[last] = text[last] == '0' ? '1' : '0';
    std::stringstream altered(text);
    const Report report = AgainstVectors(altered);
    EXPECT_EQ(report.Differ, 1u);
    ASSERT_EQ(report.First.size(), 1u);
    EXPECT_EQ(report.First[0].What.What, Op::Multiply);
}

TEST(Arithmetic, TenthIsTheExtendedValueNearestToOneTenth)
{
    // 0.1 = 0x0.cccc... x 2^-3: 64 bits of ccc...c, then 0.8 of a unit rounds up.
    EXPECT_EQ(BitsOf(Tenth), (ExtendedBits{false, 0x3FFB, 0xCCCCCCCCCCCCCCCDu}));
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_EQ(BitsOf(0.1L), BitsOf(Tenth));
#endif
}

} // namespace
} // namespace brellwin::arithcheck
