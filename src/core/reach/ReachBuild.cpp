#include "reach/ReachBuild.h"

#include <unistd.h>

#include <algorithm>
#include <new>
#include <utility>

#include "reach/CompiledNet.h"
#include "reach/GraphFile.h"
#include "reach/GraphFileLoader.h"
#include "reach/ReachTree.h"

uint64_t DiskSpaceMargin(uint64_t fileSystemBytes) {
  return std::min<uint64_t>(uint64_t(1) << 30, fileSystemBytes / 20);
}

std::string DiskSpaceLowText(const BuildSummary& s, const std::string& graphFile) {
  // In tenths of a MB: what is needed rounded up, what is free rounded down.
  const auto MB = [](uint64_t bytes, bool up) {
    const uint64_t mb = uint64_t(1) << 20;
    const uint64_t tenths = up ? (bytes * 10 + mb - 1) / mb : bytes * 10 / mb;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
  };
  return "Stopped before level " + std::to_string(s.Levels + 1) + ": it needs " + MB(s.SpaceNeeded, true) +
         " on the disk of " + graphFile + ", which has " + MB(s.SpaceFree, false) + " free, and " +
         MB(s.SpaceMargin, true) + " are kept free; the levels before it are complete (Continue goes on once there "
         "is room)";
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
    summary.Result = BuildResult::TooManyPlaces;
    return summary;
  }
  if (options_.Mode == BuildMode::ToLevel && options_.Target < 1) {
    summary.Result = BuildResult::BadTarget;
    return summary;
  }
  compiled_ = std::make_unique<CompiledNet>(net_);
  tree_ = std::make_unique<ReachTree>(*compiled_);

  const bool files = !options_.GraphFile.empty();
  GraphFileWriter graph;
  LinkFileWriter links;
  WorkFileLock lock;  // held until the build ends
  if (files) {
    int linkFd = -1;
    const auto Refuse = [&](const FileResult& problem) {
      summary.Result = problem.Status == FileStatus::InUse ? BuildResult::FilesInUse : BuildResult::CannotCreateFiles;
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
      const LoadedGraph loaded = LoadGraphFile(options_.GraphFile, *compiled_, *tree_, net_.Marking.data());
      summary.ResumedLevels = loaded.Levels;
      summary.ResumeProblem = loaded.Problem;
      if (loaded.Levels == 0) tree_ = std::make_unique<ReachTree>(*compiled_);
    }
    // Only now, with both files open, is either changed.
    const int graphFd = ::dup(lock.Descriptor());
    if (!graph.AttachAfter(graphFd, net_.PlaceCount, summary.ResumedLevels > 0 ? tree_->Nodes() : 0) ||
        !links.AttachEmpty(std::exchange(linkFd, -1))) {
      return Refuse({FileStatus::WriteFailed, graph.Error() ? options_.GraphFile : options_.LinkFile,
                     graph.Error() ? graph.Error() : links.Error()});
    }
  }
  GraphFileWriter* graphOut = files ? &graph : nullptr;
  LinkFileWriter* linksOut = files ? &links : nullptr;
  if (summary.ResumedLevels == 0) {
    tree_->Start(net_.Marking.data(), graphOut);
    graph.Flush();
  }
  const auto RoomForNextLevel = [&]() {
    if (!files) return true;
    const DiskSpace space = options_.FreeSpace ? options_.FreeSpace() : DiskSpaceOf(lock.Descriptor());
    if (space.Total == 0) return true;  // a file system that cannot say is not held against the build
    const uint64_t margin = DiskSpaceMargin(space.Total);
    const auto Fits = [&](uint64_t bytes) { return space.Free >= margin && space.Free - margin >= bytes; };
    // The bound of one node per transition is quick; the level's exact size only where it is
    // not enough.
    if (Fits(LevelBytes(tree_->MostNodesNextLevel()))) return true;
    const uint64_t needed = LevelBytes(tree_->NextLevelSize());
    if (Fits(needed)) return true;
    summary.DiskSpaceLow = true;
    summary.SpaceNeeded = needed;
    summary.SpaceFree = space.Free;
    summary.SpaceMargin = margin;
    return false;
  };

  bool done = false;
  try {
    while (!done) {
      if (tree_->Levels() >= MaxLevels) {
        summary.LevelLimitReached = true;
        break;
      }
      if (tree_->Nodes() + tree_->MostNodesNextLevel() >= MaxNodes) {
        summary.NodeLimitReached = true;
        break;
      }
      if (tree_->HasOpenNodes() && !RoomForNextLevel()) break;
      const int16_t nothingExpanded = tree_->GenerateLevel(graphOut, linksOut);
      if (!graph.Flush() || !links.Flush()) break;  // reported below; the file holds what it could
      const int expanded = tree_->Levels() - 1;
      done = nothingExpanded != 0;
      if (options_.Mode == BuildMode::ToLevel) done = expanded >= options_.Target;
      if (afterLevel && !afterLevel(expanded)) {
        done = true;
        summary.StoppedByCallback = true;
      }
    }
  } catch (const std::bad_alloc&) {
    // The level being made is incomplete; the files keep the levels before it whole, and
    // Continue drops whatever of it reached the file.
    summary.OutOfMemory = true;
  }

  const bool graphClosed = graph.Close();
  const bool linksClosed = links.Close();
  summary.WriteFailed = files && !(graphClosed && linksClosed);
  summary.Levels = tree_->Levels();
  summary.Nodes = tree_->Nodes();
  for (int c = 0; c < 4; ++c) summary.ByCondition[size_t(c)] = tree_->CountOf(static_cast<NodeCondition>(c));
  summary.DistinctMarkings = tree_->Markings().Count();
  summary.Complete = !summary.OutOfMemory && !tree_->HasOpenNodes();
  if (summary.OutOfMemory) summary.Levels -= 1;  // the level being made when memory ran out
  if (summary.Complete) summary.LevelLimitReached = summary.NodeLimitReached = false;
  return summary;
}

uint64_t ReachBuild::Nodes() const { return tree_ ? tree_->Nodes() : 0; }

std::vector<int16_t> ReachBuild::LargestCounts() const {
  const int P = net_.PlaceCount;
  std::vector<int16_t> largest(size_t(P) + 1, 0);
  if (!tree_) return largest;
  const MarkingIndex& index = tree_->Markings();
  for (uint32_t id = 0; id < index.Count(); ++id) {
    const int16_t* row = index.Row(id);
    for (int k = 1; k <= P; ++k) {
      if (largest[k] == Omega) continue;
      largest[k] = row[k] == Omega ? Omega : std::max(largest[k], row[k]);
    }
  }
  return largest;
}

bool ReachBuild::HasOmega() const {
  if (!tree_) return false;
  const MarkingIndex& index = tree_->Markings();
  for (uint32_t id = 0; id < index.Count(); ++id) {
    if (index.HasOmega(id)) return true;
  }
  return false;
}

std::vector<std::vector<int16_t>> ReachBuild::Markings() const {
  std::vector<std::vector<int16_t>> markings;
  if (!tree_) return markings;
  const MarkingIndex& index = tree_->Markings();
  for (uint32_t id = 0; id < index.Count(); ++id) {
    const int16_t* row = index.Row(id);
    markings.emplace_back(row, row + net_.PlaceCount + 1);
    markings.back()[0] = 0;
  }
  return markings;
}

size_t ReachBuild::MemoryBytes() const { return tree_ ? tree_->MemoryBytes() : 0; }
