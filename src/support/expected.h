#pragma once
// The answer of helpers whose failures are plain messages (system error texts, YAML reader
// messages) before a stage turns them into a RefwrightError.

#include <string>

#include "sqlkit/expected.h"

namespace refwright {

struct Failure {
  std::string message;
};

template <class T>
using Expected = sqlkit::Expected<T, Failure>;

}  // namespace refwright
