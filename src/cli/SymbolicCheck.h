#pragma once
// check --symbolic: the state space's figures from the decision diagram, exact at any size,
// and the global verdicts (deadlock, one-safe, quasi-live, live, stable marking) from it, as
// text or JSON (a figure past 64 bits is a string of its decimal digits there). The time limit
// stops it without an answer.

#include "CommandRegistry.h"
#include "NamedNet.h"

namespace zandorim::cli {

Result<> CheckSymbolically(const NamedNet& named, const CliArguments& a, CliPrinter& out);

}  // namespace zandorim::cli
