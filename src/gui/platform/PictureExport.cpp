/*
 * Produces pixels and vector copies from one PictureDrawing. RenderPicture runs it on an image,
 * and DrawnExtent scans that image for the part to export. PngBytes cuts this part out of the
 * pixels, while SvgBytes and PdfBytes run the drawing again as shapes, moved and clipped to the
 * extent. The extent therefore has to come from a picture of the same drawing. DrawOnPages does
 * the page work for PDF and for other paged devices.
 */
#include "PictureExport.h"

#include <QBuffer>
#include <memory>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "QtPainter.h"
#include "VectorPainter.h"
#include "draw/PageTiling.h"
#include "editor/NetDrawing.h"
#include "viewer/GraphPicture.h"
#include "viewer/GraphIndex.h"
#include "viewer/ScaledGraphDrawing.h"
#include "viewer/WholeGraphPicture.h"

namespace zandorim {

namespace {
constexpr int PdfResolution = 96;

// The drawing in picture coordinates, shown through the painter's current transform.
void DrawVector(QPainter& painter, const PictureDrawing& drawing) {
  VectorPainter vector(painter);
  drawing.Draw(vector);
}
}  // namespace

PictureDrawing NetPictureDrawing(const TPointArray& elements, const NetStructure* net) {
  return {QSize(NetPictureSize, NetPictureSize), [&elements, net](Painter& painter) {
            // A fresh state for each run, since the drawing may run many times.
            DrawingState state;
            RedrawAll(painter, state, elements, net);
          }};
}

PictureDrawing ReachGraphDrawing(const std::string& graphFile) {
  // The file is read once, here; copies of the drawing share the index and keep it alive after
  // this function returns.
  auto index = std::make_shared<const GraphIndex>(GraphIndex::Read(graphFile));
  const zandorim::WholeGraphPicture whole = zandorim::WholeGraphPictureOf(index->MaxNumber(), index->MaxLevel());
  const PictureBox area{0, 0, static_cast<int>(whole.Width), static_cast<int>(whole.Height)};
  return {QSize(area.Right, area.Bottom), [index, whole, area](Painter& painter) {
            // The viewer's picture starts white; its drawing fills nothing else.
            painter.FillBox(area, BrushStyle::White);
            if (whole.Scale.IsNormal())
              index->Draw(painter, area);
            else
              DrawGraphAtScale(painter, *index, whole.Scale, area);
          }};
}

QImage RenderPicture(const PictureDrawing& drawing) {
  QImage picture(drawing.Size, QImage::Format_RGB32);
  if (picture.isNull()) return picture;
  picture.fill(Qt::white);
  {
    QtPainter painter(picture);
    drawing.Draw(painter);
  }
  return picture;
}

QRect DrawnExtent(const QImage& picture) {
  int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
  const QRgb white = qRgb(255, 255, 255);
  for (int y = 0; y < picture.height(); ++y) {
    // Rows are read as 32-bit pixels and compared with opaque white, 0xffffffff, so the picture
    // needs a format such as RenderPicture's Format_RGB32.
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    int first = 0;
    while (first < picture.width() && row[first] == white) ++first;
    if (first == picture.width()) continue;
    // The row holds a pixel that is not white, so the loop leftwards stops without a range check.
    int last = picture.width() - 1;
    while (row[last] == white) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    if (bottom < 0) top = y;
    bottom = y;
  }
  if (bottom < 0) return QRect(0, 0, 2 * ExportMargin, 2 * ExportMargin);
  // Both corner points belong to the rectangle. Drawn columns 5 to 30 in a picture 100 wide widen
  // to -5 to 40 and are cut to 0 to 40, which is 41 pixels.
  return QRect(QPoint(left, top), QPoint(right, bottom))
      .adjusted(-ExportMargin, -ExportMargin, ExportMargin, ExportMargin)
      .intersected(picture.rect());
}

QByteArray PngBytes(const QImage& picture, QRect extent) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.copy(extent).save(&buffer, "PNG");
  return bytes;
}

QByteArray SvgBytes(const PictureDrawing& drawing, QRect extent, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setTitle(title);
  svg.setSize(extent.size());
  svg.setViewBox(QRect(QPoint(0, 0), extent.size()));
  svg.setResolution(PdfResolution);
  QPainter painter(&svg);
  painter.setClipRect(QRect(QPoint(0, 0), extent.size()));
  painter.translate(-extent.topLeft());
  DrawVector(painter, drawing);
  // The generator completes the SVG when painting ends, which must happen before the bytes are
  // returned.
  painter.end();
  return bytes;
}

QByteArray PdfBytes(const PictureDrawing& drawing, QRect extent, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setTitle(title);
  pdf.setCreator(QStringLiteral("Zandorim"));
  pdf.setResolution(PdfResolution);
  const double pointsPerPixel = 72.0 / PdfResolution;
  // ExactMatch stops Qt from replacing the size with a standard paper size close to it. An extent
  // of 400 by 200 pixels makes a page of 300 by 150 points.
  pdf.setPageSize(QPageSize(QSizeF(extent.width() * pointsPerPixel, extent.height() * pointsPerPixel),
                            QPageSize::Point, QString(), QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  DrawOnPages(pdf, drawing, extent, 0);
  return bytes;
}

int DrawOnPages(QPagedPaintDevice& device, const PictureDrawing& drawing, QRect extent, int pagesAcross) {
  const PageTiling tiling = TilePages(extent.width(), extent.height(), device.width(), device.height(), pagesAcross);
  QPainter painter;
  if (!painter.begin(&device)) return 0;
  bool first = true;
  for (const PageRect& page : tiling.Pages) {
    if (!first) device.newPage();
    first = false;
    // Without the reset, each page would add its scale and shift to those of the page before.
    painter.resetTransform();
    painter.setClipRect(QRectF(0, 0, page.Width * tiling.Scale, page.Height * tiling.Scale));
    painter.scale(tiling.Scale, tiling.Scale);
    // The scale is set first, so the shift counts in picture pixels: with scale 2, extent.left()
    // 30 and page.Left 100, picture x 130 lands at 0 and x 140 at 20.
    painter.translate(-extent.left() - page.Left, -extent.top() - page.Top);
    // What lies beyond the extent (the rest of the last row and column) stays white.
    painter.setClipRect(extent, Qt::IntersectClip);
    DrawVector(painter, drawing);
  }
  return static_cast<int>(tiling.Pages.size());
}

}  // namespace zandorim
