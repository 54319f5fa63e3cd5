// evaluate_missing.cpp: the references this build of the checker goes without.
#include "evaluate.h"

namespace brellwin::arithcheck {

#if !BRELLWIN_WITH_X87
bool HaveX87()
{
    return false;
}

Outcome EvaluateX87(const Operation&)
{
    return Outcome::OfError("no x87 here");
}
#endif

#if !BRELLWIN_WITH_MPFR
bool HaveMpfr()
{
    return false;
}

bool EvaluateMpfr(const Operation&, Outcome&)
{
    return false;
}
#endif

} // namespace brellwin::arithcheck
