// zandorim: the workbench with its windows.

#include "ReachWindowFactory.h"
#include "TZanApp.h"

int main(int argc, char** argv) {
  TZanApp app(argc, argv, std::make_unique<ReachWindowFactory>());
  return app.Run();
}
