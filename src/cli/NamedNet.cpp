/*
 * Reads a net from a NET or PNML file and supplies the names that reports use for it. ReadNamedNet
 * fills in names for PNML alone; NamesOf turns them into lists indexed from 1, or falls back to
 * the net's own names.
 */
#include "NamedNet.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "CliCommands.h"
#include "PnmlReader.h"
#include "PnmlUnits.h"
#include "base/PrintableText.h"

namespace zandorim::cli {

Result<NamedNet> ReadNamedNet(const std::string& file) {
  NamedNet named;
  if (!IsPnmlFileName(file)) {
    Result<std::unique_ptr<NetStructure>> net = ReadNetForCommand(file);
    if (!net) return net.Error();
    named.Net = std::move(net).Value();
    return named;
  }
  Result<PnmlImport> import = ReadPnmlFile(file, NetCapacity::Analysis);
  if (!import) return std::move(import).Error();
  named.Net = std::move(import->Net);
  named.NestedUnits = import->NestedUnits;
  // The units are read from the file in a second pass, which is given the imported places to match
  // them with.
  if (import->NestedUnits) named.Units = ReadPnmlUnitsFile(file, import->Places);
  for (const PnmlVertex& v : import->Places) named.Places.push_back(Printable(v.Name.empty() ? v.Id : v.Name));
  for (const PnmlVertex& v : import->Transitions)
    named.Transitions.push_back(Printable(v.Name.empty() ? v.Id : v.Name));
  return named;
}

NetNames NamesOf(const NamedNet& named) {
  if (named.Places.empty() && named.Transitions.empty()) return OwnNames(*named.Net);
  // Each list starts with an empty name for the unused index 0, so the names "a", "b" become "",
  // "a", "b" and place 2 finds "b".
  NetNames names{{""}, {""}};
  names.Places.insert(names.Places.end(), named.Places.begin(), named.Places.end());
  names.Transitions.insert(names.Transitions.end(), named.Transitions.begin(), named.Transitions.end());
  return names;
}

}  // namespace zandorim::cli
