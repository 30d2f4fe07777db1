#pragma once
// The one way the core says how an operation ended: either its value, or a failure with a
// code (what kind of failure, for whoever decides what to do next), a message (what went
// wrong, in words a user can read) and, where the input is a text with lines, the line it
// was found on. No exceptions cross the core's interface; failures are values.
//
//   Result<NetStructure> ReadNet(...);        // a value on success
//   Result<> WriteNet(...);                   // nothing but success or failure
//
//   if (!net) return net.Error();             // pass a failure on, whatever the value type
//   return Failed(ResultCode::Damaged, "the arc weight is missing", 3);
//
// What an operation gives besides its value (warnings beside a net) is part of the value; a
// failure made of several faults (a file refused for each) keeps them in its Parts.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zandorim {

enum class ResultCode : int16_t {
  Ok = 0,
  CannotOpen,    // the input cannot be opened or read
  Damaged,       // the input is not in its format, or is cut short
  NotSupported,  // the input holds what this system cannot represent
  Limit,         // the input or the work is beyond one of the system's limits
  WriteFailed,   // an output could not be written whole
  OutOfMemory,   // memory ran out
  WrongUse,      // the caller asked for something that makes no sense (a wrong command line)
  InUse,         // another holds what the operation needs (a build of the same net, its work files)
  Stopped,       // the user stopped the work before it could say
};

struct Failure {
  ResultCode Code = ResultCode::Damaged;
  std::string Message;
  int Line = 0;  // 1 for the first line; 0 where the input has no lines
  // A number of the operation's own, for callers that decide on more than the code (NetLoader:
  // its LoadResult) or keep it (a file's errno, SafeFile); 0 where there is none.
  int Detail = 0;
  // A failure that stands for several (a file refused for each of its faults): each of them, in
  // order; the message then says them all.
  std::vector<Failure> Parts = {};

  // "line 3: message", or the message alone without a line.
  std::string Text() const { return Line > 0 ? "line " + std::to_string(Line) + ": " + Message : Message; }
};

inline Failure Failed(ResultCode code, std::string message, int line = 0) {
  return Failure{code, std::move(message), line};
}

// The failure, its message after the name of the file it was found in ("m.pnml: ...").
inline Failure InFile(const std::string& path, Failure failure) {
  failure.Message = path + ": " + failure.Message;
  return failure;
}

// The failures' texts, one after the other.
inline std::string JoinedText(const std::vector<Failure>& failures, const char* separator) {
  std::string text;
  for (const Failure& failure : failures) text += (text.empty() ? "" : separator) + failure.Text();
  return text;
}

template <typename T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Failure failure) : state_(std::move(failure)) {}

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  // The value; only when Ok().
  T& Value() & { return std::get<0>(state_); }
  const T& Value() const& { return std::get<0>(state_); }
  T&& Value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  // The value, or the fallback on failure: for callers to whom the reason does not matter.
  T ValueOr(T fallback) && { return Ok() ? std::get<0>(std::move(state_)) : std::move(fallback); }

  // The failure; only when !Ok().
  const Failure& Error() const& { return std::get<1>(state_); }
  Failure&& Error() && { return std::get<1>(std::move(state_)); }
  ResultCode Code() const { return Ok() ? ResultCode::Ok : Error().Code; }

 private:
  std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failure_(std::move(failure)) {}

  bool Ok() const { return !failure_; }
  explicit operator bool() const { return Ok(); }

  const Failure& Error() const& { return *failure_; }
  Failure&& Error() && { return std::move(*failure_); }
  ResultCode Code() const { return Ok() ? ResultCode::Ok : failure_->Code; }

 private:
  std::optional<Failure> failure_;
};

}  // namespace zandorim
