#include "reach/ReachBuild.h"

#include <unistd.h>

#include <algorithm>
#include <new>
#include <optional>
#include <utility>

#include "base/WorkerPool.h"
#include "reach/CompiledNet.h"
#include "reach/GraphFile.h"
#include "reach/GraphFileLoader.h"
#include "reach/OneTokenGroups.h"
#include "reach/ReachTree.h"
#include "structure/NetMatrix.h"
#include "structure/Semiflows.h"

namespace zandorim {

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
    case BuildStop::DiskLimit:
      return "Stopped before level " + std::to_string(s.Levels + 1) + ": it could take the work files of " +
             graphFile + " from " + MB(s.FilesBytes, false) + " past their disk limit of " + MB(s.DiskLimit, false) +
             " (it may need " + MB(s.SpaceNeeded, true) + "); the levels before it are complete.";
    case BuildStop::WriteFailed: return "Writing the work file failed; the graph holds the levels written before.";
    case BuildStop::OutOfMemory: return "Not enough memory to go on; the graph holds the levels built before.";
    case BuildStop::MemoryLimit:
      return "The build stopped at its memory limit of " + std::to_string(s.MemoryLimit >> 20) +
             " MB; the graph holds the levels built before.";
    case BuildStop::TooManyPlaces: return "A reachability graph can be built for nets of up to 999 places.";
    case BuildStop::BadTarget: return "You must enter an integer    positive number in a list box field.";
    case BuildStop::CannotCreateFiles:
    case BuildStop::FilesInUse: return s.Files.Message + "; nothing was built.";
  }
  return {};
}

Result<> BuildOutcome(const BuildSummary& s, const std::string& graphFile) {
  ResultCode code = ResultCode::Limit;
  switch (s.Stop) {
    case BuildStop::Complete:
    case BuildStop::TargetReached:
    case BuildStop::Stopped: return {};
    case BuildStop::LevelLimit:
    case BuildStop::NodeLimit:
    case BuildStop::DiskSpaceLow:
    case BuildStop::DiskLimit:
    case BuildStop::MemoryLimit:
    case BuildStop::TooManyPlaces: code = ResultCode::Limit; break;
    case BuildStop::WriteFailed:
    case BuildStop::CannotCreateFiles:
    case BuildStop::FilesInUse: code = ResultCode::WriteFailed; break;
    case BuildStop::OutOfMemory: code = ResultCode::OutOfMemory; break;
    case BuildStop::BadTarget: code = ResultCode::WrongUse; break;
  }
  return Failed(code, BuildStopText(s, graphFile));
}

ReachBuild::ReachBuild(NetStructure& net, ReachBuildOptions options) : net_(net), options_(std::move(options)) {
  for (int i = 1; i <= net_.PlaceCount && i <= static_cast<int>(net_.Places.size()); ++i) {
    net_.Marking[i] = net_.Places[size_t(i) - 1].Value;
  }
}

ReachBuild::~ReachBuild() = default;

// The work files of a build with them, and the lock it holds on the GraphFile until it ends.
struct ReachBuild::WorkFiles {
  bool Used = false;  // a build without files (statistics) writes neither
  GraphFileWriter Graph;
  LinkFileWriter Links;
  WorkFileLock Lock;
  GraphFileWriter* GraphOut() { return Used ? &Graph : nullptr; }
  LinkFileWriter* LinksOut() { return Used ? &Links : nullptr; }
};

// The counts of the whole levels and the work files' sizes, taken after each level: memory
// that runs out inside a level leaves counts of a level that is not kept, and the files are
// cut back to these sizes.
struct ReachBuild::WholeLevels {
  BuildSummary Counts;
  uint64_t GraphBytes = 0;
  uint64_t LinkBytes = 0;
};

BuildSummary ReachBuild::Run(const LevelCallback& afterLevel) {
  BuildSummary summary = RunSteps(afterLevel);
  summary.Outcome = BuildOutcome(summary, options_.GraphFile);
  return summary;
}

BuildSummary ReachBuild::RunSteps(const LevelCallback& afterLevel) {
  BuildSummary summary;
  if (Refuses(summary)) return summary;
  WorkFiles files;
  files.Used = !options_.GraphFile.empty();
  pool_ = std::make_unique<WorkerPool>(options_.Threads > 0 ? options_.Threads : DefaultThreads());
  compiled_ = std::make_unique<CompiledNet>(net_);
  MarkingInvariants invariants = InvariantsOf(net_);
  NewTree(invariants);
  if (files.Used && !OpenWorkFiles(files, invariants, summary)) return summary;
  WholeLevels whole;  // nothing yet: a first level that cannot be written leaves empty files
  if (summary.ResumedLevels == 0) {
    tree_->Start(net_.Marking.data(), files.GraphOut());
    if (files.Used && !files.Graph.Flush()) {
      Finish(files, {BuildStop::WriteFailed, true}, whole, summary);
      return summary;
    }
  }
  KeepWhole(files, whole);
  const LevelsEnd end = RunLevels(files, afterLevel, whole, summary);
  Finish(files, end, whole, summary);
  return summary;
}

