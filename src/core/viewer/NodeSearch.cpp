/*
 * Parses a typed marking pattern into place numbers and counts, writes such a pattern back as
 * text, and scans the graph's records for the next node that fits it. Names are resolved to place
 * numbers during parsing, so matching a record only compares slots with counts. The parser refuses
 * places that have no slot, and the matcher relies on this, as it does not check the numbers
 * again.
 */
#include "viewer/NodeSearch.h"

#include <algorithm>
#include <cctype>

namespace zandorim {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A count as the node pane writes it: a number 0..32767, or w (W, ω) for ω.
std::optional<int16_t> ReadCount(std::string_view text) {
  if (text == "w" || text == "W" || text == "\xCF\x89") return Omega;
  // Five digits are enough for 32767 and keep value below 100000, so the sum cannot overflow int.
  // Leading zeros count as digits: 00007 reads as 7, 000007 is refused.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > MaxTokens) return std::nullopt;
  return static_cast<int16_t>(value);
}

std::string PlacesText(const NetList& places) {
  if (places.empty()) return "it has no places";
  if (places.size() == 1) return "its one place is " + places.front().Name;
  return "its places are " + places.front().Name + " to " + places.back().Name;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

Result<MarkingPattern> ParseMarkingPattern(std::string_view text, const NetList& places) {
  MarkingPattern pattern;
  size_t at = 0;
  const auto skip = [&](auto isSkipped) {
    while (at < text.size() && isSkipped(text[at])) ++at;
  };
  // Each round reads one term. From "p3 = 2,p5=w" the first round takes p3 and 2 and stops at the
  // comma, which the loop's own skip then passes.
  for (skip(IsSeparator); at < text.size(); skip(IsSeparator)) {
    const size_t start = at;
    while (at < text.size() && !IsSeparator(text[at]) && text[at] != '=') ++at;
    const std::string_view name = text.substr(start, at - start);
    skip(IsBlank);
    const bool hasEquals = at < text.size() && text[at] == '=';
    if (hasEquals) ++at;
    skip(IsBlank);
    const size_t countStart = at;
    while (at < text.size() && !IsSeparator(text[at]) && text[at] != '=') ++at;
    const std::string_view count = text.substr(countStart, at - countStart);
    const std::string term(text.substr(start, at - start));
    // In p3=p5=2 the count p5 ends at the second equals sign; refusing it here reports a malformed
    // term rather than a bad count for p3.
    if (name.empty() || !hasEquals || count.empty() || (at < text.size() && text[at] == '='))
      return Failed(ResultCode::Damaged, "Cannot read " + Quoted(term) +
                                             ": write each place with its count, as p3=2, or p3=w for ω.");
    const auto place = std::find_if(places.begin(), places.end(), [&](const NetNode& p) { return SameName(p.Name, name); });
    if (place == places.end())
      return Failed(ResultCode::Damaged, "The net has no place " + Quoted(name) + ": " + PlacesText(places) + ".");
    const int number = static_cast<int>(place - places.begin()) + 1;
    if (number >= DrawnMarkingSlots)
      return Failed(ResultCode::Limit, "The graph file keeps no marking for place " + place->Name + ".");
    const std::optional<int16_t> tokens = ReadCount(count);
    if (!tokens)
      return Failed(ResultCode::Damaged, "The count of " + place->Name + " must be a number from 0 to 32767 or w for ω, not " +
                                             Quoted(count) + ".");
    if (std::any_of(pattern.Terms.begin(), pattern.Terms.end(), [&](const MarkingTerm& t) { return t.Place == number; }))
      return Failed(ResultCode::Damaged, "The place " + place->Name + " is named twice.");
    pattern.Terms.push_back({number, *tokens});
  }
  if (pattern.Terms.empty())
    return Failed(ResultCode::Damaged, "Write a marking pattern, for example p3=2 p5=w.");
  return pattern;
}

std::string MarkingPatternText(const MarkingPattern& pattern, const NetList& places) {
  std::string text;
  for (const MarkingTerm& term : pattern.Terms) {
    if (!text.empty()) text += ' ';
    // A place number beyond this net's list, such as 5 with four places, falls back to PlaceName
    // instead of indexing past the end.
    text += term.Place <= static_cast<int>(places.size()) ? places[term.Place - 1].Name : PlaceName(term.Place);
    text += '=';
    text += term.Tokens == Omega ? std::string("w") : std::to_string(term.Tokens);
  }
  return text;
}

// An empty pattern would match every record, since all_of is true for an empty range;
// ParseMarkingPattern never returns one.
bool MatchesMarking(const MarkingPattern& pattern, GraphRecord record) {
  return std::all_of(pattern.Terms.begin(), pattern.Terms.end(),
                     [&](const MarkingTerm& term) { return record.Slot(term.Place) == term.Tokens; });
}

std::optional<uint64_t> NextNodeWithMarking(const GraphIndex& index, std::optional<uint64_t> after,
                                            const MarkingPattern& pattern,
                                            const std::function<void(uint64_t read)>& progress) {
  // The start excludes the given node: after 7 the scan begins at 8, so passing each result back
  // in steps through the matches without repeating one.
  const uint64_t first = after ? *after + 1 : 0;
  std::optional<uint64_t> found;
  index.ScanRecords(first, [&](uint64_t i, GraphRecord record) {
    if (i >= index.NodeCount()) return false;  // records written after the index was read
    if (MatchesMarking(pattern, record)) {
      found = i;
      return false;
    }
    // The count is relative to first: a scan from node 100 reports 16384 once node 16483 has
    // failed to match.
    if (progress && (i - first + 1) % ProgressStep == 0) progress(i - first + 1);
    return true;
  });
  return found;
}

}  // namespace zandorim
