#pragma once
// A value or an error: how every fallible operation answers, in the library (parse gives a
// Script or a ParseError) and in the application built on it, which names its own error types.
//
//   Expected<Script, ParseError> script = parse(text, dialect);
//   if (!script) return script.error().message;
//   use(*script);                          // or std::move(script).value() to take it
//
// Both sides convert implicitly, so a function returns either its value or its error as is; the
// two types must therefore differ. Reading the side that is not there is a defect.

#include <type_traits>
#include <utility>
#include <variant>

namespace sqlkit {

template <class T, class E>
class [[nodiscard]] Expected {
  static_assert(!std::is_same_v<T, E>, "the value and the error must be told apart by type");

 public:
  Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Expected(E error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  E& error() & { return std::get<1>(state_); }
  const E& error() const& { return std::get<1>(state_); }
  E&& error() && { return std::get<1>(std::move(state_)); }

 private:
  std::variant<T, E> state_;
};

}  // namespace sqlkit
