#pragma once
// The analytic description M = (P,T,I,O,µ) of a net, exactly as the analytic window shows
// it: "\r\n" line ends, µ as U+00B5 in UTF-8, ω as "w".

#include <string>

#include "net/NetStructure.h"

namespace zandorim {

std::string WriteAnalyticText(const NetStructure& net);

}  // namespace zandorim
