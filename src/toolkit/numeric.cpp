#include "toolkit/numeric.h"

#include "toolkit/errors.h"

namespace toolkit::numeric_errors {

void RaiseOverflow() { throw RuntimeError(kOverflow, "Overflow"); }

void RaiseDivisionByZero() { throw RuntimeError(kDivisionByZero, "Division by zero"); }

}  // namespace toolkit::numeric_errors
