// evaluate_game.cpp: an operation worked out by the game's own Extended; built once for each arithmetic.
#include <cstdint>

#include "arithmetic_errors.h"
#include "evaluate.h"
#include "real48.h"

namespace brellwin::arithcheck {

#if BRELLWIN_X87
// Works out one operation with Extended and wraps the result as a value, flag, integer or error
// Outcome. BRELLWIN_X87 picks the name the one evaluator body is compiled under, so both
// arithmetics go through the same switch; the x87 build also answers HaveX87.
bool HaveX87()
{
    return true;
}
#define BRELLWIN_EVALUATE EvaluateX87
#else
#define BRELLWIN_EVALUATE EvaluatePortable
#endif

Outcome BRELLWIN_EVALUATE(const Operation& op)
{
    const Extended a = FromBits(op.A);
    const Extended b = FromBits(op.B);
    switch (op.What) {
    case Op::Add: return Outcome::OfValue(BitsOf(a + b));
    case Op::Subtract: return Outcome::OfValue(BitsOf(a - b));
    case Op::Multiply: return Outcome::OfValue(BitsOf(a * b));
    case Op::Divide: return Outcome::OfValue(BitsOf(a / b));
    case Op::DivideBy: return Outcome::OfValue(BitsOf(a / Divisor(b)));
    case Op::Negate: return Outcome::OfValue(BitsOf(-a));
    case Op::Abs: return Outcome::OfValue(BitsOf(Abs(a)));
    case Op::Less: return Outcome::OfFlag(a < b);
    case Op::LessEqual: return Outcome::OfFlag(a <= b);
    case Op::Equal: return Outcome::OfFlag(a == b);
    case Op::FromInt32:
        // Only the low 32 bits of the significand count, read as two's complement: 0xFFFFFFFF
        // becomes -1.
        return Outcome::OfValue(BitsOf(Extended(static_cast<std::int32_t>(static_cast<std::uint32_t>(op.A.Significand)))));
    case Op::FromDraw: return Outcome::OfValue(BitsOf(FromDraw(op.A.Significand)));
    // An exception becomes an Outcome, so a refused rounding can be compared like a result and
    // does not end the run.
    case Op::Round: try { return Outcome::OfInteger(Round(a));
        } catch (const EInvalidOp&) {
            return Outcome::OfError("invalid");
        }
    case Op::StoreReal48:
        try {
            // The six bytes, byte 0 lowest.
            std::int64_t bytes = 0;
            const Real48 r = Real48::Store(a);
            // Going from byte 5 down leaves byte 5 in bits 40 to 47 and byte 0 in bits 0 to 7.
            for (int i = 5; i >= 0; --i)
                bytes = (bytes << 8) | r.Bytes()[static_cast<std::size_t>(i)];
            return Outcome::OfInteger(bytes);
        } catch (const EOverflow&) {
            return Outcome::OfError("overflow");
        }
    }
    return Outcome::OfError("unknown operation");
}

} // namespace brellwin::arithcheck
