/*
 * Takes a symmetric net from PNML text to a plain net in stages: parse, read the coloured net,
 * unfold it, remove its dead parts, check the limits and build. UnfoldColouredPnml covers the
 * stages up to the removal, and ImportColouredPnml adds the rest and the map back to the coloured
 * nodes. Both return nullopt when the text is no symmetric net, which is distinct from a failure,
 * meaning that it is one but was refused.
 */
#include "colored/ColouredImport.h"

#include <pugixml.hpp>

#include "colored/ColouredNetReader.h"
#include "colored/UnfoldingMap.h"
#include "net/NetBuilder.h"

namespace zandorim {

namespace {

// A refusal in the form of every PNML refusal: its one fault also in Parts.
Failure Refused(Failure fault) {
  // The copy has to come before the move, which leaves fault without its content.
  Failure refusal = fault;
  refusal.Parts.push_back(std::move(fault));
  return refusal;
}

// The unfolded net as a net of this system, or the first of its limits it breaks.
Result<std::unique_ptr<NetStructure>> Built(const UnfoldedNet& unfolded, NetCapacity capacity) {
  // Counts and weights are both checked before the builder starts, so an oversized net is refused
  // without being built.
  if (Result<> counts =
          NetBuilder::CheckCounts(int64_t(unfolded.Places.size()), int64_t(unfolded.Transitions.size()), capacity);
      !counts)
    return Failed(ResultCode::Limit, "the unfolded net: " + counts.Error().Message);
  // Every unit of weight is a node of the net's arc lists.
  int64_t names = 0;
  for (const UnfoldedTransition& transition : unfolded.Transitions)
    for (const std::vector<UnfoldedArc>* side : {&transition.Inputs, &transition.Outputs})
      for (const UnfoldedArc& arc : *side) names += arc.Weight;
  // Weights of 600000 and 400001 add up to 1000001 and are refused; exactly 1000000 passes.
  if (names > MaxPnmlArcNames)
    return Failed(ResultCode::Limit, "the unfolded net: its arc weights add up to " + std::to_string(names) +
                                         "; a net holds at most " + std::to_string(MaxPnmlArcNames) + " arc names");
  NetBuilder builder(capacity);
  // Places are added in index order, so the unfolded place 0 becomes p1; this is why the arcs
  // below use arc.Place + 1.
  for (const UnfoldedPlace& place : unfolded.Places) builder.AddPlace(place.Tokens);
  for (const UnfoldedTransition& transition : unfolded.Transitions) {
    const int t = builder.AddTransition();
    for (const UnfoldedArc& arc : transition.Inputs) builder.AddInput(t, arc.Place + 1, arc.Weight);
    for (const UnfoldedArc& arc : transition.Outputs) builder.AddOutput(t, arc.Place + 1, arc.Weight);
  }
  Result<std::unique_ptr<NetStructure>> built = builder.Finish();
  if (!built) return Failed(ResultCode::Limit, "the unfolded net: " + built.Error().Message);
  return built;
}

Result<PnmlImport> Imported(const ColouredNet& coloured, UnfoldedNet unfolded, NetCapacity capacity) {
  PnmlImport imported;
  Result<std::unique_ptr<NetStructure>> net = Built(unfolded, capacity);
  if (!net) return Refused(std::move(net).Error());
  imported.Net = std::move(net).Value();
  // Same order as in Built, so that Places[i] describes p{i+1}. The unfolded name serves as both
  // id and name, and no position is set.
  for (const UnfoldedPlace& place : unfolded.Places) imported.Places.push_back({place.Name, place.Name, {}, 0});
  for (const UnfoldedTransition& transition : unfolded.Transitions)
    imported.Transitions.push_back({transition.Name, transition.Name, {}, 0});
  if (unfolded.RemovedPlaces || unfolded.RemovedTransitions)
    imported.Warnings.push_back("the unfolding leaves out " + std::to_string(unfolded.RemovedPlaces) +
                                " places that are never marked and " + std::to_string(unfolded.RemovedTransitions) +
                                " transitions that never fire");
  imported.Unfolded = std::make_shared<const UnfoldingMap>(MapOf(coloured, unfolded));
  return imported;
}

}  // namespace

std::optional<Result<ColouredUnfolding>> UnfoldColouredPnml(std::string_view text, const UnfoldingLimits& limits) {
  pugi::xml_document document;
  // parse_default has no parse_doctype: as for every PNML file, no entity is ever defined.
  if (!document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto) ||
      !IsSymmetricNet(document))
    return std::nullopt;
  Result<ColouredNet> coloured = ReadColouredNet(document, text);
  if (!coloured) return Result<ColouredUnfolding>(std::move(coloured).Error());
  Result<UnfoldedNet> unfolded = Unfold(*coloured, limits);
  if (!unfolded) return Result<ColouredUnfolding>(std::move(unfolded).Error());
  // Done before the nodes are counted, numbered or mapped, so the capacity applies to what remains
  // of the net.
  RemoveDeadParts(*unfolded);
  return Result<ColouredUnfolding>(ColouredUnfolding{std::move(coloured).Value(), std::move(unfolded).Value()});
}

std::optional<Result<PnmlImport>> ImportColouredPnml(std::string_view text, const UnfoldingLimits& limits,
                                                     NetCapacity capacity) {
  std::optional<Result<ColouredUnfolding>> unfolding = UnfoldColouredPnml(text, limits);
  if (!unfolding) return std::nullopt;
  // Errors of reading and unfolding get their Parts entry here, those of building in Imported.
  if (!*unfolding) return Result<PnmlImport>(Refused(std::move(*unfolding).Error()));
  return Imported(unfolding->Value().Coloured, std::move(unfolding->Value().Unfolded), capacity);
}

}  // namespace zandorim
