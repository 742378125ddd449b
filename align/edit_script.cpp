// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit_script.h"

#include <algorithm>
#include <string>

namespace quorel {
namespace {

// A common stretch of the two texts on an optimal path: A[x, u) equals B[y, v).
struct Snake {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t u = 0;
  std::int64_t v = 0;
};

// Finds the differences of stretches of A and B by halving the edit script at its middle snake.
// The two arrays of furthest reaching paths are allocated once, for the largest number of edits
// allowed, so memory stays linear in that number whatever the texts' lengths.
class EditScriptFinder {
 public:
  EditScriptFinder(std::u16string_view a, std::u16string_view b, std::int64_t max_edits)
      : a_(a), b_(b), half_limit_(max_edits / 2 + 1) {
    const auto size = static_cast<std::size_t>(2 * half_limit_ + 3);
    forward_.resize(size);
    backward_.resize(size);
  }

  // False when the script needs more edits than allowed.
  bool Compare(std::int64_t a_from, std::int64_t a_to, std::int64_t b_from, std::int64_t b_to) {
    while (a_from < a_to && b_from < b_to && a_[Index(a_from)] == b_[Index(b_from)]) {
      ++a_from;
      ++b_from;
    }
    while (a_from < a_to && b_from < b_to && a_[Index(a_to - 1)] == b_[Index(b_to - 1)]) {
      --a_to;
      --b_to;
    }
    if (a_from == a_to || b_from == b_to) {
      if (a_from < a_to || b_from < b_to) {
        Add(Difference{a_from + 1, a_to - a_from, b_from + 1, b_to - b_from});
      }
      return true;
    }
    Snake snake;
    if (!MiddleSnake(a_from, a_to, b_from, b_to, snake)) {
      return false;
    }
    return Compare(a_from, snake.x, b_from, snake.y) && Compare(snake.u, a_to, snake.v, b_to);
  }

  std::vector<Difference> TakeDifferences() { return std::move(differences_); }

 private:
  static std::size_t Index(std::int64_t i) { return static_cast<std::size_t>(i); }
  std::int64_t& Forward(std::int64_t k) { return forward_[Index(k + half_limit_ + 1)]; }
  std::int64_t& Backward(std::int64_t k) { return backward_[Index(k + half_limit_ + 1)]; }

  // Joins a difference to the one before when nothing common stands between them.
  void Add(const Difference& difference) {
    if (!differences_.empty()) {
      Difference& last = differences_.back();
      if (last.a_position + last.a_length == difference.a_position &&
          last.b_position + last.b_length == difference.b_position) {
        last.a_length += difference.a_length;
        last.b_length += difference.b_length;
        return;
      }
    }
    differences_.push_back(difference);
  }

  // The furthest a path of `d` edits reaches on diagonal k (x - y = k), from the reaches of d - 1.
  static std::int64_t Step(std::int64_t k, std::int64_t d, std::int64_t below, std::int64_t above) {
    return (k == -d || (k != d && below < above)) ? above : below + 1;
  }

  // The middle snake of A[a_from, a_to) and B[b_from, b_to), both non-empty and with no common
  // first or last letter: the searches from both ends meet on it. False past the edit limit.
  bool MiddleSnake(std::int64_t a_from, std::int64_t a_to, std::int64_t b_from, std::int64_t b_to,
                   Snake& snake) {
    const std::int64_t n = a_to - a_from;
    const std::int64_t m = b_to - b_from;
    const std::int64_t delta = n - m;
    const bool odd = (delta & 1) != 0;
    const auto a_at = [&](std::int64_t x) { return a_[Index(a_from + x)]; };
    const auto b_at = [&](std::int64_t y) { return b_[Index(b_from + y)]; };
    const std::int64_t half = (n + m + 1) / 2;
    Forward(1) = 0;
    Backward(1) = 0;
    for (std::int64_t d = 0; d <= half; ++d) {
      if (d >= half_limit_) {
        return false;
      }
      for (std::int64_t k = -d; k <= d; k += 2) {
        std::int64_t x = Step(k, d, Forward(k - 1), Forward(k + 1));
        const std::int64_t x0 = x;
        while (x < n && x - k < m && a_at(x) == b_at(x - k)) {
          ++x;
        }
        Forward(k) = x;
        const std::int64_t reverse_k = delta - k;
        if (odd && reverse_k >= -(d - 1) && reverse_k <= d - 1 && x + Backward(reverse_k) >= n) {
          snake = Snake{a_from + x0, b_from + x0 - k, a_from + x, b_from + x - k};
          return true;
        }
      }
      for (std::int64_t k = -d; k <= d; k += 2) {
        std::int64_t x = Step(k, d, Backward(k - 1), Backward(k + 1));
        const std::int64_t x0 = x;
        while (x < n && x - k < m && a_at(n - 1 - x) == b_at(m - 1 - (x - k))) {
          ++x;
        }
        Backward(k) = x;
        const std::int64_t forward_k = delta - k;
        if (!odd && forward_k >= -d && forward_k <= d && x + Forward(forward_k) >= n) {
          snake =
              Snake{a_from + n - x, b_from + m - (x - k), a_from + n - x0, b_from + m - (x0 - k)};
          return true;
        }
      }
    }
    return false;  // not reached: the searches meet by d = half
  }

  std::u16string_view a_;
  std::u16string_view b_;
  std::int64_t half_limit_;
  std::vector<std::int64_t> forward_;
  std::vector<std::int64_t> backward_;
  std::vector<Difference> differences_;
};

std::string TooManyEdits(std::int64_t max_edits) {
  return "the texts differ in more than " + std::to_string(max_edits) +
         " letters, too many for two editions of one text";
}

}  // namespace

Expected<std::vector<Difference>> ShortestEditScript(std::u16string_view a, std::u16string_view b,
                                                     std::int64_t max_edits) {
  const auto a_length = static_cast<std::int64_t>(a.size());
  const auto b_length = static_cast<std::int64_t>(b.size());
  EditScriptFinder finder(a, b, std::max<std::int64_t>(max_edits, 0));
  if (!finder.Compare(0, a_length, 0, b_length)) {
    return Unexpected(TooManyEdits(max_edits));
  }
  std::vector<Difference> differences = finder.TakeDifferences();
  std::int64_t edits = 0;
  for (const Difference& difference : differences) {
    edits += difference.a_length + difference.b_length;
  }
  if (edits > max_edits) {
    return Unexpected(TooManyEdits(max_edits));
  }
  return differences;
}

}  // namespace quorel
