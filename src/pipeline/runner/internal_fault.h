#pragma once
// A state that input cannot cause (a defect or an exhausted platform). It aborts the call and is
// caught only at the entry points, never turned into a RefwrightError.

#include <stdexcept>
#include <string>

namespace refwright::pipeline::runner {

class InternalFault : public std::runtime_error {
 public:
  explicit InternalFault(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace refwright::pipeline::runner
