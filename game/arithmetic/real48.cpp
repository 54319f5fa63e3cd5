// real48.cpp: the errors the 6-byte real's conversions raise, kept out of line.
#include "real48.h"

#include "arithmetic_errors.h"

namespace brellwin::inline BRELLWIN_ARITHMETIC {

void ThrowOverflow()
{
    throw EOverflow();
}

void ThrowInvalidOp()
{
    throw EInvalidOp();
}

} // namespace brellwin::inline BRELLWIN_ARITHMETIC