bool ReachBuild::Refuses(BuildSummary& summary) const {
  if (net_.PlaceCount > MaxReachPlaces) {
    summary.Stop = BuildStop::TooManyPlaces;
    return true;
  }
  if (options_.Mode == BuildMode::ToLevel && options_.Target < 1) {
    summary.Stop = BuildStop::BadTarget;
    return true;
  }
  return false;
}

void ReachBuild::NewTree(const MarkingInvariants& invariants) {
  tree_ = std::make_unique<ReachTree>(*compiled_, *pool_, !options_.GraphFile.empty(), invariants);
  tree_->SetMemoryLimit(options_.MemoryLimit);
  tree_->SetParentsPerTask(options_.ParentsPerTask);
}

bool ReachBuild::OpenWorkFiles(WorkFiles& files, MarkingInvariants& invariants, BuildSummary& summary) {
  WorkFileLock& lock = files.Lock;
  GraphFileWriter& graph = files.Graph;
  LinkFileWriter& links = files.Links;
  int linkFd = -1;
  const auto Refuse = [&](const Failure& problem) {
    summary.Stop = problem.Code == ResultCode::InUse ? BuildStop::FilesInUse : BuildStop::CannotCreateFiles;
    summary.Files = problem;
    if (linkFd >= 0) ::close(linkFd);
    return false;
  };
  std::vector<std::string> inputs;
  if (!options_.NetFile.empty()) inputs.push_back(options_.NetFile);
  const std::string outputs[] = {options_.GraphFile, options_.LinkFile};
  if (Result<> checked = CheckOutputs(outputs, inputs); !checked) return Refuse(checked.Error());
  if (Result<> locked = lock.Acquire(options_.GraphFile); !locked) return Refuse(locked.Error());
  if (Result<> opened = OpenWorkFile(options_.LinkFile, linkFd); !opened) return Refuse(opened.Error());
  if (options_.Resume) ResumeFromGraphFile(invariants, summary);
  // Only now, with both files open, is either changed.
  const int graphFd = ::dup(lock.Descriptor());
  const uint64_t keep = summary.ResumedLevels > 0 ? tree_->Nodes() : 0;
  if (Result<> attached = graph.AttachAfter(graphFd, options_.GraphFile, net_.PlaceCount, keep); !attached)
    return Refuse(attached.Error());
  if (Result<> attached = links.AttachEmpty(std::exchange(linkFd, -1), options_.LinkFile); !attached)
    return Refuse(attached.Error());
  // On more threads than one, the graph's records are written while the next are made.
  if (pool_->Threads() > 1) graph.WriteBehindFilling();
  graph.WriteWith(options_.WriteBytes);
  links.WriteWith(options_.WriteBytes);
  return true;
}

void ReachBuild::ResumeFromGraphFile(MarkingInvariants& invariants, BuildSummary& summary) {
  LoadedGraph loaded = LoadGraphFile(options_.GraphFile, *compiled_, *tree_, net_.Marking.data());
  if (tree_->RefusedALoadedLevel()) {
    // A file that no build of this net wrote: read again by a tree that relies on nothing.
    invariants = {};
    NewTree(invariants);
    loaded = LoadGraphFile(options_.GraphFile, *compiled_, *tree_, net_.Marking.data());
  }
  summary.ResumedLevels = loaded.Levels;
  summary.ResumeProblem = loaded.Problem;
  if (loaded.Levels == 0) NewTree(invariants);
}

bool ReachBuild::RoomForNextLevel(WorkFiles& files, BuildSummary& summary) const {
  if (!files.Used) return true;
  DiskSpace space = options_.FreeSpace ? options_.FreeSpace() : DiskSpaceOf(files.Lock.Descriptor());
  if (space.Total == 0) return true;  // a file system that cannot say is not held against the build
  // The blocks the files reserved ahead of their writes are theirs to fill.
  if (!options_.FreeSpace) space.Free += files.Graph.ReservedAhead() + files.Links.ReservedAhead();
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
}

bool ReachBuild::WithinDiskLimit(const WorkFiles& files, BuildSummary& summary) const {
  if (!files.Used || options_.DiskLimit == 0) return true;
  const uint64_t held = files.Graph.Size() + files.Links.Size();
  const auto Fits = [&](uint64_t bytes) { return held <= options_.DiskLimit && options_.DiskLimit - held >= bytes; };
  if (Fits(LevelBytes(tree_->MostNodesNextLevel()))) return true;
  const uint64_t needed = LevelBytes(tree_->NextLevelSize());
  if (Fits(needed)) return true;
  summary.SpaceNeeded = needed;
  summary.FilesBytes = held;
  summary.DiskLimit = options_.DiskLimit;
  return false;
}

