#pragma once
// The state the commands of the program share, owned by the application and handed to every
// window that needs it.

#include <QCursor>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "editor/GraphModel.h"
#include "net/WorkFileNames.h"

namespace zandorim {

// The slots of WindowTable; slots 1 and 5 hold no window.
enum WindowNumber : int {
  AnalyticWindowNumber = 0,
  NetEditorNumber = 2,
  ViewerNumber = 3,
  ProgressWindowNumber = 4,
  ReachAnalysisNumber = 6,
  StructAnalysisNumber = 7,
  WindowTableSize = 8,
};

// The default screen position of a window by its number.
inline constexpr std::array<QPoint, WindowTableSize> WindowPositions = {
    QPoint(320, 40), QPoint(5, 40), QPoint(5, 40), QPoint(5, 40), QPoint(0, 0), QPoint(0, 0), QPoint(150, 60),
    QPoint(180, 80)};

struct ZanState {
  // The full path of the open NET file (in the file system's encoding), or "<untitled>".
  std::string CurrentFileName{UntitledFileName};
  // CurrentNet, GraphElements and NetExists, with the numbers for new vertices.
  GraphModel Graph;
  bool GraphBuilt = false;       // a reachability graph exists for the current net
  bool StartWithNewNet = false;  // the editor's canvas starts an empty net
  // The net came from a PNML file under the name of the NET file beside it, and has not been
  // saved under that name yet: Save asks before it replaces files that are there.
  bool NameBorrowed = false;
  // The open secondary windows by window number. A slot empties itself when its window is
  // destroyed, whoever closes it.
  std::array<QPointer<QWidget>, WindowTableSize> WindowTable;
  QCursor WaitCursor{Qt::WaitCursor};
  int16_t ToolMode = 0;  // the net editor's current tool mode
};

}  // namespace zandorim
