#pragma once
// The attribute form in which editors of timed-arc nets write PNML: a net of components (one
// <net> element each) that share places and transitions by name (<shared-place name=...
// initialMarking=...>, <shared-transition name=...>), with markings, weights and positions as
// attributes (initialMarking="5", weight="2", positionX="120" positionY="80"), arcs as <arc>,
// <inputArc> or <outputArc>, and the time of the net in invariants, intervals and urgency.
// Its untimed part is a place/transition net: ages unbounded ("< inf"), every interval
// [0,inf), no urgent transition, no transport arc. What goes beyond is refused.

#include <optional>
#include <pugixml.hpp>
#include <string>

namespace zandorim {

// Whether the document is written in this form.
bool IsComponentForm(const pugi::xml_node& root);

// Why the place, transition or arc cannot be a NET file's for its time, as the end of a
// sentence that names it ("... has the age invariant ..."); nothing when it is untimed.
std::optional<std::string> TimedPlaceRefusal(const pugi::xml_node& place);
std::optional<std::string> TimedTransitionRefusal(const pugi::xml_node& transition);
std::optional<std::string> TimedArcRefusal(const pugi::xml_node& arc);

// The arc types of the form that are ordinary arcs.
bool IsUntimedArcType(std::string_view type);

}  // namespace zandorim