void ReachBuild::CountLevels(BuildSummary& s) const {
  s.Levels = tree_->Levels();
  s.Nodes = tree_->Nodes();
  for (int c = 0; c < 4; ++c) s.ByCondition[size_t(c)] = tree_->CountOf(static_cast<NodeCondition>(c));
  s.DistinctMarkings = tree_->DistinctMarkings();
}

void ReachBuild::KeepWhole(WorkFiles& files, WholeLevels& whole) const {
  CountLevels(whole.Counts);
  whole.GraphBytes = files.Graph.Size();
  whole.LinkBytes = files.Links.Size();
}

// The first reason met ends the loop. Memory running out, or one of the engine's limits met
// (LimitReached), inside a level unwinds the level's work to here, the loop's one edge, where it
// becomes the build's stop; the level is then dropped, as is one whose records could not all be
// written.
ReachBuild::LevelsEnd ReachBuild::RunLevels(WorkFiles& files, const LevelCallback& afterLevel, WholeLevels& whole,
                                            BuildSummary& summary) {
  std::optional<BuildStop> stop;
  try {
    while (!stop) {
      stop = StopBeforeLevel(files, summary);
      if (!stop) stop = MakeLevel(files, afterLevel, whole);
    }
    if (*stop == BuildStop::WriteFailed) return {BuildStop::WriteFailed, true};
  } catch (const LimitReached& limit) {
    return {limit.Which == LimitReached::Kind::Memory ? BuildStop::MemoryLimit : BuildStop::NodeLimit, true};
  } catch (const std::bad_alloc&) {
    return {BuildStop::OutOfMemory, true};
  }
  return {*stop, false};
}

std::optional<BuildStop> ReachBuild::StopBeforeLevel(WorkFiles& files, BuildSummary& summary) const {
  if (files.Used && tree_->Levels() >= MaxLevels) return BuildStop::LevelLimit;
  if ((files.Used || options_.NodeLimit != MaxNodes) &&
      tree_->Nodes() + tree_->MostNodesNextLevel() >= options_.NodeLimit)
    return BuildStop::NodeLimit;
  if (!files.Used && !tree_->RoomForNextLevel()) return BuildStop::NodeLimit;
  if (tree_->HasOpenNodes() && !RoomForNextLevel(files, summary)) return BuildStop::DiskSpaceLow;
  if (tree_->HasOpenNodes() && !WithinDiskLimit(files, summary)) return BuildStop::DiskLimit;
  return std::nullopt;
}

std::optional<BuildStop> ReachBuild::MakeLevel(WorkFiles& files, const LevelCallback& afterLevel,
                                               WholeLevels& whole) {
  const int16_t nothingExpanded = tree_->GenerateLevel(files.GraphOut(), files.LinksOut());
  const int expanded = tree_->Levels() - 1;
  // A level is whole once both files hold it; until then `whole` keeps the one before.
  if (!files.Graph.Flush() || !files.Links.Flush()) return BuildStop::WriteFailed;
  KeepWhole(files, whole);
  std::optional<BuildStop> stop;
  if (options_.Mode == BuildMode::ToLevel) {
    if (expanded >= options_.Target) stop = BuildStop::TargetReached;
  } else if (nothingExpanded != 0) {
    stop = BuildStop::Complete;
  }
  // Asked after every level, the last one too.
  if (afterLevel && !afterLevel(expanded) && !stop) stop = BuildStop::Stopped;
  return stop;
}

void ReachBuild::Finish(WorkFiles& files, LevelsEnd end, const WholeLevels& whole, BuildSummary& summary) {
  // The level being made when memory ran out, or being written when the disk filled up, is
  // incomplete: what of it reached the files is cut off, so that they hold the levels before it
  // whole, as the summary counts them.
  const BuildStop stop = end.Stop;
  const bool levelDropped = end.LevelDropped;
  if (levelDropped) {
    (void)files.Graph.CutTo(whole.GraphBytes);
    (void)files.Links.CutTo(whole.LinkBytes);
  }
  const bool graphClosed = files.Graph.Close().Ok();
  const bool linksClosed = files.Links.Close().Ok();
  summary.Stop = stop;
  summary.MemoryLimit = options_.MemoryLimit;
  summary.Complete = !levelDropped && !tree_->HasOpenNodes();
  // A graph with nothing left to expand is complete, whatever limit came next; a failure to
  // write it says more than either.
  if (summary.Complete && summary.Stop != BuildStop::WriteFailed) summary.Stop = BuildStop::Complete;
  if (files.Used && !(graphClosed && linksClosed) && !levelDropped) summary.Stop = BuildStop::WriteFailed;
  CountLevels(summary);
  if (levelDropped) {
    summary.Levels = whole.Counts.Levels;
    summary.Nodes = whole.Counts.Nodes;
    summary.ByCondition = whole.Counts.ByCondition;
    summary.DistinctMarkings = whole.Counts.DistinctMarkings;
  }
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

}  // namespace zandorim
