#pragma once
// The commands that make pictures, as the command line declares them. They run in the picture
// program (zandorim-pictures), the one that loads Graphviz and Qt's painters; zandorim-cli
// lists them, checks their command lines and hands them over, so that every other command
// starts without those libraries.

#include "CommandRegistry.h"

namespace zandorim::cli {

// Each without its Run.
CliCommand ImportForm();
CliCommand PictureForm();
CliCommand DrawForm();

}  // namespace zandorim::cli
