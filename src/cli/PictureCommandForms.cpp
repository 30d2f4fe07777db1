/*
 * Declares the names, operands, options and help texts of the picture commands, with no code to
 * run them. Whoever takes a form sets its Run: InPictureProgram to hand the command over,
 * LayoutCommands to do the work.
 */
#include "PictureCommandForms.h"

namespace zandorim::cli {

CliCommand ImportForm() {
  return {"import", "write the PNML net as a NET file and its picture", {"FILE.pnml"},
          {CliText("-o", "OUT.net", "the NET file, its picture beside it; default: FILE.net")}};
}

CliCommand PictureForm() {
  return {"picture", "lay out the net and write its picture file", {"FILE.net"},
          {CliFlag("--force", "replace a picture file that exists; default: refuse to")}};
}

// The empty braces hold the place of Run so that a usage line can follow. That line says what the
// option list cannot: -o or --format has to be given.
CliCommand DrawForm() {
  return {"draw",
          "draw the net (FILE.net) or its reachability graph (FILE.grp) into a picture file",
          {"FILE"},
          {CliText("-o", "OUT.{png,svg,pdf,tex,dot}",
                   "the picture file, in the format its extension names; needed without --format"),
           CliText("--format", "FORMAT",
                   "png, svg, pdf, tex or dot (a graph: png, svg or dot); default: the extension of -o; "
                   "without -o the picture is FILE with the format's extension")},
          {},
          "draw FILE (-o OUT.{png,svg,pdf,tex,dot} [--format FORMAT] | --format FORMAT)"};
}

}  // namespace zandorim::cli
