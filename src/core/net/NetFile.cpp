#include "net/NetFile.h"

#include <cstdlib>
#include <sstream>

#include "files/SafeFile.h"
#include "net/NetBuilder.h"

namespace zandorim {

namespace {

constexpr size_t MaxTokenLength = 5;

bool IsFscanfSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Hands out the tokens of a NET file's text one by one, and says where it is, for the
// reasons a file is refused.
class TokenReader {
 public:
  explicit TokenReader(std::string_view text) : text_(text) {}

  // The next token; a failure at the end of the text ("the file ends before WHAT") or for a
  // token that is too long.
  Result<std::string> Next(const std::string& what) {
    while (pos_ < text_.size() && IsFscanfSpace(text_[pos_])) {
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
    const size_t start = pos_;
    while (pos_ < text_.size() && !IsFscanfSpace(text_[pos_])) ++pos_;
    if (pos_ == start) return Failed(ResultCode::Damaged, "the file ends before " + what, line_);
    if (pos_ - start > MaxTokenLength)
      return Failed(ResultCode::Damaged, "a word of more than 5 characters where " + what + " belongs", line_);
    std::string token(text_.substr(start, pos_ - start));
    token.resize(token.find('\0') == std::string::npos ? token.size() : token.find('\0'));
    return token;
  }

  int Line() const { return line_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
};

// The value atol gives for a token of at most five characters (it cannot overflow).
long AtolValue(const std::string& token) { return std::atol(token.c_str()); }

// Reads names up to the closing "|" as arcs of the transition.
Result<> ReadArcList(TokenReader& tokens, NetBuilder& net, int transition, bool inputs) {
  const std::string what = "the end of the " + std::string(inputs ? "input" : "output") + " list of " +
                           TransitionName(transition);
  for (;;) {
    Result<std::string> token = tokens.Next(what);
    if (!token) return token.Error();
    if (*token == "|") return {};
    const Result<> added = inputs ? net.AddInputNamed(transition, *token) : net.AddOutputNamed(transition, *token);
    if (!added) return Failed(added.Code(), added.Error().Message, tokens.Line());
  }
}

Result<long> Count(TokenReader& tokens, const char* what) {
  const Result<std::string> token = tokens.Next(what);
  if (!token) return token.Error();
  const long count = AtolValue(*token);
  if (count < 0) return Failed(ResultCode::Damaged, std::string(what) + " is below 0", tokens.Line());
  return count;
}

}  // namespace

Result<std::unique_ptr<NetStructure>> ParseNetText(std::string_view text) {
  TokenReader tokens(text);
  const Result<std::string> mark = tokens.Next("the mark \"NET\"");
  if (!mark) return mark.Error();
  if (*mark != "NET") return Failed(ResultCode::Damaged, "the file does not start with \"NET\"", tokens.Line());

  const Result<long> places = Count(tokens, "the place count");
  if (!places) return places.Error();
  const Result<long> transitions = Count(tokens, "the transition count");
  if (!transitions) return transitions.Error();
  if (Result<> counts = NetBuilder::CheckCounts(*places, *transitions); !counts)
    return Failed(counts.Code(), counts.Error().Message, tokens.Line());
  NetBuilder net;
  for (int i = 1; i <= *places; ++i) {
    const Result<std::string> count = tokens.Next("the tokens of " + PlaceName(i));
    if (!count) return count.Error();
    const long value = AtolValue(*count);
    if (const std::string problem = NetBuilder::TokensProblem(value); !problem.empty())
      return Failed(ResultCode::Limit, PlaceName(i) + " " + problem, tokens.Line());
    net.AddPlace(value);
  }
  for (long t = 1; t <= *transitions; ++t) net.AddTransition();
  for (int t = 1; t <= *transitions; ++t) {
    if (Result<> read = ReadArcList(tokens, net, t, true); !read) return read.Error();
    if (Result<> read = ReadArcList(tokens, net, t, false); !read) return read.Error();
  }
  return net.Finish();
}

Result<std::unique_ptr<NetStructure>> ReadNetFile(const std::string& path) {
  // Only a regular file has an end: a folder, a device or a pipe is no NET file (reading one
  // fails, never ends, or waits).
  std::string text;
  if (Result<> read = ReadWholeFile(path, text); !read) return std::move(read).Error();
  return ParseNetText(text);
}

std::string FormatNetText(const NetStructure& net) {
  std::ostringstream out;
  out << "NET\n" << net.PlaceCount << ' ' << net.TransitionCount << '\n';
  for (int i = 1; i <= net.PlaceCount; ++i) out << (i > 1 ? " " : "") << net.Places[i - 1].Value;
  out << '\n';
  for (int t = 1; t <= net.TransitionCount; ++t) {
    for (const NetList* list : {&net.Inputs[t], &net.Outputs[t]}) {
      for (const NetNode& arc : *list) out << arc.Name << ' ';
      out << '|' << (list == &net.Inputs[t] ? ' ' : '\n');
    }
  }
  return out.str();
}

Result<> WriteNetFile(const std::string& path, const NetStructure& net) {
  return ReplaceFile(path, FormatNetText(net));
}

}  // namespace zandorim
