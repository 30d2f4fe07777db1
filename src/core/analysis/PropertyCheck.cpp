/*
 * Tests markings against properties and keeps answers_[i] for properties_[i]. open_ counts the
 * supported properties still undecided, so each decision lowers it once. The caller's property
 * vector is held by reference and must outlive the checker unchanged; Finish follows the last
 * Visit.
 */
#include "analysis/PropertyCheck.h"

namespace zandorim {

PropertyCheck::PropertyCheck(const NetStructure& net, const std::vector<Property>& properties)
    : properties_(properties), net_(net), answers_(properties.size()) {
  for (size_t i = 0; i < properties.size(); ++i) {
    if (!properties[i].Unsupported.empty()) {
      answers_[i].Reason = properties[i].Unsupported;
      continue;
    }
    ++open_;
    hasBounds_ |= properties[i].Kind == PropertyKind::PlaceBound;
  }
}

bool PropertyCheck::Visit(const int16_t* m, uint32_t id) {
  for (size_t i = 0; i < properties_.size(); ++i) {
    const Property& p = properties_[i];
    PropertyAnswer& a = answers_[i];
    if (a.Decided || !p.Unsupported.empty()) continue;
    if (p.Kind == PropertyKind::PlaceBound) {
      int64_t sum = 0;
      for (const int k : p.BoundPlaces) sum += m[k];
      a.Bound = std::max(a.Bound, sum);
      // A negative Ceiling turns the early decision off. With Ceiling 3, sums of 1 and then 3
      // decide at the second marking.
      if (p.Ceiling >= 0 && a.Bound >= p.Ceiling) {
        a.Decided = true;
        a.Marking = id;
        --open_;
      }
      continue;
    }
    const bool holds = p.Predicate.Holds(m, net_);
    // One comparison serves both kinds: a predicate that holds settles ExistsFinally as true, one
    // that fails settles AllGlobally as false.
    if (holds == (p.Kind == PropertyKind::ExistsFinally)) {
      a.Truth = holds ? Verdict::True : Verdict::False;
      a.Decided = true;
      a.Marking = id;
      --open_;
    }
  }
  return open_ > 0;
}

void PropertyCheck::Finish(bool wholeGraph, const std::string& reason) {
  for (size_t i = 0; i < properties_.size(); ++i) {
    PropertyAnswer& a = answers_[i];
    if (a.Decided || !properties_[i].Unsupported.empty()) continue;
    if (!wholeGraph) {
      a.Reason = reason;
      continue;
    }
    // A bound gets no Truth: the largest sum met is now its answer.
    a.Decided = true;
    --open_;
    if (properties_[i].Kind == PropertyKind::ExistsFinally) a.Truth = Verdict::False;
    if (properties_[i].Kind == PropertyKind::AllGlobally) a.Truth = Verdict::True;
  }
}

}  // namespace zandorim
