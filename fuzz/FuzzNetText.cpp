// Fuzz target: the NET file reader as Open uses it. A text is either refused or gives a
// consistent net that writes back to itself, lists, and fires within the token range.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "NetConsistency.h"
#include "analytic/AnalyticText.h"
#include "net/NetFile.h"

using namespace zandorim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::unique_ptr<NetStructure> net = ParseNetText(text).ValueOr(nullptr);
  if (!net) return 0;

  const std::string broken = NetInconsistency(*net);
  FuzzCheck(broken.empty(), broken);
  for (int i = 1; i <= net->PlaceCount; ++i)
    FuzzCheck(net->Marking[i] == net->Places[i - 1].Value, "marking and place value agree");

  const std::string written = FormatNetText(*net);
  const std::unique_ptr<NetStructure> again = ParseNetText(written).ValueOr(nullptr);
  FuzzCheck(again && FormatNetText(*again) == written, "the written net reads back the same");

  const std::string listed = WriteAnalyticText(*net);
  FuzzCheck(listed.find("M = (P,T,I,O,") != std::string::npos, "the analytic text has its heading");

  for (int t = 1; t <= net->TransitionCount; ++t) {
    PlaceMarking m = net->Marking;
    if (!net->Fire(m, t)) {
      FuzzCheck(m == net->Marking, "a transition that does not fire leaves the marking");
      continue;
    }
    for (int k = 1; k <= MaxNetNodes; ++k) {
      FuzzCheck(m[k] >= Omega, "firing keeps every count a token count");
      FuzzCheck(k <= net->PlaceCount || m[k] == 0, "firing touches only places of the net");
    }
  }
  return 0;
}
