#pragma once
// NetBuilder: the one way a net is filled, by the readers of files and by the editor. It names
// places and transitions in the order they come (p1, p2, ... and t1, t2, ...), writes an arc
// of weight k as k names of its place in the transition's list, and checks the net's limits
// in one place: at most 1000 places and 1000 transitions (MaxAnalysedNodes of each in a net
// built for analysis alone), -1 (ω) to 32767 tokens a place, and every arc at a place of the
// net.
//
// A reader adds everything, then Finish checks and hands over the net; past a limit the
// builder stops storing (nothing is held beyond the net's arrays) but goes on counting, so
// that the refusal names the real size. The editor adds to the net it holds, asking first
// whether there is room.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "net/NetStructure.h"

namespace zandorim {

// One place of an arc list with its weight: the number of names of that place in the list,
// under any spelling.
struct PlaceWeight {
  int Place = 0;
  int Weight = 0;
  bool operator==(const PlaceWeight&) const = default;
};

// The arc list read back as the builder wrote it: each place once, in ascending order. A name
// of no place keeps its number (outside 1..P), for the caller to refuse.
std::vector<PlaceWeight> ArcWeights(const NetList& arcs);

class NetBuilder {
 public:
  // Builds a new, empty net.
  explicit NetBuilder(NetCapacity capacity = NetCapacity::Editor);
  // Adds to an existing net; Finish is not called then.
  explicit NetBuilder(NetStructure& net);

  // The next place with its initial tokens (Omega for ω); its number.
  int AddPlace(long long tokens);
  // The next transition; its number.
  int AddTransition();
  // An arc of the given weight from the place into the transition, or out of it.
  void AddInput(int transition, int place, long long weight = 1);
  void AddOutput(int transition, int place, long long weight = 1);
  // An arc under the name a NET file gives it: any first character, then the number of its
  // place ("p3", "q3" and "p03" are arcs of place 3). A name of no place is refused at once,
  // for a reader to say where, and again by Finish.
  Result<> AddInputNamed(int transition, std::string_view name);
  Result<> AddOutputNamed(int transition, std::string_view name);

  bool HasRoomForPlace() const { return places_ < MostNodes(); }
  bool HasRoomForTransition() const { return transitions_ < MostNodes(); }

  // Every limit the net breaks, each once, in the order above; empty for a sound net.
  std::vector<Failure> Problems() const;
  // The net, or the first limit it breaks (ResultCode::Limit).
  Result<std::unique_ptr<NetStructure>> Finish();

  // Why a place cannot start with these tokens ("starts with 32768 tokens; a NET file holds
  // at most 32767"), or empty when it can.
  static std::string TokensProblem(long long tokens);
  // The counts' limits alone, for a reader that knows the counts before the net.
  static Result<> CheckCounts(long long places, long long transitions,
                              NetCapacity capacity = NetCapacity::Editor);

 private:
  int MostNodes() const { return capacity_ == NetCapacity::Editor ? MaxNetNodes : MaxAnalysedNodes; }
  Result<> AddArc(bool input, int transition, std::string_view name, int place, long long weight);

  std::unique_ptr<NetStructure> owned_;
  NetStructure* net_;
  NetCapacity capacity_ = NetCapacity::Editor;
  long long places_ = 0;
  long long transitions_ = 0;
  int firstBadPlace_ = 0;  // the first place whose tokens are out of range
  long long badTokens_ = 0;
  std::string badArc_;  // the first arc at no place of the net, as "t2: p7"
};

}  // namespace zandorim
