#pragma once
// check --symbolic: the state space's figures from the decision diagram, exact at any size,
// and the global verdicts (deadlock, one-safe, quasi-live, live, stable marking) from it, as
// text or JSON (a figure past 64 bits is a string of its decimal digits there). The time limit
// stops it without an answer.

#include <optional>
#include <string>

#include "CommandRegistry.h"
#include "analysis/Examination.h"
#include "NamedNet.h"

namespace zandorim::cli {

Result<> CheckSymbolically(const NamedNet& named, const CliArguments& a, CliPrinter& out);
// The same for a PNML file too large for a NET file; std::nullopt when it cannot be read so.
std::optional<Result<>> CheckLargeNetSymbolically(const std::string& file, const CliArguments& a, CliPrinter& out);

// mcc on a net too large for a NET file (model, the folder's model.pnml): StateSpace and the
// global properties from the decision diagram; std::nullopt where it does not answer the
// examination or cannot read the net, so that the usual refusal follows.
std::optional<Result<>> ExamineLargeNet(const std::string& model, Examination examination, const Deadline& deadline,
                                        const CliArguments& a, CliPrinter& out);

}  // namespace zandorim::cli
