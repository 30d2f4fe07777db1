// zandorim: the workbench with its windows.

#include <memory>

#include "NetEditorWindow.h"
#include "ReachWindowFactory.h"
#include "TZanApp.h"

namespace {

// The windows the main window's commands open: the net editor, and the reachability graph's
// viewer, Rebuild and Continue.
class ProgramWindows : public ReachWindowFactory {
 public:
  QWidget* MakeNetEditor(TZanMainWindow& main, const QString& title) override {
    return MakeNetEditorWindow(main, title);
  }
};

}  // namespace

int main(int argc, char** argv) {
  TZanApp app(argc, argv, std::make_unique<ProgramWindows>());
  return app.Run();
}
