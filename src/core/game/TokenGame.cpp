/*
 * Plays a net by firing transitions on markings of its own and explains why a transition cannot
 * fire. Every firing goes through FireOn, which works on a copy; Push appends the resulting
 * marking to the history, and step_ says how much of that history is in effect. Marking() reads
 * the entry before step_, so Back and Forward move only the counter and compute nothing.
 */
#include "game/TokenGame.h"

#include <algorithm>
#include <map>
#include <random>

namespace zandorim {

GameMarking InitialMarkingOf(const NetStructure& net) {
  GameMarking m(size_t(net.PlaceCount) + 1, 0);
  // Places past the end of net.Places start with 0 tokens.
  for (int k = 1; k <= net.PlaceCount && size_t(k) <= net.Places.size(); ++k) m[k] = net.Places[k - 1].Value;
  return m;
}

bool FireOn(const NetStructure& net, GameMarking& m, int t) {
  if (t < 1 || t > net.TransitionCount) return false;
  // NetStructure::Fire works on the full-size PlaceMarking, so m is widened with zeros and cut
  // back afterwards; m must not be longer than that. It is written only after a success, so a
  // refused firing leaves it unchanged.
  PlaceMarking full{};
  std::copy(m.begin(), m.end(), full.begin());
  if (!net.Fire(full, t)) return false;
  std::copy_n(full.begin(), m.size(), m.begin());
  return true;
}

std::string WhyNotEnabled(const NetStructure& net, const GameMarking& m, int t) {
  const std::string name = TransitionName(t);
  if (t < 1 || t > net.TransitionCount) return name + " is no transition of the net";
  GameMarking copy = m;
  if (FireOn(net, copy, t)) return {};
  const NetList& in = net.Inputs[t];
  if (in.empty()) return name + " has no input place";
  const auto tokens = [](int n) { return std::to_string(n) + (n == 1 ? " token" : " tokens"); };
  // The tokens t takes from each place and puts into it, under every name of the place.
  std::map<int, std::pair<int, int>> change;
  for (const NetList* list : {&in, &net.Outputs[t]}) {
    for (const NetNode& arc : *list) {
      const int k = PlaceNumberOf(arc.Name);
      if (k < 1 || k > net.PlaceCount) return name + " has an arc to " + arc.Name + ", which is no place of the net";
      (list == &in ? change[k].first : change[k].second) += 1;
    }
  }
  for (const auto& [k, takesPuts] : change) {
    if (m[k] == Omega) continue;
    if (takesPuts.first > m[k])
      return PlaceName(k) + " holds " + tokens(m[k]) + " and " + name + " takes " + std::to_string(takesPuts.first);
  }
  // Taking counts before putting: with MaxTokens tokens in a place, a transition that takes 1 and
  // puts 2 is refused here, while one that takes 1 and puts 1 is not.
  for (const auto& [k, takesPuts] : change) {
    if (m[k] != Omega && m[k] - takesPuts.first + takesPuts.second > MaxTokens)
      return PlaceName(k) + " would hold more than " + std::to_string(MaxTokens) + " tokens";
  }
  return name + " is not enabled";
}

std::string MarkingLine(const GameMarking& m) {
  std::string line;
  for (size_t k = 1; k < m.size(); ++k) {
    if (k > 1) line += ' ';
    line += m[k] == Omega ? std::string("w") : std::to_string(m[k]);
  }
  return line;
}

TokenGame::TokenGame(const NetStructure& net) : net_(net), initial_(InitialMarkingOf(net)) {}

bool TokenGame::IsEnabled(int t) const {
  GameMarking copy = Marking();
  return FireOn(net_, copy, t);
}

std::vector<int16_t> TokenGame::Enabled() const {
  std::vector<int16_t> enabled;
  for (int t = 1; t <= net_.TransitionCount; ++t)
    if (IsEnabled(t)) enabled.push_back(static_cast<int16_t>(t));
  return enabled;
}

bool TokenGame::Push(int t, std::span<const int16_t> omegaPlaces) {
  if (step_ >= MaxSteps) return false;
  GameMarking next = Marking();
  if (!FireOn(net_, next, t)) return false;
  for (const int16_t k : omegaPlaces)
    if (k >= 1 && size_t(k) < next.size()) next[k] = Omega;
  // Drops the steps ahead: after five firings and two steps back, step_ is 3 and the entries at 3
  // and 4 go.
  history_.resize(step_);
  history_.push_back({static_cast<int16_t>(t), std::move(next)});
  ++step_;
  return true;
}

bool TokenGame::Fire(int t) { return Push(t, {}); }

bool TokenGame::FireWidening(int t, std::span<const int16_t> omegaPlaces) { return Push(t, omegaPlaces); }

bool TokenGame::Back() {
  if (!CanGoBack()) return false;
  --step_;
  return true;
}

bool TokenGame::Forward() {
  if (!CanGoForward()) return false;
  ++step_;
  return true;
}

void TokenGame::Reset() {
  history_.clear();
  step_ = 0;
}

RandomRunResult TokenGame::RandomRun(int steps, uint32_t seed) {
  // mt19937 gives the same numbers everywhere; the choice takes them modulo the count, as a
  // distribution object may differ from one library to another.
  std::mt19937 random(seed);
  RandomRunResult result;
  for (int i = 0; i < steps; ++i) {
    const std::vector<int16_t> enabled = Enabled();
    if (enabled.empty()) {
      result.Deadlock = true;
      break;
    }
    // Fire can still refuse an enabled transition once step_ is at MaxSteps; the run then ends
    // without being called a deadlock.
    if (!Fire(enabled[random() % enabled.size()])) break;
    ++result.Fired;
  }
  // The loop looks for a deadlock only before a firing, so one reached by the very last firing is
  // found here; with steps 0 this tests the current marking.
  if (result.Fired == steps && IsDeadlock()) result.Deadlock = true;
  return result;
}

std::string TokenGame::HistoryText() const {
  std::string text;
  for (size_t i = 0; i < step_; ++i) {
    if (i > 0) text += ' ';
    text += TransitionName(history_[i].Transition);
  }
  return text;
}

}  // namespace zandorim
