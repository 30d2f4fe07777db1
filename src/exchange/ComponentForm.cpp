/*
 * Recognises nets written in the component form and finds the timing that a NET file cannot hold.
 * Each refusal compares an attribute in compact form with its untimed value and returns nothing on
 * a match, otherwise the end of a sentence quoting the original text or naming the urgency.
 */
#include "ComponentForm.h"

#include <algorithm>
#include <cctype>

#include "base/PrintableText.h"

namespace zandorim {

namespace {

// The text without white space: "< inf" and "<inf", "[0, inf)" and "[0,inf)" are alike.
std::string Compact(std::string_view text) {
  // Letters are lowered as well, so "< INF" also compares equal to "<inf".
  std::string compact;
  for (const char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) compact += char(std::tolower(static_cast<unsigned char>(c)));
  return compact;
}

const char* const Untimed = "; a NET file holds untimed place/transition nets only";

}  // namespace

bool IsComponentForm(const pugi::xml_node& root) {
  if (root.child("shared-place") || root.child("shared-transition")) return true;
  // The shared elements are looked for only directly under root, while this search goes through
  // all descendants.
  return bool(root.find_node([](const pugi::xml_node& node) {
    const std::string_view name = node.name();
    return name == "inputArc" || name == "outputArc" ||
           (name == "place" && (node.attribute("initialMarking") || node.attribute("positionX")));
  }));
}

std::optional<std::string> TimedPlaceRefusal(const pugi::xml_node& place) {
  const pugi::xml_attribute invariant = place.attribute("invariant");
  // A missing invariant is untimed, but one that is present and empty is refused.
  if (!invariant || Compact(invariant.value()) == "<inf") return std::nullopt;
  return " has the age invariant " + Quoted(invariant.value()) + Untimed;
}

std::optional<std::string> TimedTransitionRefusal(const pugi::xml_node& transition) {
  if (Compact(transition.attribute("urgent").value()) != "true") return std::nullopt;
  return std::string(" is urgent") + Untimed;
}

std::optional<std::string> TimedArcRefusal(const pugi::xml_node& arc) {
  const std::string inscription = Compact(arc.attribute("inscription").value());
  // Only a leading bracket marks an interval: "2" passes, "[0, inf)" compacts to the untimed
  // "[0,inf)", and "[0,5]" is refused.
  const bool interval = !inscription.empty() && (inscription[0] == '[' || inscription[0] == '(');
  if (!interval || inscription == "[0,inf)") return std::nullopt;
  return " has the time interval " + Quoted(arc.attribute("inscription").value()) + Untimed;
}

bool IsUntimedArcType(std::string_view type) { return type.empty() || type == "normal" || type == "timed"; }

}  // namespace zandorim
