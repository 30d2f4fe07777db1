/*
 * Looks condition codes up as string literals, so the returned view stays valid for good.
 */
#include "viewer/DrawnNode.h"

namespace zandorim {

std::string_view ConditionText(int16_t condition) {
  switch (condition) {
    case 0: return "ANCESTOR";
    case 1: return "EXIST";
    case 2: return "HANGS";
    case 3: return "UNBOUND";
    default: return "";
  }
}

}  // namespace zandorim
