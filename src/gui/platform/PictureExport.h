#pragma once
// Pictures out of the program: the net's picture and the reachability graph's, drawn by the
// same core code that draws them on the screen, into PNG (the screen's pixels), SVG and PDF
// (the same calls as shapes, VectorPainter), and onto the pages of a printer.
//
// What goes out is the drawn part of the picture: the box round every pixel that is not
// white, with a white margin of ExportMargin pixels (cut where the picture ends). A picture
// with nothing drawn gives a white square of twice the margin.

#include <functional>
#include <string>

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include "draw/Painter.h"
#include "editor/TPoint.h"
#include "net/NetStructure.h"

class QPagedPaintDevice;

namespace zandorim {

inline constexpr int ExportMargin = 10;

// A picture the system draws: its size in pixels and the drawing, which may run many times
// (once for the pixels, once more for every vector copy or page).
struct PictureDrawing {
  QSize Size;
  std::function<void(Painter&)> Draw;
};

// The editor's picture of the net: RedrawAll of the elements with the net's markings. The
// drawing refers to elements and net, which must outlive it.
PictureDrawing NetPictureDrawing(const TPointArray& elements, const NetStructure* net);
// The viewer's picture of the whole GraphFile: every node of every level as the viewer draws
// it, at normal size or shrunk as WholeGraphPicture says.
PictureDrawing ReachGraphDrawing(const std::string& graphFile);

// The whole picture in pixels, as the screen's picture has it; a null image when there is
// no memory for it.
QImage RenderPicture(const PictureDrawing& drawing);
// The part of the picture that goes out (see above).
QRect DrawnExtent(const QImage& picture);

QByteArray PngBytes(const QImage& picture, QRect extent);
QByteArray SvgBytes(const PictureDrawing& drawing, QRect extent, const QString& title);
// One page the size of the extent, at 96 pixels an inch (a pixel is 0.75 point).
QByteArray PdfBytes(const PictureDrawing& drawing, QRect extent, const QString& title);

// Draws the extent of the picture onto the device's pages (TilePages: pagesAcross 0 fits it
// onto one page), starting on the device's current page; returns the number of pages, 0 when
// the device cannot be painted on (a printer that cannot be opened).
int DrawOnPages(QPagedPaintDevice& device, const PictureDrawing& drawing, QRect extent, int pagesAcross);

}  // namespace zandorim
