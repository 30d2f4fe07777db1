// The command that draws pictures: the net or its reachability graph as a picture file, drawn
// as the program's windows draw them.

#include <QGuiApplication>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "CliCommands.h"
#include "GraphDot.h"
#include "PictureCommandForms.h"
#include "PictureFiles.h"
#include "editor/NetDrawing.h"
#include "editor/NetLoader.h"
#include "files/SafeFile.h"
#include "game/TreePath.h"
#include "net/NetFile.h"
#include "net/WorkFileNames.h"

namespace zandorim::cli {

namespace {

// Qt's own remarks (a missing runtime folder and the like) are not the tool's to report.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Pictures need Qt's fonts and painters but no screen: the tool never shows a window.
std::unique_ptr<QGuiApplication> PictureApplication() {
  qInstallMessageHandler(QuietQt);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "zandorim-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

// A GraphFile by its extension, in any letter case; anything else is read as a NET file.
bool IsGraphFile(const std::string& file) {
  std::string extension = std::filesystem::path(file).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  return extension == ".grp";
}

// The input as draw reads it: it can be read, a net is no PNML file, and a GraphFile beside
// its net is a sound tree of it (as path reads it), so that no edge goes to a missing node.
Result<> CheckDrawInput(const std::string& file, bool graph) {
  if (!graph && IsPnmlFileName(file)) return PnmlNeedsImport(file);
  if (Result<> readable = CheckInput(file); !readable) return readable;
  if (!graph) return {};
  if (const Result<std::unique_ptr<NetStructure>> net = NetOfGraph(file))
    return CheckTreeFile(file, **net);
  return {};
}

// The PNG, SVG and PDF pictures hold the editor's picture, which a picture file can overrun
// (the automatic layout of a large net does): vertices beyond it are not drawn, which is
// said, and a picture none of whose vertices would be drawn is refused rather than written
// blank. TikZ and DOT take the positions as they are.
Result<> CheckVerticesDrawn(const TPointArray& elements, PictureFormat format, CliPrinter& out) {
  if (format == PictureFormat::Tikz || format == PictureFormat::Dot) return {};
  size_t vertices = 0, beyond = 0;
  for (const TPoint& e : elements) {
    if (!e.IsVertex()) continue;
    ++vertices;
    if (e.X1 < 0 || e.Y1 < 0 || e.X1 >= NetPictureSize || e.Y1 >= NetPictureSize) ++beyond;
  }
  const std::string size = std::to_string(NetPictureSize) + " x " + std::to_string(NetPictureSize);
  if (vertices > 0 && beyond == vertices)
    return Failed(ResultCode::Limit, Formatted("every vertex of the picture lies beyond the %s picture; the picture "
                                               "would be blank; nothing was written",
                                               size.c_str()));
  if (beyond > 0)
    out.Warn(Formatted("%zu of the %zu vertices lie beyond the %s picture and are not drawn", beyond, vertices,
                       size.c_str()));
  return {};
}

Result<> Draw(const CliArguments& a, CliPrinter& out) {
  const std::string& file = a.Operand(0);
  const bool graph = IsGraphFile(file);
  std::optional<PictureFormat> format;
  if (const std::optional<std::string> named = a.Text("--format")) {
    format = PictureFormatNamed(*named);
    if (!format)
      return Failed(ResultCode::WrongUse, "unknown format " + *named + "; the formats are " + PictureFormatList(!graph));
  }
  if (!a.Has("-o") && !format) return Failed(ResultCode::WrongUse, "");
  const std::string output = a.Has("-o") ? *a.Text("-o") : DerivedFileName(file, PictureFormatName(*format));
  if (!format) format = PictureFormatOfFile(output);
  if (!format)
    return Failed(ResultCode::NotSupported, output + ": unknown picture format; the extension (or --format) is one of " +
                                                PictureFormatList(!graph) + "; nothing was written");
  const std::string title = std::filesystem::path(file).stem().string();
  const std::vector<std::string> inputs = graph ? std::vector<std::string>{file}
                                                : std::vector<std::string>{file, PictureFileName(file)};
  const std::vector<std::string> outputs{output};
  if (Result<> usable = CheckDrawInput(file, graph); !usable) return usable;
  if (const Result<> checked = CheckOutputs(outputs, inputs); !checked) return NothingWritten(checked.Error());

  const std::unique_ptr<QGuiApplication> application = PictureApplication();
  Result<std::string> bytes = Failed(ResultCode::Damaged, "");
  if (graph) {
    bytes = GraphPictureBytes(file, GraphPlaceCount(file), *format, title);
  } else {
    const Result<LoadedNet> loaded = NetLoader(file);
    if (!loaded) return Failed(ResultCode::Damaged, file + ": " + LoadResultMessage(LoadResultOf(loaded)).Text);
    if (Result<> drawn = CheckVerticesDrawn(*loaded->Elements, *format, out); !drawn) return drawn;
    bytes = NetPictureBytes(*loaded->Net, *loaded->Elements, *format, title);
  }
  if (!bytes) return Failed(bytes.Code(), bytes.Error().Message + "; nothing was written");
  if (const Result<> written = ReplaceFile(output, *bytes); !written) return NothingWritten(written.Error());
  out.Text("wrote " + output + "\n");
  return {};
}

}  // namespace

std::vector<CliCommand> DrawCommands() {
  CliCommand draw = DrawForm();
  draw.Run = Draw;
  return {draw};
}

}  // namespace zandorim::cli
