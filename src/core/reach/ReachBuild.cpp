#include "reach/ReachBuild.h"

#include <unistd.h>

#include <algorithm>
#include <new>
#include <optional>
#include <utility>

#include "analysis/NetMatrix.h"
#include "analysis/OneTokenGroups.h"
#include "analysis/Semiflows.h"
#include "base/WorkerPool.h"
#include "reach/CompiledNet.h"
#include "reach/GraphFile.h"
#include "reach/GraphFileLoader.h"
#include "reach/ReachTree.h"

namespace {

// What the P-semiflows found within the engines' work limit say of every marking reachable
// from the net's Marking.
MarkingInvariants InvariantsOf(const NetStructure& net) {
  const int P = net.PlaceCount;
  std::vector<int16_t> initial(net.Marking.begin(), net.Marking.begin() + P + 1);
  initial[0] = 0;
  const SemiflowSet flows = PlaceSemiflows(NetMatrix(net), DefaultSemiflowRowLimit, EngineSemiflowWork);
  MarkingInvariants invariants;
  invariants.OneTokenGroups = OneTokenGroups(flows, initial);
  std::vector<uint8_t> weighed(size_t(P) + 1, 0);
  for (const Semiflow& flow : flows.Flows) {
    MarkingInvariants::WeightedSum sum;
    for (const SemiflowTerm& term : flow) sum.Weights.emplace_back(term.Node, term.Weight);
    const std::optional<int64_t> value = MarkingInvariants::ValueIn(sum, initial.data());
    if (!value) continue;
    sum.Value = *value;
    for (const SemiflowTerm& term : flow) weighed[size_t(term.Node)] = 1;
    invariants.Sums.push_back(std::move(sum));
  }
  invariants.NoneGreater = std::find(initial.begin() + 1, initial.end(), Omega) == initial.end() &&
                           std::find(weighed.begin() + 1, weighed.end(), 0) == weighed.end();
  return invariants;
}

}  // namespace

uint64_t DiskSpaceMargin(uint64_t fileSystemBytes) {
  return std::min<uint64_t>(uint64_t(1) << 30, fileSystemBytes / 20);
}

std::string BuildStopText(const BuildSummary& s, const std::string& graphFile) {
  // In tenths of a MB: what is needed rounded up, what is free rounded down.
  const auto MB = [](uint64_t bytes, bool up) {
    const uint64_t mb = uint64_t(1) << 20;
    const uint64_t tenths = up ? (bytes * 10 + mb - 1) / mb : bytes * 10 / mb;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
  };
  switch (s.Stop) {
    case BuildStop::Complete:
    case BuildStop::TargetReached:
    case BuildStop::Stopped: return {};
    case BuildStop::LevelLimit: return "The build stopped after level 999, the last level a graph can hold.";
    case BuildStop::NodeLimit: return "The build stopped: the graph cannot hold more nodes.";
    case BuildStop::DiskSpaceLow:
      return "Stopped before level " + std::to_string(s.Levels + 1) + ": it needs " + MB(s.SpaceNeeded, true) +
             " on the disk of " + graphFile + ", which has " + MB(s.SpaceFree, false) + " free, and " +
             MB(s.SpaceMargin, true) +
             " are kept free; the levels before it are complete (Continue goes on once there is room).";
    case BuildStop::WriteFailed: return "Writing the work file failed; the graph holds the levels written before.";
    case BuildStop::OutOfMemory: return "Not enough memory to go on; the graph holds the levels built before.";
    case BuildStop::MemoryLimit:
      return "The build stopped at its memory limit of " + std::to_string(s.MemoryLimit >> 20) +
             " MB; the graph holds the levels built before.";
    case BuildStop::TooManyPlaces: return "A reachability graph can be built for nets of up to 999 places.";
    case BuildStop::BadTarget: return "You must enter an integer    positive number in a list box field.";
    case BuildStop::CannotCreateFiles:
    case BuildStop::FilesInUse: return s.Files.Message() + "; nothing was built.";
  }
  return {};
}

ReachBuild::ReachBuild(NetStructure& net, ReachBuildOptions options) : net_(net), options_(std::move(options)) {
  for (int i = 1; i <= net_.PlaceCount && i <= static_cast<int>(net_.Places.size()); ++i) {
    net_.Marking[i] = net_.Places[size_t(i) - 1].Value;
  }
}

ReachBuild::~ReachBuild() = default;

