#pragma once
// The way every fallible operation of the application answers: a value or a RefwrightError.

#include "error/refwright_error.h"
#include "sqlkit/expected.h"

namespace refwright {

template <class T>
using Result = sqlkit::Expected<T, RefwrightError>;

}  // namespace refwright
