#pragma once
// ReachBuild: the level loop of Rebuild and Continue, without a screen.
//
// The initial marking is level 1; each step expands the last level into the next one,
// classifies it and writes it to the work files at once. The build stops when a level had no
// open node to expand (the level produced is then empty), in To level mode once the level
// just expanded reaches the target (so target n produces levels 2 to n + 1, and a resumed
// build always produces at least one more level), when the callback asked after every level
// answers false, or after level 999, for which the level table has room (or before a level
// that could bring the graph beyond MaxNodes nodes, or the options' smaller NodeLimit). A build
// without work files (statistics) knows neither of these limits: it goes on as long as its
// markings can be numbered and memory lasts.
//
// Continue resumes from the sound levels of the existing GraphFile (GraphFileLoader.h): it
// keeps them in place, cuts the file after them and writes on, so that the file always holds
// the whole graph and ends with the same bytes as a build that was never stopped. A GraphFile
// without a sound level 1 gives a build from the initial marking, and so does one whose level
// 1 is not the net's initial marking (the graph of another net); a level holding a node that is
// not what this net makes of its parent (a net with other arcs) is not taken, nor any after it.
// Every build writes a fresh LinkFile.
//
// The work files: a build holds the exclusive lock on the GraphFile from start to end, so a
// second build of the same net is refused (FilesInUse) while one runs, here or in another
// process. Both files are opened (and created where missing) before either is changed; a link,
// anything but a regular file, or the net's own file in their place is refused. Before every
// level the build compares the level's size with the free space of the work files' file
// system and stops, keeping the levels written, before a level that would leave less than
// DiskSpaceMargin free, or that could take the two files together past the options' DiskLimit.
// A write that fails all the same (the disk filled up meanwhile) stops the build with the
// files cut back to the levels before the one being written: they hold whole records only,
// and the summary counts exactly what they hold.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "files/SafeFile.h"
#include "net/NetStructure.h"
#include "reach/GraphFile.h"
#include "reach/MarkingInvariants.h"

namespace zandorim {

enum class BuildMode : int16_t { ToLevel = 1, StepByStep = 2, Entire = 3 };

// The most nodes a graph can have (they are counted in 32 bits).
constexpr uint64_t MaxNodes = 0xFFFFFFF0u;

// Why a build ended: one value for each way it can end, each with its text (BuildStopText).
enum class BuildStop : int16_t {
  // A graph was built; the files hold every level before the stop, whole.
  Complete = 0,    // no open node is left
  TargetReached,   // To level: the level asked for has been expanded
  Stopped,         // the answer after a level was to stop
  LevelLimit,      // after level 999, the last level a graph can hold
  NodeLimit,       // before a level that could bring the graph beyond NodeLimit nodes
  DiskSpaceLow,    // before a level the disk has no room for
  DiskLimit,       // before a level that could take the work files past the options' DiskLimit
  WriteFailed,     // writing a work file failed; the level being written is dropped
  OutOfMemory,     // memory ran out while a level was built; that level is dropped
  MemoryLimit,     // the graph passed the options' MemoryLimit while a level was built; dropped too
  // Nothing was built.
  TooManyPlaces,      // the records hold places 1..999 only
  BadTarget,          // To level needs a target of 1 or more
  CannotCreateFiles,  // Files says what is wrong with which work file
  FilesInUse,         // another build holds the work files
};

// Whether the build made a graph that the viewer can show.
constexpr bool MadeAGraph(BuildStop stop) { return stop < BuildStop::TooManyPlaces; }

// The free space a build leaves on the work files' file system: 1 GiB, or 5 % of a smaller
// file system.
uint64_t DiskSpaceMargin(uint64_t fileSystemBytes);
// The most bytes a level of this many nodes adds to the work files: its records and at most
// one LinkRecord a node.
constexpr uint64_t LevelBytes(uint64_t nodes) { return nodes * (NodeRecordSize + LinkRecordSize); }

struct ReachBuildOptions {
  BuildMode Mode = BuildMode::Entire;
  int Target = 0;          // To level only
  std::string GraphFile;   // both empty: build without work files (statistics)
  std::string LinkFile;
  bool Resume = false;     // Continue: go on from the levels stored in GraphFile
  std::string NetFile = {};  // the net's own file, which neither work file may be
  // The room on the work files' file system, asked before every level; empty: the operating
  // system's answer. Tests put a stand-in here.
  std::function<DiskSpace()> FreeSpace = {};
  // Without FreeSpace: the operating system's answer for the open GraphFile, which counts the
  // blocks the work files reserved ahead of their writes as used, and to which the build adds
  // them back as its own. Tests put a file system of their own here.
  std::function<DiskSpace(int fd)> FileSystemSpace = DiskSpaceOf;
  // The most nodes the graph may reach; tests give a smaller one to reach the limit quickly.
  // MaxNodes, the default, is the work files' limit: a build without them has none.
  uint64_t NodeLimit = MaxNodes;
  // The most bytes the GraphFile and LinkFile may hold together (0: no limit but the free
  // space and its margin).
  uint64_t DiskLimit = 0;
  // Hands the work files' bytes to the disk instead of write (WriteBehind.h); tests give one
  // that finds the disk full.
  WriteCall WriteBytes = {};
  // The threads that make each level (0: the machine's cores); the graph is the same for any.
  int Threads = 0;
  // The most bytes the graph may take (0: no limit but the machine's); past them the build
  // stops as when memory runs out.
  size_t MemoryLimit = 0;
  // The most parents of a level one task expands (0: the engine's choice); tests give few, so
  // that small graphs are made in many chunks.
  size_t ParentsPerTask = 0;
};

// Asked after every level with the number of the level just expanded (the break question
// names it); false stops the build.
using LevelCallback = std::function<bool(int expandedLevel)>;

// What a build made, and beside it how it ended: Outcome is Ok for the ends a user asked for
// (Complete, TargetReached, Stopped), else the failure, in BuildStopText's words, with the
// graph the build holds still counted here. Stop says which end it was, for callers that act
// on it.
struct BuildSummary {
  Result<> Outcome;
  BuildStop Stop = BuildStop::Complete;
  int Levels = 0;  // the last level produced (it is empty when the graph is complete)
  uint64_t Nodes = 0;
  std::array<uint64_t, 4> ByCondition{};  // indexed by NodeCondition
  uint64_t DistinctMarkings = 0;
  bool Complete = false;  // no open node is left (also when writing the files failed at the end)
  // DiskSpaceLow: the size of the level that did not fit, the free space and the margin, in
  // bytes; DiskLimit: that size, the work files' size and the limit.
  uint64_t SpaceNeeded = 0;
  uint64_t SpaceFree = 0;
  uint64_t SpaceMargin = 0;
  uint64_t MemoryLimit = 0;  // MemoryLimit: the limit, in bytes
  uint64_t FilesBytes = 0;   // DiskLimit: what the work files held
  uint64_t DiskLimit = 0;    // DiskLimit: the limit, in bytes
  Failure Files;  // CannotCreateFiles, FilesInUse: what is wrong with which work file
  // Continue: the levels taken from the GraphFile (0 when the build started afresh), and
  // what ended the sound part of the file when not all of it was taken.
  int ResumedLevels = 0;
  std::string ResumeProblem;
};

// The stop's text, as the program says it, the work file named where the user must act on it;
// empty for the ends a user asked for (Complete, TargetReached, Stopped).
std::string BuildStopText(const BuildSummary& summary, const std::string& graphFile);
// The summary's Outcome: Ok for those ends, else a failure with the stop's text and the code of
// its kind (a limit, a file that cannot be written, memory, a wrong request).
Result<> BuildOutcome(const BuildSummary& summary, const std::string& graphFile);

class ReachTree;
class CompiledNet;
class WorkerPool;

class ReachBuild {
 public:
  // Copies the token counts of the net's place nodes into its Marking, the initial marking.
  ReachBuild(NetStructure& net, ReachBuildOptions options);
  ~ReachBuild();
  ReachBuild(const ReachBuild&) = delete;
  ReachBuild& operator=(const ReachBuild&) = delete;

