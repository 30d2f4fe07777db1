/*
 * Builds a NetStructure node by node and collects what is wrong with it instead of stopping.
 * Places and transitions are numbered in the order they are added, and an arc can name only places
 * added before it. The counters run on past the limit while the net itself stops growing, so
 * Problems can give the true counts. Finish hands over the net that the capacity constructor made;
 * the other constructor appends to a net its caller keeps.
 */
#include "net/NetBuilder.h"

#include <algorithm>

namespace zandorim {

std::vector<PlaceWeight> ArcWeights(const NetList& arcs) {
  std::vector<PlaceWeight> weights;
  for (const NetNode& arc : arcs) weights.push_back({PlaceNumberOf(arc.Name), 1});
  // Sorting brings equal places together, so comparing with the last merged entry is enough: arcs
  // at places 3, 1, 3 become {1, 1}, {3, 2}.
  std::sort(weights.begin(), weights.end(),
            [](const PlaceWeight& a, const PlaceWeight& b) { return a.Place < b.Place; });
  std::vector<PlaceWeight> merged;
  for (const PlaceWeight& w : weights) {
    if (!merged.empty() && merged.back().Place == w.Place) {
      ++merged.back().Weight;
    } else {
      merged.push_back(w);
    }
  }
  return merged;
}

NetBuilder::NetBuilder(NetCapacity capacity)
    : owned_(std::make_unique<NetStructure>()), net_(owned_.get()), capacity_(capacity) {}

NetBuilder::NetBuilder(NetStructure& net)
    : net_(&net), places_(net.PlaceCount), transitions_(net.TransitionCount) {}

std::string NetBuilder::TokensProblem(long long tokens) {
  if (tokens > MaxTokens)
    return "starts with " + std::to_string(tokens) + " tokens; a NET file holds at most " + std::to_string(MaxTokens);
  if (tokens < Omega) return "starts with " + std::to_string(tokens) + " tokens";
  return {};
}

int NetBuilder::AddPlace(long long tokens) {
  // The number stops one past the limit while places_ goes on: with a limit of 100, the 101st and
  // the 250th place both get 101, and Problems still reports 250.
  const int number = int(std::min<long long>(++places_, MostNodes() + 1));
  if (!TokensProblem(tokens).empty() && firstBadPlace_ == 0) {
    firstBadPlace_ = number;
    badTokens_ = tokens;
  }
  if (places_ > MostNodes()) return number;
  // A refused count is stored as 0, which keeps the cast within int16_t; Problems reports the
  // first such count from badTokens_.
  const auto stored = static_cast<int16_t>(TokensProblem(tokens).empty() ? tokens : 0);
  net_->PlaceCount = static_cast<int16_t>(places_);
  // Marking is filled up to MaxNetNodes only; places beyond have their count in Places alone.
  if (number <= MaxNetNodes) net_->Marking[size_t(number)] = stored;
  AppendNode(net_->Places, {stored, PlaceName(number)});
  return number;
}

int NetBuilder::AddTransition() {
  const int number = int(std::min<long long>(++transitions_, MostNodes() + 1));
  if (transitions_ > MostNodes()) return number;
  if (size_t(number) >= net_->Inputs.size()) {
    net_->Inputs.resize(size_t(number) + 1);
    net_->Outputs.resize(size_t(number) + 1);
  }
  net_->TransitionCount = static_cast<int16_t>(transitions_);
  AppendNode(net_->Transitions, {0, TransitionName(number)});
  return number;
}

Result<> NetBuilder::AddArc(bool input, int transition, std::string_view name, int place, long long weight) {
  // A transition past the limit was not added; its arcs are passed over as a success, because
  // Problems already reports the count.
  if (transition < 1 || transition > net_->TransitionCount) return {};
  // Compared with places_, not with the net's own size, so that an arc at a place left out over
  // the limit is not reported as being at no place; it is passed over further down.
  if (place < 1 || place > places_) {
    const std::string arc = TransitionName(transition) + ": " + std::string(name);
    if (badArc_.empty()) badArc_ = arc;
    return Failed(ResultCode::Damaged, "the arc " + arc + " is at no place of the net");
  }
  if (place > MostNodes()) return {};
  NetList& arcs = input ? net_->Inputs[size_t(transition)] : net_->Outputs[size_t(transition)];
  // A weight is stored as that many equal arcs; a weight of 0 or less adds none.
  for (long long k = 0; k < weight; ++k) AppendNode(arcs, {0, std::string(name)});
  return {};
}

// The result can be dropped, as AddArc keeps the first bad arc for Problems.
void NetBuilder::AddInput(int transition, int place, long long weight) {
  (void)AddArc(true, transition, PlaceName(place), place, weight);
}

void NetBuilder::AddOutput(int transition, int place, long long weight) {
  (void)AddArc(false, transition, PlaceName(place), place, weight);
}

Result<> NetBuilder::AddInputNamed(int transition, std::string_view name) {
  return AddArc(true, transition, name, PlaceNumberOf(name), 1);
}

Result<> NetBuilder::AddOutputNamed(int transition, std::string_view name) {
  return AddArc(false, transition, name, PlaceNumberOf(name), 1);
}

namespace {

std::vector<Failure> CountProblems(long long places, long long transitions, NetCapacity capacity) {
  std::vector<Failure> problems;
  const bool editor = capacity == NetCapacity::Editor;
  const int most = editor ? MaxNetNodes : MaxAnalysedNodes;
  const std::string holder = editor ? "a NET file holds" : "an analysis takes";
  const auto tooMany = [&](long long count, const char* what) {
    if (count > most)
      problems.push_back(Failed(ResultCode::Limit, "the net has " + std::to_string(count) + " " + what + "; " +
                                                       holder + " at most " + std::to_string(most)));
  };
  tooMany(places, "places");
  tooMany(transitions, "transitions");
  return problems;
}

}  // namespace

Result<> NetBuilder::CheckCounts(long long places, long long transitions, NetCapacity capacity) {
  std::vector<Failure> problems = CountProblems(places, transitions, capacity);
  if (!problems.empty()) return std::move(problems.front());
  return {};
}

std::vector<Failure> NetBuilder::Problems() const {
  std::vector<Failure> problems = CountProblems(places_, transitions_, capacity_);
  if (firstBadPlace_ != 0)
    problems.push_back(Failed(ResultCode::Limit, PlaceName(firstBadPlace_) + " " + TokensProblem(badTokens_)));
  if (!badArc_.empty())
    problems.push_back(Failed(ResultCode::Damaged, "the arc " + badArc_ + " is at no place of the net"));
  return problems;
}

Result<std::unique_ptr<NetStructure>> NetBuilder::Finish() {
  std::vector<Failure> problems = Problems();
  // Only the first problem is returned: counts come before tokens, and tokens before arcs.
  if (!problems.empty()) return std::move(problems.front());
  return std::move(owned_);
}

}  // namespace zandorim
