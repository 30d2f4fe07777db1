// zandorim: the workbench with its windows.

#include "TZanApp.h"

int main(int argc, char** argv) {
  TZanApp app(argc, argv);
  return app.Run();
}
