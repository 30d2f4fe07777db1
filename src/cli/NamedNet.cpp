#include "NamedNet.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "CliCommands.h"
#include "PnmlReader.h"
#include "PnmlUnits.h"
#include "PrintableText.h"

Result<NamedNet> ReadNamedNet(const std::string& file) {
  std::string extension = std::filesystem::path(file).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  NamedNet named;
  if (extension != ".pnml") {
    Result<std::unique_ptr<NetStructure>> net = ReadNetForCommand(file);
    if (!net) return net.Error();
    named.Net = std::move(net).Value();
    return named;
  }
  PnmlImport import = ReadPnmlFile(file);
  if (!import.Net)
    return Failed(import.Damaged ? ResultCode::Damaged : ResultCode::NotSupported,
                  file + ": " + JoinedText(import.Errors, "; "));
  named.Net = std::move(import.Net);
  named.NestedUnits = import.NestedUnits;
  if (import.NestedUnits) named.Units = ReadPnmlUnitsFile(file, import.Places);
  for (const PnmlVertex& v : import.Places) named.Places.push_back(Printable(v.Name.empty() ? v.Id : v.Name));
  for (const PnmlVertex& v : import.Transitions) named.Transitions.push_back(Printable(v.Name.empty() ? v.Id : v.Name));
  return named;
}
