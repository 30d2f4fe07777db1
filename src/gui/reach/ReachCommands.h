#pragma once
// The Rebuild and Continue commands around the build loop (ReachBuild).
//
// Rebuild: the editor's tool mode is 0 for the whole command and the place markings become
// the net's initial marking; dialog 110 chooses the mode. To level needs a target other than
// 0. The build writes the work files beside the net, level by level. Step by step asks
// "Break on level N. Continue?" after every level; the other modes show the progress window
// and ask the same when the right button was pressed during a level, removing the window
// while they ask and showing a new one on Yes. At the end the main window says that the build finished (an open editor draws its net again), the
// tool mode comes back, and a build that ran enables View and Continue, sets GraphBuilt and
// carries out View. Cancel, and a refused target, build nothing and change nothing. A graph
// deeper than the 999 levels a build can hold stops after level 999, and says so.
//
// Continue: the next Rebuild goes on from the levels stored in the GraphFile; one that is
// missing or holds no sound level gives a build from the initial marking.
//
// A Rebuild from the initial marking first asks, when the work files of the last graph of the
// net would not fit again on their disk (its free space with their room given back, less the
// margin a build keeps free), whether to build anyway: the last graph's size is the estimate.
// It then empties the old files on a thread of its own while the progress window stands (in
// every mode), so that replacing a graph of gigabytes leaves the program answering, and the
// build finds them empty.

#include <QString>
#include <cstdint>
#include <functional>

#include "reach/ReachBuild.h"

namespace zandorim {

// Empties the old work files (reach/OldWorkFiles.h): the GraphFile, the LinkFile, the net's file.
using WorkFileEmptying = std::function<Result<>(const std::string&, const std::string&, const std::string&)>;

class TZanMainWindow;

class ReachCommands {
 public:
  void Rebuild(TZanMainWindow& main);
  void Continue(TZanMainWindow& main);

  // The last target text read from the dialog; it starts empty.
  const QString& TargetLevelText() const { return targetLevelText_; }
  bool ResumePending() const { return resumePending_; }
  // The most nodes a graph may reach (MaxNodes); tests make it small to reach it.
  void SetNodeLimit(uint64_t nodes) { nodeLimit_ = nodes; }
  // What a build asks for the free space of the work files' file system; empty: the
  // operating system. Tests put a stand-in here.
  void SetFreeSpaceQuery(std::function<DiskSpace()> query) { freeSpace_ = std::move(query); }
  // How the old work files are emptied before a Rebuild; empty: EmptyWorkFiles. Tests watch it.
  void SetWorkFileEmptying(WorkFileEmptying emptying) { emptying_ = std::move(emptying); }

 private:
  // Runs the build under the wait cursor.
  BuildSummary Build(TZanMainWindow& main, int16_t buildMode, int target);
  // Says what kept a build from running, or stopped it early; whether one ran (and its graph
  // is in the work files).
  static bool Report(TZanMainWindow& main, const BuildSummary& summary);
  // Whether the last graph's work files fit on their disk again, or the user builds anyway.
  bool RoomForRebuild(TZanMainWindow& main) const;
  // Empties the old work files off the program's thread, answering the window system meanwhile.
  void EmptyOldWorkFiles(const ReachBuildOptions& options) const;

  QString targetLevelText_;
  bool resumePending_ = false;
  uint64_t nodeLimit_ = MaxNodes;
  std::function<DiskSpace()> freeSpace_;
  WorkFileEmptying emptying_;
};

// The value of a target text as atol reads it: spaces, an optional sign, digits up to the
// first other character; 0 without digits.
int TargetLevel(const QString& text);

}  // namespace zandorim
