#pragma once
// The bytes of a picture file in each format the program writes: the net as PNG, SVG, PDF,
// TikZ or DOT; the reachability graph as PNG, SVG or DOT. The format comes from the file's
// extension (any letter case) or is named ("png", "svg", "pdf", "tex", "dot").

#include <optional>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "editor/TPoint.h"
#include "net/NetStructure.h"

class QImage;

namespace zandorim {

enum class PictureFormat { Png, Svg, Pdf, Tikz, Dot };

std::optional<PictureFormat> PictureFormatNamed(std::string_view name);
std::optional<PictureFormat> PictureFormatOfFile(std::string_view path);
const char* PictureFormatName(PictureFormat format);  // as PictureFormatNamed takes it
// "png, svg, pdf, tex, dot" or the graph's "png, svg, dot".
std::string PictureFormatList(bool net);

// The net in the format. shown is the editor's picture when one is open: the PNG is then
// its pixels as they are; otherwise the picture is drawn anew, as the editor draws it.
Result<std::string> NetPictureBytes(const NetStructure& net, const TPointArray& elements, PictureFormat format,
                                    const std::string& title, const QImage* shown = nullptr);
// The GraphFile's tree in the format; markings show places 1..placeCount. An unsound file
// is refused (GraphFileComplaint), and so is PDF or TikZ.
Result<std::string> GraphPictureBytes(const std::string& graphFile, int placeCount, PictureFormat format,
                                      const std::string& title);

}  // namespace zandorim
