#include "ReachCommands.h"

#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <memory>
#include <new>

#include "MessageBox.h"
#include "ProgressWindow.h"
#include "RebuildDialog.h"
#include "TZanMainWindow.h"
#include "WaitCursor.h"
#include "base/BackgroundJob.h"
#include "net/WorkFileNames.h"
#include "reach/OldWorkFiles.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace {

const QString BreakCaption = QStringLiteral("Reach. Graph");

// The question of a build, asked without the wait cursor.
bool GoOn(TZanMainWindow& main, int level) {
  const bool waiting = QGuiApplication::overrideCursor() != nullptr;
  if (waiting) QGuiApplication::restoreOverrideCursor();
  const QString text = QStringLiteral("Break on level %1.\r\n       Continue?").arg(level);
  const bool yes = MessageBox(&main, text, BreakCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
  if (waiting) QGuiApplication::setOverrideCursor(main.State().WaitCursor);
  return yes;
}

void ShowProgress(TZanMainWindow& main) {
  main.State().WindowTable[ProgressWindowNumber] = new ProgressWindow(&main);  // owned by the main window
}

void RemoveProgress(TZanMainWindow& main) {
  delete main.State().WindowTable[ProgressWindowNumber].data();
  main.State().WindowTable[ProgressWindowNumber] = nullptr;
}

void Fail(TZanMainWindow& main, const QString& text) {
  MessageBox(&main, text, QStringLiteral("Error"), MB_OK | MB_ICONEXCLAMATION);
}

QString Megabytes(uint64_t bytes) { return QString::number(double(bytes) / double(1 << 20), 'f', 1); }

}  // namespace

int TargetLevel(const QString& text) {
  const QString t = text.trimmed();
  int i = 0;
  const bool negative = i < t.size() && t[i] == '-';
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  int value = 0;
  constexpr int Largest = 1000000;  // far beyond any level; keeps long texts from overflowing
  for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i)
    value = std::min(value * 10 + t[i].digitValue(), Largest);
  return negative ? -value : value;
}

void ReachCommands::Continue(TZanMainWindow& main) {
  resumePending_ = true;
  main.Command(CmRebuild);
}

void ReachCommands::Rebuild(TZanMainWindow& main) {
  ZanState& state = main.State();
  const int16_t toolMode = state.ToolMode;
  state.ToolMode = 0;
  // The markings shown in the editor become the net's marking before the dialog, whatever
  // the user then chooses.
  NetStructure* net = state.Graph.CurrentNet.get();
  if (net) {
    for (int i = 1; i <= net->PlaceCount && i <= static_cast<int>(net->Places.size()); ++i)
      net->Marking[i] = net->Places[i - 1].Value;
  }

  int16_t buildMode = 0;
  bool built = false;
  if (RebuildDialog(&main, targetLevelText_, buildMode).exec() == IdOk && net) {
    const int target = TargetLevel(targetLevelText_);
    // A negative target would stop after one level, whatever was asked: refused as 0 is.
    if (buildMode == 1 && target <= 0) {
      BuildSummary refused;
      refused.Stop = BuildStop::BadTarget;
      Report(main, refused);
    } else if (resumePending_ || RoomForRebuild(main)) {
      built = Report(main, Build(main, buildMode, target));
      // The work files belong to the net as it is now: the edits before the build are no
      // longer undone.
      state.Graph.History.Clear();
    }
  }

  emit main.BuildFinished();
  state.ToolMode = toolMode;
  resumePending_ = false;
  if (built) main.ReachGraphBuilt();
}

BuildSummary ReachCommands::Build(TZanMainWindow& main, int16_t buildMode, int target) {
  ZanState& state = main.State();
  WaitCursor wait(state.WaitCursor);
  ReachBuildOptions options;
  options.Mode = static_cast<BuildMode>(buildMode);
  options.Target = target;
  options.GraphFile = GraphFileName(state.CurrentFileName);
  options.LinkFile = LinkFileName(state.CurrentFileName);
  options.Resume = resumePending_;
  options.NodeLimit = nodeLimit_;
  options.NetFile = state.CurrentFileName;
  options.FreeSpace = freeSpace_;

  const bool stepByStep = options.Mode == BuildMode::StepByStep;
  std::unique_ptr<RightButtonPoll> poll;
  if (!stepByStep) poll = std::make_unique<RightButtonPoll>();
  // Step by step shows the progress window only while the old files are emptied.
  const bool oldFiles = !options.Resume && WorkFilesBytes(options.GraphFile, options.LinkFile) > 0;
  if (!stepByStep || oldFiles) ShowProgress(main);
  if (oldFiles) EmptyOldWorkFiles(options);
  if (stepByStep) RemoveProgress(main);
  ReachBuild build(*state.Graph.CurrentNet, options);
  BuildSummary summary;
  try {
    summary = build.Run([&](int level) {
      if (stepByStep) return GoOn(main, level);
      if (!poll->Pressed()) return true;
      RemoveProgress(main);
      if (!GoOn(main, level)) return false;
      ShowProgress(main);
      return true;
    });
  } catch (const std::bad_alloc&) {
    // Out of memory before the first level was made (reading the stored levels for Continue,
    // or the first level itself): the work files hold what they held.
    summary.Stop = BuildStop::OutOfMemory;
  }
  RemoveProgress(main);
  return summary;
}

bool ReachCommands::RoomForRebuild(TZanMainWindow& main) const {
  const std::string graphFile = GraphFileName(main.State().CurrentFileName);
  const uint64_t last = WorkFilesBytes(graphFile, LinkFileName(main.State().CurrentFileName));
  if (last == 0) return true;
  const DiskSpace space = freeSpace_ ? freeSpace_() : DiskSpaceOfFolder(graphFile);
  if (space.Total == 0) return true;  // a file system that cannot say is not held against the build
  // The old files' room is given back before the build.
  const uint64_t room = space.Free + last;
  const uint64_t margin = DiskSpaceMargin(space.Total);
  if (room >= margin && room - margin >= last) return true;
  const QString text =
      QStringLiteral("The work files of the last graph of this net took %1 MB; the disk of %2 has room for %3 MB of "
                     "them (%4 MB are kept free). The build may stop before the graph is complete.\r\n       "
                     "Build anyway?")
          .arg(Megabytes(last), QFile::decodeName(QByteArray::fromStdString(graphFile)),
               Megabytes(room > margin ? room - margin : 0), Megabytes(margin));
  return MessageBox(&main, text, BreakCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void ReachCommands::EmptyOldWorkFiles(const ReachBuildOptions& options) const {
  const WorkFileEmptying empty = emptying_ ? emptying_ : WorkFileEmptying(EmptyWorkFiles);
  QEventLoop answering;
  BackgroundJob job;
  job.Start([&] {
    // A failure is the build's to say: it makes the same checks and tries again.
    (void)empty(options.GraphFile, options.LinkFile, options.NetFile);
    QMetaObject::invokeMethod(&answering, &QEventLoop::quit, Qt::QueuedConnection);
  });
  answering.exec();
  job.WaitQuietly();
}

bool ReachCommands::Report(TZanMainWindow& main, const BuildSummary& summary) {
  const QString text = QFile::decodeName(
      QByteArray::fromStdString(BuildStopText(summary, GraphFileName(main.State().CurrentFileName))));
  // A build that stopped short still shows the levels it wrote, but says why it stopped.
  if (MadeAGraph(summary.Stop)) {
    if (!text.isEmpty()) MessageBox(&main, text, BreakCaption, MB_OK | MB_ICONEXCLAMATION);
    return true;
  }
  Fail(main, text);
  return false;
}

}  // namespace zandorim