BuildSummary ReachBuild::Run(const LevelCallback& afterLevel) {
  BuildSummary summary;
  if (net_.PlaceCount > MaxReachPlaces) {
    summary.Stop = BuildStop::TooManyPlaces;
    return summary;
  }
  if (options_.Mode == BuildMode::ToLevel && options_.Target < 1) {
    summary.Stop = BuildStop::BadTarget;
    return summary;
  }
  const bool files = !options_.GraphFile.empty();
  pool_ = std::make_unique<WorkerPool>(options_.Threads > 0 ? options_.Threads : DefaultThreads());
  compiled_ = std::make_unique<CompiledNet>(net_);
  MarkingInvariants invariants = InvariantsOf(net_);
  const auto NewTree = [&] {
    tree_ = std::make_unique<ReachTree>(*compiled_, *pool_, files, invariants);
    tree_->SetMemoryLimit(options_.MemoryLimit);
    tree_->SetParentsPerTask(options_.ParentsPerTask);
  };
  NewTree();

  GraphFileWriter graph;
  LinkFileWriter links;
  WorkFileLock lock;  // held until the build ends
  if (files) {
    int linkFd = -1;
    const auto Refuse = [&](const FileResult& problem) {
      summary.Stop = problem.Status == FileStatus::InUse ? BuildStop::FilesInUse : BuildStop::CannotCreateFiles;
      summary.Files = problem;
      if (linkFd >= 0) ::close(linkFd);
      return summary;
    };
    std::vector<std::string> inputs;
    if (!options_.NetFile.empty()) inputs.push_back(options_.NetFile);
    const std::string outputs[] = {options_.GraphFile, options_.LinkFile};
    if (FileResult checked = CheckOutputs(outputs, inputs); !checked) return Refuse(checked);
    if (FileResult locked = lock.Acquire(options_.GraphFile); !locked) return Refuse(locked);
    if (FileResult opened = OpenWorkFile(options_.LinkFile, linkFd); !opened) return Refuse(opened);
    if (options_.Resume) {
      LoadedGraph loaded = LoadGraphFile(options_.GraphFile, *compiled_, *tree_, net_.Marking.data());
      if (tree_->RefusedALoadedLevel()) {
        // A file that no build of this net wrote: read again by a tree that relies on nothing.
        invariants = {};
        NewTree();
        loaded = LoadGraphFile(options_.GraphFile, *compiled_, *tree_, net_.Marking.data());
      }
      summary.ResumedLevels = loaded.Levels;
      summary.ResumeProblem = loaded.Problem;
      if (loaded.Levels == 0) NewTree();
    }
    // Only now, with both files open, is either changed.
    const int graphFd = ::dup(lock.Descriptor());
    if (!graph.AttachAfter(graphFd, net_.PlaceCount, summary.ResumedLevels > 0 ? tree_->Nodes() : 0) ||
        !links.AttachEmpty(std::exchange(linkFd, -1))) {
      return Refuse({FileStatus::WriteFailed, graph.Error() ? options_.GraphFile : options_.LinkFile,
                     graph.Error() ? graph.Error() : links.Error()});
    }
    // On more threads than one, the graph's records are written while the next are made.
    if (pool_->Threads() > 1) graph.WriteBehindFilling();
  }
  GraphFileWriter* graphOut = files ? &graph : nullptr;
  LinkFileWriter* linksOut = files ? &links : nullptr;
  if (summary.ResumedLevels == 0) {
    tree_->Start(net_.Marking.data(), graphOut);
    graph.Flush();
  }
  const auto RoomForNextLevel = [&]() {
    if (!files) return true;
    DiskSpace space = options_.FreeSpace ? options_.FreeSpace() : options_.FileSystemSpace(lock.Descriptor());
    if (space.Total == 0) return true;  // a file system that cannot say is not held against the build
    // The blocks the files reserved ahead of their writes are theirs to fill.
    if (!options_.FreeSpace) space.Free += graph.ReservedAhead() + links.ReservedAhead();
    const uint64_t margin = DiskSpaceMargin(space.Total);
    const auto Fits = [&](uint64_t bytes) { return space.Free >= margin && space.Free - margin >= bytes; };
    // The bound of one node per transition is quick; the level's exact size only where it is
    // not enough.
    if (Fits(LevelBytes(tree_->MostNodesNextLevel()))) return true;
    const uint64_t needed = LevelBytes(tree_->NextLevelSize());
    if (Fits(needed)) return true;
    summary.SpaceNeeded = needed;
    summary.SpaceFree = space.Free;
    summary.SpaceMargin = margin;
    return false;
  };

  // The counts of the whole levels, taken after each level: memory that runs out inside a
  // level leaves counts of a level that is not kept.
  const auto Count = [&](BuildSummary& s) {
    s.Levels = tree_->Levels();
    s.Nodes = tree_->Nodes();
    for (int c = 0; c < 4; ++c) s.ByCondition[size_t(c)] = tree_->CountOf(static_cast<NodeCondition>(c));
    s.DistinctMarkings = tree_->DistinctMarkings();
  };
  // ... and the work files' sizes then, to which memory running out cuts them back.
  BuildSummary whole;
  uint64_t graphWhole = 0, linksWhole = 0;
  const auto KeepWhole = [&] {
    Count(whole);
    graphWhole = graph.Size();
    linksWhole = links.Size();
  };
  KeepWhole();
  // The first reason met ends the loop.
  std::optional<BuildStop> stop;
  try {
    while (!stop) {
      if (files && tree_->Levels() >= MaxLevels) {
        stop = BuildStop::LevelLimit;
      } else if ((files || options_.NodeLimit != MaxNodes) &&
                 tree_->Nodes() + tree_->MostNodesNextLevel() >= options_.NodeLimit) {
        stop = BuildStop::NodeLimit;
      } else if (!files && !tree_->RoomForNextLevel()) {
        stop = BuildStop::NodeLimit;
      } else if (tree_->HasOpenNodes() && !RoomForNextLevel()) {
        stop = BuildStop::DiskSpaceLow;
      } else {
        const int16_t nothingExpanded = tree_->GenerateLevel(graphOut, linksOut);
        KeepWhole();
        const int expanded = tree_->Levels() - 1;
        if (!graph.Flush() || !links.Flush()) {
          stop = BuildStop::WriteFailed;  // the file holds what it could
        } else {
          if (options_.Mode == BuildMode::ToLevel) {
            if (expanded >= options_.Target) stop = BuildStop::TargetReached;
          } else if (nothingExpanded != 0) {
            stop = BuildStop::Complete;
          }
          // Asked after every level, the last one too.
          if (afterLevel && !afterLevel(expanded) && !stop) stop = BuildStop::Stopped;
        }
      }
    }
  } catch (const MemoryLimitReached&) {
    stop = BuildStop::MemoryLimit;
  } catch (const std::bad_alloc&) {
    stop = BuildStop::OutOfMemory;
  }
  // The level being made when memory ran out is incomplete: what of it reached the files is
  // cut off, so that they hold the levels before it whole, as the summary counts them.
  const bool levelDropped = *stop == BuildStop::OutOfMemory || *stop == BuildStop::MemoryLimit;
  if (levelDropped) {
    graph.CutTo(graphWhole);
    links.CutTo(linksWhole);
  }

  const bool graphClosed = graph.Close();
  const bool linksClosed = links.Close();
  summary.Stop = *stop;
  summary.MemoryLimit = options_.MemoryLimit;
  summary.Complete = !levelDropped && !tree_->HasOpenNodes();
  // A graph with nothing left to expand is complete, whatever limit came next; a failure to
  // write it says more than either.
  if (summary.Complete && summary.Stop != BuildStop::WriteFailed) summary.Stop = BuildStop::Complete;
  if (files && !(graphClosed && linksClosed) && !levelDropped) summary.Stop = BuildStop::WriteFailed;
  Count(summary);
  if (levelDropped) {
    summary.Levels = whole.Levels;
    summary.Nodes = whole.Nodes;
    summary.ByCondition = whole.ByCondition;
    summary.DistinctMarkings = whole.DistinctMarkings;
  }
  return summary;
}

uint64_t ReachBuild::Nodes() const { return tree_ ? tree_->Nodes() : 0; }

std::vector<int16_t> ReachBuild::LargestCounts() const {
  return tree_ ? tree_->LargestCounts() : std::vector<int16_t>(size_t(net_.PlaceCount) + 1, 0);
}

bool ReachBuild::HasOmega() const { return tree_ && tree_->HasOmegaMarkings(); }

std::vector<std::vector<int16_t>> ReachBuild::Markings() const {
  std::vector<std::vector<int16_t>> markings;
  if (!tree_) return markings;
  tree_->ForEachMarking([&](const int16_t* row) {
    markings.emplace_back(row, row + net_.PlaceCount + 1);
    markings.back()[0] = 0;
  });
  return markings;
}

size_t ReachBuild::MemoryBytes() const { return tree_ ? tree_->MemoryBytes() : 0; }
