#pragma once
// The names of a net list's nodes, in list order, for comparing lists in tests.

#include <string>
#include <vector>

#include "net/NetStructure.h"

namespace zandorim {

using NameList = std::vector<std::string>;

inline NameList NodeNames(const NetList& list) {
  NameList names;
  for (const NetNode& n : list) names.push_back(n.Name);
  return names;
}

}  // namespace zandorim
