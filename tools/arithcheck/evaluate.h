// evaluate.h: an operation worked out by the integer extended type, by the x87 and by MPFR.
#pragma once

#include "operation.h"

namespace brellwin::arithcheck {

// By the game's integer extended type, with the game's Round and 6-byte store.
Outcome EvaluatePortable(const Operation& op);

// By the x87 FPU, with the game's x87 Round and store; only where there is an x87.
bool HaveX87();
Outcome EvaluateX87(const Operation& op);

// By MPFR at 64 bits, rounding to nearest, over the extended format's
// exponent range with its denormals. Only the four operations: false for
// the others, and where the program was built without MPFR. A NaN comes
// back as the x87's indefinite NaN, for MPFR keeps no sign or payload;
// compare NaNs only as NaNs.
bool HaveMpfr();
bool EvaluateMpfr(const Operation& op, Outcome& out);

} // namespace brellwin::arithcheck
