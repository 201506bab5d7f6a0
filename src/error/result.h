#pragma once
// A value or a RefwrightError: the way every fallible operation of the application answers.

#include <cassert>
#include <utility>
#include <variant>

#include "error/refwright_error.h"

namespace refwright {

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(RefwrightError error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const RefwrightError& error() const& { return std::get<1>(state_); }
  RefwrightError&& error() && { return std::get<1>(std::move(state_)); }

 private:
  std::variant<T, RefwrightError> state_;
};

}  // namespace refwright
