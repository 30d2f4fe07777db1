// zandorim: the workbench with its windows.

#include <memory>

#include "NetEditorWindow.h"
#include "TZanApp.h"
#include "WindowFactory.h"

namespace {

// The windows the main window's commands open.
class ProgramWindows : public WindowFactory {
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
