#pragma once
// The picture program, zandorim-pictures, which runs the commands that make pictures
// (PictureCommandForms.h). It lies beside zandorim-cli in the build tree and in
// ../lib/zandorim/ of the installed program; nothing else is searched, so no folder of the
// user's can put another program in its place.

#include <string>

#include "CommandRegistry.h"

namespace zandorim::cli {

// The command, with Run handing its checked command line to the picture program.
CliCommand InPictureProgram(CliCommand form);

// The command line the picture program is given for a command: the command's name, its
// operands, then each option given with its value.
std::vector<std::string> PictureProgramWords(const CliCommand& form, const CliArguments& a);

}  // namespace zandorim::cli
