/*
 * Turns a net or a reachability graph into the bytes of a picture file, which the caller gets back
 * in a Result. The format can be found from a name or from a path's extension. TikZ and DOT are
 * text written without rendering any pixels. The other formats go through PictureBytes, which
 * needs the pixels first, even for SVG and PDF, to find the drawn extent.
 */
#include "PictureFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "GraphDot.h"
#include "NetDot.h"
#include "NetTikz.h"
#include "PictureExport.h"

namespace zandorim {

namespace {

struct FormatName {
  PictureFormat Format;
  const char* Name;
};
constexpr FormatName kFormats[] = {{PictureFormat::Png, "png"}, {PictureFormat::Svg, "svg"},
                                   {PictureFormat::Pdf, "pdf"}, {PictureFormat::Tikz, "tex"},
                                   {PictureFormat::Dot, "dot"}};

std::string Bytes(const QByteArray& bytes) { return bytes.toStdString(); }

Result<std::string> PictureBytes(const PictureDrawing& drawing, PictureFormat format, const std::string& title,
                                 const QImage* shown) {
  // A picture already at hand saves a rendering. SVG and PDF take only the extent from it and get
  // their shapes from drawing, so the two must show the same thing.
  const QImage picture = shown ? *shown : RenderPicture(drawing);
  if (picture.isNull()) return Failed(ResultCode::OutOfMemory, "there is no memory for the picture");
  const QRect extent = DrawnExtent(picture);
  const QString name = QString::fromStdString(title);
  switch (format) {
    case PictureFormat::Png: return Bytes(PngBytes(picture, extent));
    case PictureFormat::Svg: return Bytes(SvgBytes(drawing, extent, name));
    // The callers deal with TikZ and DOT before this point, so PDF is what remains.
    default: return Bytes(PdfBytes(drawing, extent, name));
  }
}

}  // namespace

std::optional<PictureFormat> PictureFormatNamed(std::string_view name) {
  std::string lower(name);
  // tolower is undefined for most negative values, which a plain char can hold, hence the unsigned
  // char.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const FormatName& f : kFormats)
    if (lower == f.Name) return f.Format;
  return std::nullopt;
}

std::optional<PictureFormat> PictureFormatOfFile(std::string_view path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  // extension() includes the dot: "a.png" gives ".png", "a." gives just "." and "a" gives nothing,
  // so the last two have no format.
  if (extension.size() < 2) return std::nullopt;
  return PictureFormatNamed(std::string_view(extension).substr(1));
}

const char* PictureFormatName(PictureFormat format) {
  for (const FormatName& f : kFormats)
    if (f.Format == format) return f.Name;
  return "";
}

std::string PictureFormatList(bool net) { return net ? "png, svg, pdf, tex, dot" : "png, svg, dot"; }

Result<std::string> NetPictureBytes(const NetStructure& net, const TPointArray& elements, PictureFormat format,
                                    const std::string& title, const QImage* shown) {
  switch (format) {
    case PictureFormat::Tikz: return WriteNetTikz(net, &elements);
    case PictureFormat::Dot: return WriteNetDot(net, &elements);
    // The drawing only refers to elements and net; that is enough, because it is used up before
    // this call returns.
    default: return PictureBytes(NetPictureDrawing(elements, &net), format, title, shown);
  }
}

Result<std::string> GraphPictureBytes(const std::string& graphFile, int placeCount, PictureFormat format,
                                      const std::string& title) {
  // Refused before the graph file is opened, so the answer is the same whatever state the file is
  // in.
  if (format == PictureFormat::Pdf || format == PictureFormat::Tikz)
    return Failed(ResultCode::NotSupported, std::string("a reachability graph is drawn as ") +
                                                PictureFormatList(false) + ", not as " + PictureFormatName(format));
  if (format == PictureFormat::Dot) {
    GraphDot dot = WriteGraphDot(graphFile, placeCount);
    if (!dot.Complaint.empty()) return Failed(ResultCode::Damaged, dot.Complaint);
    return std::move(dot.Text);
  }
  // The check comes before ReachGraphDrawing, so a complaint ends the call before an index is
  // read.
  if (auto complaint = GraphFileComplaint(graphFile)) return Failed(ResultCode::Damaged, *complaint);
  return PictureBytes(ReachGraphDrawing(graphFile), format, title, nullptr);
}

}  // namespace zandorim
