#include "net/NetFile.h"

#include <cstdlib>
#include <optional>
#include <sstream>

namespace {

constexpr size_t MaxTokenLength = 5;

bool IsFscanfSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Hands out the tokens of a NET file's text one by one.
class TokenReader {
 public:
  explicit TokenReader(std::string_view text) : text_(text) {}

  // The next token, or nothing at the end of the text or for a token that is too long.
  std::optional<std::string> Next() {
    while (pos_ < text_.size() && IsFscanfSpace(text_[pos_])) ++pos_;
    const size_t start = pos_;
    while (pos_ < text_.size() && !IsFscanfSpace(text_[pos_])) ++pos_;
    if (pos_ == start || pos_ - start > MaxTokenLength) return std::nullopt;
    std::string token(text_.substr(start, pos_ - start));
    token.resize(token.find('\0') == std::string::npos ? token.size() : token.find('\0'));
    return token;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// The value atol gives for a token of at most five characters (it cannot overflow).
long AtolValue(const std::string& token) { return std::atol(token.c_str()); }

std::optional<long> NumberIn(const std::optional<std::string>& token, long low, long high) {
  if (!token) return std::nullopt;
  const long v = AtolValue(*token);
  if (v < low || v > high) return std::nullopt;
  return v;
}

// Reads names up to the closing "|" into the list; false on a bad name or a missing "|".
bool ReadArcList(TokenReader& tokens, int placeCount, NetList& list) {
  for (;;) {
    const std::optional<std::string> token = tokens.Next();
    if (!token) return false;
    if (*token == "|") return true;
    const int k = PlaceNumberOf(*token);
    if (k < 1 || k > placeCount) return false;
    AppendNode(list, {0, *token});
  }
}

}  // namespace

std::unique_ptr<NetStructure> ParseNetText(std::string_view text) {
  TokenReader tokens(text);
  const std::optional<std::string> mark = tokens.Next();
  if (!mark || *mark != "NET") return nullptr;

  auto net = std::make_unique<NetStructure>();
  const std::optional<long> places = NumberIn(tokens.Next(), 0, MaxNetNodes);
  const std::optional<long> transitions = NumberIn(tokens.Next(), 0, MaxNetNodes);
  if (!places || !transitions) return nullptr;
  net->PlaceCount = static_cast<int16_t>(*places);
  net->TransitionCount = static_cast<int16_t>(*transitions);
  net->NamePlaces();
  net->NameTransitions();

  for (int i = 1; i <= net->PlaceCount; ++i) {
    const std::optional<long> tokensOfPlace = NumberIn(tokens.Next(), Omega, MaxTokens);
    if (!tokensOfPlace) return nullptr;
    net->Marking[i] = static_cast<int16_t>(*tokensOfPlace);
    net->Places[i - 1].Value = net->Marking[i];
  }
  for (int t = 1; t <= net->TransitionCount; ++t) {
    if (!ReadArcList(tokens, net->PlaceCount, net->Inputs[t])) return nullptr;
    if (!ReadArcList(tokens, net->PlaceCount, net->Outputs[t])) return nullptr;
  }
  return net;
}

std::unique_ptr<NetStructure> ReadNetFile(const std::string& path) {
  // Only a regular file has an end: a folder, a device or a pipe is no NET file (reading one
  // fails, never ends, or waits).
  std::string text;
  if (!ReadWholeFile(path, text)) return nullptr;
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

FileResult WriteNetFile(const std::string& path, const NetStructure& net) {
  return ReplaceFile(path, FormatNetText(net));
}
