// SPDX-License-Identifier: GPL-3.0-or-later
// What an operation that can fail gives: its value, or the failure that kept it from one. Every
// part of quorel that can fail says so this one way; the failure is one sentence (UTF-8, or the
// window's UTF-16 for a message that the window shows) that names what failed and why.
//
// The interface is a subset of C++23's std::expected, so the type can give way to it unchanged
// once the project moves to C++23.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace quorel {

// The failure side of an Expected, as it is returned: `return Unexpected(sentence);`.
template <class E>
class Unexpected {
 public:
  explicit Unexpected(E error) : error_(std::move(error)) {}
  E& error() & { return error_; }
  E&& error() && { return std::move(error_); }

 private:
  E error_;
};
template <class E>
Unexpected(E) -> Unexpected<E>;

// What an Expected<T, E> is made from: a value of T (not another Expected), or a failure of E.
template <class U, class T, class Self>
concept ValueOf = std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Self>;
template <class G, class E>
concept FailureOf = std::is_constructible_v<E, G&&>;

// A value of type T, or the failure E.
template <class T, class E = std::string>
class [[nodiscard]] Expected {
 public:
  template <ValueOf<T, Expected> U = T>
  Expected(U&& value) : state_(std::in_place_index<0>, std::forward<U>(value)) {}
  template <FailureOf<E> G>
  Expected(Unexpected<G> failure) : state_(std::in_place_index<1>, std::move(failure).error()) {}

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // Only when !has_value().
  const E& error() const& { return std::get<1>(state_); }
  E&& error() && { return std::get<1>(std::move(state_)); }

 private:
  std::variant<T, E> state_;
};

// An action that gives nothing but may fail: success, or the failure E.
template <class E>
class [[nodiscard]] Expected<void, E> {
 public:
  Expected() = default;
  template <FailureOf<E> G>
  Expected(Unexpected<G> failure) : failure_(std::move(failure).error()) {}

  bool has_value() const { return !failure_.has_value(); }
  explicit operator bool() const { return has_value(); }

  // Only when !has_value().
  const E& error() const& { return *failure_; }
  E&& error() && { return *std::move(failure_); }

 private:
  std::optional<E> failure_;
};

}  // namespace quorel
