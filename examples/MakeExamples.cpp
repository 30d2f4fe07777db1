// Writes the sample nets into a folder: zandorim-make-examples examples/
#include <cstdio>

#include "ExampleNets.h"

using namespace zandorim;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: zandorim-make-examples FOLDER\n", stderr);
    return 2;
  }
  if (!WriteExampleNets(argv[1])) {
    std::fprintf(stderr, "cannot write the examples into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
