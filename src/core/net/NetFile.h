#pragma once
// NET file: the net structure as white-space separated tokens, lines carry no meaning.
//   NET  P  T  µ(1) .. µ(P)  then for t = 1..T: input names "|" output names "|"
// White space is what fscanf("%s") skips: blank, tab, line feed, vertical tab, form feed,
// carriage return. Ctrl+Z is an ordinary character. The mark "NET" is compared exactly.
// A "|" against a name ("p1|") is part of the name. A name k times in one list is an arc of
// weight k. Numbers convert as atol converts them (digits up to the first other character,
// 0 without digits). Nothing after the last transition's second "|" is read as the net; a
// NET file written with its picture ends there with the stamp they share (editor/PairStamp.h).
//
// A file is refused, leaving no net, when a token is longer than 5 characters, a count is
// outside 0..1000, a marking is outside -1..32767, an arc's place number (the number after
// the name's first character) is outside 1..P, or the file ends before the last "|".

#include <memory>
#include <string>
#include <string_view>

#include "files/SafeFile.h"
#include "base/Result.h"
#include "net/NetStructure.h"

namespace zandorim {

// The net of a NET file's text, or why the text is not a well-formed NET file (Damaged, with
// the line; Limit for a net beyond the limits).
Result<std::unique_ptr<NetStructure>> ParseNetText(std::string_view text);
// The same for a file; CannotOpen, naming the file and the cause, when it cannot be read.
Result<std::unique_ptr<NetStructure>> ReadNetFile(const std::string& path);

// The NET file text of a net, one transition a line; it parses back to the same structure.
std::string FormatNetText(const NetStructure& net);
// Replaces the file by FormatNetText's text (SafeFile: the old file stays when writing fails).
Result<> WriteNetFile(const std::string& path, const NetStructure& net);

}  // namespace zandorim