  BuildSummary Run(const LevelCallback& afterLevel = {});

  // The nodes built so far, from the level callback too.
  uint64_t Nodes() const;

  // After Run: the largest count each place reached (index 1..P, -1 when it became ω).
  std::vector<int16_t> LargestCounts() const;
  // Whether any marking of the graph holds ω.
  bool HasOmega() const;
  // Every distinct marking of the graph, indexed by place (slots 1..P): those without ω in the
  // order met, then those with ω.
  std::vector<std::vector<int16_t>> Markings() const;
  // The memory the graph occupies.
  size_t MemoryBytes() const;

 private:
  struct WorkFiles;
  struct WholeLevels;
  BuildSummary RunSteps(const LevelCallback& afterLevel);
  // How the level loop ended, and whether the level it was making is dropped (a level left
  // incomplete when memory ran out or a limit was met inside it).
  struct LevelsEnd {
    BuildStop Stop = BuildStop::Complete;
    bool LevelDropped = false;
  };
  // The steps of Run: a net or a target no build takes; a tree on the invariants; the work
  // files checked, locked and opened (false: refused, summary says why), with the levels to
  // resume from read back first; the level loop, each level after the checks that may stop
  // the build before it; the files closed and the summary made.
  bool Refuses(BuildSummary& summary) const;
  void NewTree(const MarkingInvariants& invariants);
  bool OpenWorkFiles(WorkFiles& files, MarkingInvariants& invariants, BuildSummary& summary);
  void ResumeFromGraphFile(MarkingInvariants& invariants, BuildSummary& summary);
  bool RoomForNextLevel(WorkFiles& files, BuildSummary& summary) const;
  bool WithinDiskLimit(const WorkFiles& files, BuildSummary& summary) const;
  void CountLevels(BuildSummary& summary) const;
  void KeepWhole(WorkFiles& files, WholeLevels& whole) const;
  LevelsEnd RunLevels(WorkFiles& files, const LevelCallback& afterLevel, WholeLevels& whole, BuildSummary& summary);
  std::optional<BuildStop> StopBeforeLevel(WorkFiles& files, BuildSummary& summary) const;
  std::optional<BuildStop> MakeLevel(WorkFiles& files, const LevelCallback& afterLevel, WholeLevels& whole);
  void Finish(WorkFiles& files, LevelsEnd end, const WholeLevels& whole, BuildSummary& summary);

  NetStructure& net_;
  ReachBuildOptions options_;
  std::unique_ptr<WorkerPool> pool_;
  std::unique_ptr<CompiledNet> compiled_;
  std::unique_ptr<ReachTree> tree_;
};

}  // namespace zandorim
