/*
 * Produces the nets either as net text, which a caller hands to ParseNetText, or directly as a
 * NetStructure. The text form gives the number of places, the number of transitions and the
 * initial marking, then for each transition its input places, a bar, its output places and a bar.
 * The random nets take their choices from the caller's generator, so a seed gives the same net
 * only while the order and number of draws stay as they are. RepeatTransitions changes a finished
 * net in place.
 */
#include "GeneratedNets.h"

#include <sstream>
#include <vector>

#include "net/NetFile.h"

namespace zandorim {

std::string PhilosophersNetText(int n) {
  // Places are numbered in five blocks of n. With n = 3, think is p1 to p3, fork p4 to p6, catch1
  // p7 to p9, catch2 p10 to p12 and eat p13 to p15.
  const auto think = [&](int i) { return "p" + std::to_string(i); };
  const auto fork = [&](int i) { return "p" + std::to_string(n + i); };
  const auto catch1 = [&](int i) { return "p" + std::to_string(2 * n + i); };
  const auto catch2 = [&](int i) { return "p" + std::to_string(3 * n + i); };
  const auto eat = [&](int i) { return "p" + std::to_string(4 * n + i); };
  // The ring closes here: philosopher 1 shares fork n.
  const auto left = [&](int i) { return i == 1 ? n : i - 1; };
  std::ostringstream out;
  out << "NET\n" << 5 * n << ' ' << 5 * n << '\n';
  for (int p = 1; p <= 5 * n; ++p) out << (p <= 2 * n ? 1 : 0) << (p < 5 * n ? ' ' : '\n');
  // Either fork may be taken first. The left one leads to catch1 and the own one to catch2, so the
  // two blocks after these must each ask for the other fork.
  for (int i = 1; i <= n; ++i) out << think(i) << ' ' << fork(left(i)) << " | " << catch1(i) << " |\n";
  for (int i = 1; i <= n; ++i) out << think(i) << ' ' << fork(i) << " | " << catch2(i) << " |\n";
  for (int i = 1; i <= n; ++i) out << catch1(i) << ' ' << fork(i) << " | " << eat(i) << " |\n";
  for (int i = 1; i <= n; ++i) out << catch2(i) << ' ' << fork(left(i)) << " | " << eat(i) << " |\n";
  for (int i = 1; i <= n; ++i) {
    out << eat(i) << " | " << think(i) << ' ' << fork(i) << ' ' << fork(left(i)) << " |\n";
  }
  return out.str();
}

std::string MutexStationsNetText(int stations, int steps, int holders) {
  // Stations and steps count from 0, place names from 1: with 10 steps, station 1 starts at p11.
  // steps must be at least 2, since with 1 the place of step 1 would already belong to the next
  // station.
  const auto place = [&](int station, int step) { return "p" + std::to_string(station * steps + step + 1); };
  const std::string shared = "p" + std::to_string(stations * steps + 1);
  std::ostringstream out;
  out << "NET\n" << stations * steps + 1 << ' ' << stations * steps << '\n';
  for (int p = 0; p < stations * steps; ++p) out << (p % steps == 0 ? 1 : 0) << ' ';
  out << holders << '\n';
  for (int i = 0; i < stations; ++i) {
    out << place(i, 0) << ' ' << shared << " | " << place(i, 1) << " |\n";
    // These are steps - 2 moves, which with the entry and the exit make the steps transitions per
    // station announced in the head.
    for (int j = 1; j + 1 < steps; ++j) out << place(i, j) << " | " << place(i, j + 1) << " |\n";
    out << place(i, steps - 1) << " | " << place(i, 0) << ' ' << shared << " |\n";
  }
  return out.str();
}

void RepeatTransitions(NetStructure& net, int atLeast) {
  const int original = net.TransitionCount;
  if (original == 0) return;
  // Only whole rounds are added, so 3 transitions and atLeast = 100 end at 102. A round that would
  // pass MaxNetNodes is not begun, and the net may then stay below atLeast.
  while (net.TransitionCount < atLeast && net.TransitionCount + original <= MaxNetNodes) {
    for (int t = 1; t <= original; ++t) {
      // The count rises only after the round, so copy t of this round lands at the old count + t:
      // with 6 present and 3 original, at 7, 8 and 9.
      const int copy = net.TransitionCount + t;
      net.Inputs[size_t(copy)] = net.Inputs[size_t(t)];
      net.Outputs[size_t(copy)] = net.Outputs[size_t(t)];
    }
    net.TransitionCount = int16_t(net.TransitionCount + original);
  }
  net.Transitions.clear();
  net.NameTransitions();
}

std::unique_ptr<NetStructure> RandomNet(std::mt19937& random) {
  const auto below = [&](int n) { return static_cast<int>(random() % unsigned(n)); };
  auto net = std::make_unique<NetStructure>();
  net->PlaceCount = static_cast<int16_t>(1 + below(5));
  net->TransitionCount = static_cast<int16_t>(below(6));
  for (int i = 1; i <= net->PlaceCount; ++i) {
    // One place in twenty starts with ω, one in twenty with 5 to 7 tokens, the others with 0 to 2.
    const int kind = below(20);
    net->Marking[i] = static_cast<int16_t>(kind == 0 ? Omega : kind == 1 ? 5 + below(3) : below(3));
  }
  net->NamePlaces();
  net->NameTransitions();
  const auto arcName = [&]() {
    const int k = 1 + below(net->PlaceCount);
    switch (below(40)) {
      case 0: return std::string("p") + std::to_string(k) + "|";  // another name of place k
      case 1: return std::string("q") + std::to_string(k);       // the first letter is not read
      case 2: return std::string("p") + std::to_string(net->PlaceCount + 1);  // names no place
      default: return PlaceName(k);
    }
  };
  for (int t = 1; t <= net->TransitionCount; ++t) {
    const int inputs = below(8) == 0 ? 0 : 1 + below(3);
    const int outputs = below(4);
    // Places are drawn independently, so one place can come up twice in a list, which is how arcs
    // get a weight above 1.
    for (int a = 0; a < inputs; ++a) AppendNode(net->Inputs[t], {0, arcName()});
    for (int a = 0; a < outputs; ++a) AppendNode(net->Outputs[t], {0, arcName()});
    // The first input is put among the outputs under the same name, which makes a self-loop.
    if (below(6) == 0 && !net->Inputs[t].empty()) AppendNode(net->Outputs[t], net->Inputs[t].front());
  }
  return net;
}

std::unique_ptr<NetStructure> RandomConservativeNet(std::mt19937& random) {
  const auto below = [&](int n) { return static_cast<int>(random() % unsigned(n)); };
  auto net = std::make_unique<NetStructure>();
  net->PlaceCount = static_cast<int16_t>(1 + below(6));
  net->TransitionCount = static_cast<int16_t>(1 + below(6));
  std::vector<int> weight(size_t(net->PlaceCount) + 1, 1);
  for (int i = 1; i <= net->PlaceCount; ++i) {
    if (i > 1 && below(4) == 0) weight[size_t(i)] = 2;  // place 1 weighs 1: every sum can be made
    net->Marking[i] = static_cast<int16_t>(below(10) == 0 ? 4 + below(3) : below(3));
  }
  net->NamePlaces();
  net->NameTransitions();
  const auto name = [&](int k) { return below(15) == 0 ? "p" + std::to_string(k) + "|" : PlaceName(k); };
  const bool breaksTheSum = below(8) == 0;
  for (int t = 1; t <= net->TransitionCount; ++t) {
    int left = 0;
    // left adds up the weight the inputs take away, and the loop below hands out outputs until it
    // is used up.
    for (int a = 1 + below(3); a > 0; --a) {
      const int k = 1 + below(net->PlaceCount);
      AppendNode(net->Inputs[t], {0, name(k)});
      left += weight[size_t(k)];
    }
    // At least one input was drawn, so left is 1 or more before this and cannot fall below 0. At 0
    // the transition gets no balancing outputs.
    if (breaksTheSum && t == 1) left += below(2) == 0 ? 1 : -1;
    while (left > 0) {
      const int k = 1 + below(net->PlaceCount);
      // A place too heavy for the rest is drawn again. This ends because place 1 weighs 1 and fits
      // as long as left is above 0: a rest of 3 may go as 2 + 1, and the 1 then rejects places of
      // weight 2.
      if (weight[size_t(k)] > left) continue;
      AppendNode(net->Outputs[t], {0, name(k)});
      left -= weight[size_t(k)];
    }
    // The same place on both sides leaves the sum as it was, though the two arcs may name it
    // differently.
    if (below(6) == 0) {
      const int k = 1 + below(net->PlaceCount);
      AppendNode(net->Inputs[t], {0, name(k)});
      AppendNode(net->Outputs[t], {0, name(k)});
    }
  }
  return net;
}

std::string TogglesNetText(int pairs) {
  std::string text = "NET " + std::to_string(2 * pairs) + " " + std::to_string(2 * pairs);
  // The odd place of each pair holds the token: two pairs start as 1 0 1 0.
  for (int i = 0; i < pairs; ++i) text += " 1 0";
  for (int i = 1; i <= pairs; ++i) {
    const std::string a = "p" + std::to_string(2 * i - 1), b = "p" + std::to_string(2 * i);
    text += " " + a + " | " + b + " | " + b + " | " + a + " |";
  }
  return text;
}

std::string TwoTokensNetText(int transitions) {
  // For 2 transitions the whole text is "NET 3 2 2 0 0 p1 | p2 | p1 | p3 |".
  std::string text = "NET " + std::to_string(transitions + 1) + " " + std::to_string(transitions) + " 2";
  for (int i = 0; i < transitions; ++i) text += " 0";
  for (int i = 1; i <= transitions; ++i) text += " p1 | p" + std::to_string(i + 1) + " |";
  return text + "\n";
}

BuildSummary BuildWideTwoTokensTree(const std::string& graphFile, const std::string& linkFile) {
  const auto net = ParseNetText(TwoTokensNetText(182)).ValueOr(nullptr);
  ReachBuildOptions options;
  options.Mode = BuildMode::ToLevel;
  options.Target = 3;  // level 3 expanded: level 4 written, nothing more
  options.GraphFile = graphFile;
  options.LinkFile = linkFile;
  return ReachBuild(*net, options).Run();
}

}  // namespace zandorim
