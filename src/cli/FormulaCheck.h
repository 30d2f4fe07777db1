#pragma once
// check --formula TEXT (repeatable): the net's temporal formulas as people write them
// (FormulaText.h), each read and classed CTL or LTL before any is checked, so that a typing
// error or an unknown name is reported alone (exit 1) and no verdict is printed. Then each is
// checked on one graph shared by all, and printed as soon as it is decided, with its witness
// or counterexample where there is one. A formula the memory limit stops is not answered: it
// is named on standard error, and the command ends with exit 1.

#include "CommandRegistry.h"
#include "NamedNet.h"

namespace zandorim::cli {

Result<> CheckFormulas(const NamedNet& named, const CliArguments& a, CliPrinter& out);

}  // namespace zandorim::cli
