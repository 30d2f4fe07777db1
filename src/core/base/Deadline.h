#pragma once
// Deadline: the moment by which a piece of work must end, or none. A share of what is left
// is a deadline of its own, for a technique that must leave time to the ones after it.

#include <algorithm>
#include <chrono>
#include <limits>

namespace zandorim {

class Deadline {
 public:
  using Clock = std::chrono::steady_clock;

  Deadline() = default;  // none
  static Deadline In(double seconds) {
    Deadline d;
    d.end_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    return d;
  }

  bool Limited() const { return end_ != Clock::time_point::max(); }
  bool Passed() const { return Limited() && Clock::now() >= end_; }
  double SecondsLeft() const {
    if (!Limited()) return std::numeric_limits<double>::infinity();
    return std::max(0.0, std::chrono::duration<double>(end_ - Clock::now()).count());
  }
  // The fraction (0 .. 1) of the time left; none stays none.
  Deadline Share(double fraction) const { return Limited() ? In(SecondsLeft() * fraction) : Deadline(); }

 private:
  Clock::time_point end_ = Clock::time_point::max();
};

}  // namespace zandorim
