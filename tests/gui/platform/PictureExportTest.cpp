#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <QPageSize>
#include <QPdfWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <vector>

#include "GraphRecords.h"
#include "NodeInfoPane.h"
#include "PdfPages.h"
#include "PictureExport.h"
#include "ReachWindow.h"
#include "TZanGWindow.h"
#include "TestFiles.h"
#include "ZanState.h"
#include "draw/PageTiling.h"
#include "editor/NetLoader.h"
#include "viewer/GraphPicture.h"
#include "viewer/WholeGraphPicture.h"

namespace zandorim {

namespace {

// What ReadSvg gathers from one SVG: enough to check its size and to count shapes and labels
// without comparing markup.
struct SvgShapes {
  bool WellFormed = false;
  QString ViewBox;
  int Thick = 0;  // shapes outlined with the 2-pixel pen: the vertices
  int Texts = 0;
};

// Reads the markup once from start to end and takes the pen from the enclosing g element, not from
// the shape. For example, a circle inside a g with stroke-width 2 and a stroke other than "none"
// adds one to Thick.
SvgShapes ReadSvg(const QByteArray& svg) {
  SvgShapes shapes;
  QXmlStreamReader xml(svg);
  // One entry for each open g, with a false one at the bottom so that back() is valid outside any
  // group. A g is judged by its own attributes and inherits nothing from the one around it.
  std::vector<bool> thick{false};
  const QStringList kinds{"circle", "ellipse", "polyline", "path", "line", "polygon", "rect"};
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const auto attributes = xml.attributes();
      if (xml.name() == u"svg") shapes.ViewBox = attributes.value("viewBox").toString();
      if (xml.name() == u"g")
        thick.push_back(attributes.value("stroke-width") == u"2" && attributes.value("stroke") != u"none");
      else if (xml.name() == u"text")
        ++shapes.Texts;
      else if (kinds.contains(xml.name().toString()) && thick.back())
        ++shapes.Thick;
    } else if (xml.isEndElement() && xml.name() == u"g") {
      // Matches the push at the start of the same g, so shapes after it are judged by the outer
      // group again.
      thick.pop_back();
    }
  }
  // The loop also ends at a markup error, so reaching its end does not prove that the SVG is well
  // formed.
  shapes.WellFormed = !xml.hasError();
  return shapes;
}

bool Dark(const QImage& image, int x, int y) {
  // A point outside the image counts as light, so callers may probe neighbours beyond the edge.
  return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 128;
}

// The share of the dark pixels of one picture that have a dark pixel of the other within one
// pixel: what is drawn as shapes lies where the pixels are, up to antialiasing.
double DarkCovered(const QImage& from, const QImage& in) {
  // The result goes one way only: it shows what is missing from the second picture, not what it
  // has too much of, so callers ask it both ways round. With 200 dark pixels, 199 of them matched,
  // it is 0.995.
  int dark = 0, covered = 0;
  for (int y = 0; y < from.height(); ++y)
    for (int x = 0; x < from.width(); ++x) {
      if (!Dark(from, x, y)) continue;
      ++dark;
      bool near = false;
      // Looks at the pixel and its eight neighbours and stops at the first dark one.
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = Dark(in, x + dx, y + dy);
      covered += near;
    }
  // With nothing dark there is nothing to miss; the 1 also avoids dividing by zero.
  return dark == 0 ? 1 : double(covered) / dark;
}

bool AllWhite(const QImage& image, QRect box) {
  // QRect's bottom() and right() are the last row and column inside the box, hence the <=. An
  // empty box counts as white.
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
  return true;
}

class PictureExportTest : public testing::Test {
 protected:
  PictureExportTest() {
    Result<LoadedNet> loaded = NetLoader(Example("worked-example.net").string());
    EXPECT_EQ(LoadResultOf(loaded), LoadResult::Loaded);
    model.CurrentNet = std::move(loaded->Net);
    model.GraphElements = std::move(loaded->Elements);
    model.NetExists = true;
  }
  // A net with a transition in each of the four turns beside the example's vertices.
  void AddTurnedTransitions() {
    for (int turns = 1; turns <= 3; ++turns) {
      ASSERT_TRUE(model.AddVertex(int16_t(400 + 60 * turns), 300, KindTransition));
      for (int i = 0; i < turns; ++i) model.TurnTransition(model.GraphElements->size() - 1);
    }
  }
  int Vertices() const {
    return int(std::count_if(model.GraphElements->begin(), model.GraphElements->end(),
                             [](const TPoint& e) { return e.IsVertex(); }));
  }
  PictureDrawing Drawing() const { return NetPictureDrawing(*model.GraphElements, model.CurrentNet.get()); }

  TempDir dir;
  GraphModel model;
};

TEST_F(PictureExportTest, NetPngIsTheEditorsPicturePixelForPixel) {
  int16_t toolMode = 0;
  TZanGWindow canvas(model, toolMode, false, nullptr);
  const QImage& editor = canvas.NetPicture();
  const QImage rendered = RenderPicture(Drawing());
  ASSERT_EQ(rendered.size(), editor.size());
  EXPECT_EQ(rendered, editor);

  const QRect extent = DrawnExtent(editor);
  QImage png;
  ASSERT_TRUE(png.loadFromData(PngBytes(editor, extent), "PNG"));
  // Images of different formats do not compare equal, so the loaded one is converted first.
  EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), editor.copy(extent));
  // The drawn part with its white margin: nothing drawn outside, nothing drawn in the margin.
  EXPECT_TRUE(AllWhite(editor, QRect(0, 0, editor.width(), extent.top())));
  EXPECT_TRUE(AllWhite(editor, QRect(0, 0, extent.left(), editor.height())));
  EXPECT_TRUE(AllWhite(png, QRect(0, 0, png.width(), ExportMargin)));
  // The margin is exact: the first row past it has something drawn in it, and so have the first
  // column past the left margin and the last one before the right margin.
  EXPECT_FALSE(AllWhite(png, QRect(0, ExportMargin, png.width(), 1)));
  EXPECT_FALSE(AllWhite(png, QRect(ExportMargin, 0, 1, png.height())));
  EXPECT_FALSE(AllWhite(png, QRect(png.width() - ExportMargin - 1, 0, 1, png.height())));
}

TEST_F(PictureExportTest, EmptyPictureGivesAWhiteSquareOfTwiceTheMargin) {
  model.StartNewNet();
  EXPECT_EQ(DrawnExtent(RenderPicture(Drawing())), QRect(0, 0, 2 * ExportMargin, 2 * ExportMargin));
}

TEST_F(PictureExportTest, SvgIsWellFormedWithOneShapePerPositionAndTransition) {
  // Gives the count below a transition in each turn, so a turn drawn with more than one thick
  // shape would show.
  AddTurnedTransitions();
  const QRect extent = DrawnExtent(RenderPicture(Drawing()));
  const SvgShapes svg = ReadSvg(SvgBytes(Drawing(), extent, QStringLiteral("net")));
  ASSERT_TRUE(svg.WellFormed);
  EXPECT_EQ(svg.Thick, Vertices());
  // The view box starts at 0 0, so the drawing is shifted by the extent's corner and not just cut.
  EXPECT_EQ(svg.ViewBox, QStringLiteral("0 0 %1 %2").arg(extent.width()).arg(extent.height()));
  EXPECT_GE(svg.Texts, Vertices() * 2 - 6);  // a name per vertex, a marking per position
}

// The SVG drawn back at its own size shows the lines, rings, arrowheads, detours and labels
// where the PNG has their pixels.
TEST_F(PictureExportTest, SvgDrawnBackLiesOnThePngsPixels) {
  for (const char* example : {"worked-example.net", "philosophers.net"}) {
    Result<LoadedNet> loaded = NetLoader(Example(example).string());
    ASSERT_EQ(LoadResultOf(loaded), LoadResult::Loaded);
    model.CurrentNet = std::move(loaded->Net);
    model.GraphElements = std::move(loaded->Elements);
    AddTurnedTransitions();
    const QImage picture = RenderPicture(Drawing());
    const QRect extent = DrawnExtent(picture);
    const QImage png = picture.copy(extent);
    QSvgRenderer renderer(SvgBytes(Drawing(), extent, QStringLiteral("net")));
    ASSERT_TRUE(renderer.isValid());
    QImage svg(extent.size(), QImage::Format_RGB32);
    svg.fill(Qt::white);
    {
      QPainter painter(&svg);
      renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(extent.size())));
    }
    EXPECT_GT(DarkCovered(png, svg), 0.99) << example;
    EXPECT_GT(DarkCovered(svg, png), 0.99) << example;
  }
}

TEST_F(PictureExportTest, PdfIsOnePageTheSizeOfThePicture) {
  const QRect extent = DrawnExtent(RenderPicture(Drawing()));
  QFile file(QString::fromStdString(dir.File("net.pdf")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(PdfBytes(Drawing(), extent, QStringLiteral("worked-example")));
  // Writes out what is still buffered, as the file is read back by its path next.
  file.close();
  const PdfPages pdf = ReadPdfPages(dir.File("net.pdf"));
  ASSERT_TRUE(pdf.Read) << pdf.Output;
  EXPECT_EQ(pdf.Pages, 1);
  // A pixel is 1/96 inch and a PDF point 1/72 inch, so 400 pixels become 400 * 0.75 = 300 points.
  EXPECT_NEAR(pdf.Width, extent.width() * 0.75, 1);
  EXPECT_NEAR(pdf.Height, extent.height() * 0.75, 1);
  EXPECT_EQ(pdf.Title, "worked-example");
  // Drawn back at 96 dots an inch, the page is the picture.
  const QImage page = PdfPageImage(dir.File("net.pdf"), 1, 96);
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(page.width(), extent.width(), 1);
  EXPECT_NEAR(page.height(), extent.height(), 1);
  const QImage png = RenderPicture(Drawing()).copy(extent);
  EXPECT_GT(DarkCovered(png, page), 0.99);
  EXPECT_GT(DarkCovered(page, png), 0.99);
}

TEST_F(PictureExportTest, PagesAcrossSpreadThePictureOverRowsOfPages) {
  const QRect extent = DrawnExtent(RenderPicture(Drawing()));
  for (int across : {0, 1, 3}) {
    const std::string path = dir.File("pages" + std::to_string(across) + ".pdf");
    int pages = 0;
    PageTiling tiling;
    int resolution = 0;
    {
      // The inner block ends the writer's life before the file is read back; the values needed
      // later are kept in variables outside it.
      QPdfWriter pdf(QString::fromStdString(path));
      pdf.setPageSize(QPageSize(QPageSize::A6));
      // Without margins the drawing area is the whole page, so a page drawn back starts with its
      // part of the picture at (0, 0).
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      pages = DrawOnPages(pdf, Drawing(), extent, across);
      // Repeats the tiling with the same page size and picture, to know which part each page
      // should show.
      tiling = TilePages(extent.width(), extent.height(), pdf.width(), pdf.height(), across);
      resolution = pdf.resolution();
    }
    EXPECT_EQ(pages, int(tiling.Pages.size()));
    const PdfPages pdf = ReadPdfPages(path);
    ASSERT_TRUE(pdf.Read) << pdf.Output;
    EXPECT_EQ(pdf.Pages, pages) << across;
    // A6 is 105 mm wide: 105 / 25.4 * 72 = 297.6 points.
    EXPECT_NEAR(pdf.Width, 297.6, 1);  // A6
    // Drawn back at one picture pixel a dot, each page shows its own part of the picture.
    const QImage png = RenderPicture(Drawing()).copy(extent);
    for (int i = 0; i < pages; ++i) {
      const PageRect& part = tiling.Pages[size_t(i)];
      // Scale is the number of page dots per picture pixel. At 1200 dots an inch and a scale of 4,
      // drawing at 300 gives one dot per pixel. PDF pages count from 1, tiles from 0.
      const QImage page = PdfPageImage(path, i + 1, resolution / tiling.Scale);
      ASSERT_FALSE(page.isNull());
      // A tile at the right or bottom may reach past the picture, so it is cut to what exists, and
      // the page is cut to the same size below.
      const QRect shown = QRect(int(part.Left), int(part.Top), int(part.Width), int(part.Height)) & png.rect();
      const QImage expected = png.copy(shown);
      const QImage drawn = page.copy(QRect(QPoint(0, 0), shown.size()));
      EXPECT_GT(DarkCovered(expected, drawn), 0.98) << across << " page " << i + 1;
      EXPECT_GT(DarkCovered(drawn, expected), 0.98) << across << " page " << i + 1;
    }
  }
}

TEST(ReachGraphExport, PngIsTheViewersPictureAndSvgHasItsNodesAndLabels) {
  TempDir dir;
  const std::string file = dir.Write(
      "net.grp", GraphRecords({GraphNode(1, 1, 0, 0, NodeCondition::Ancestor), GraphNode(2, 1, 1, 1, NodeCondition::Exist),
                               GraphNode(2, 2, 1, 2, NodeCondition::Hangs), GraphNode(3, 1, 2, 3, NodeCondition::Unbound),
                               GraphNode(30, 1, 1, 4, NodeCondition::Hangs)}));  // below the first 1800 rows
  ZanState state;
  NodeInfoPane pane(nullptr);
  ReachWindow viewer(nullptr, state, pane, file);
  const PictureDrawing drawing = ReachGraphDrawing(file);
  const QImage picture = RenderPicture(drawing);
  EXPECT_EQ(picture.copy(0, 0, GraphPictureWidth, GraphPictureHeight), viewer.GraphPicture());
  EXPECT_EQ(picture.size(), QSize(GraphPictureWidth, 30 * 70 + 50));  // down to the far node
  EXPECT_EQ(picture.pixelColor(45, 30 * 70), QColor(Qt::blue));
  const QRect extent = DrawnExtent(picture);
  EXPECT_EQ(extent.left(), 45 - 8 - ExportMargin);
  EXPECT_NEAR(extent.top(), 70 - 8 - ExportMargin, 1);  // the disc's top row may be empty

  const SvgShapes svg = ReadSvg(SvgBytes(drawing, extent, QStringLiteral("graph")));
  ASSERT_TRUE(svg.WellFormed);
  EXPECT_EQ(svg.Texts, 4);  // the labels t1, t2, t3 and the far node's t4
}

}  // namespace

namespace {

// The root and a level of 350 EXIST nodes, node n fired by t n: wider than the first 4500
// pixels (100 nodes) of the picture.
std::vector<ReachNode> WideLevel() {
  std::vector<ReachNode> nodes{GraphNode(1, 1, 0, 0, NodeCondition::Ancestor)};
  for (int16_t n = 1; n <= 350; ++n) nodes.push_back(GraphNode(2, n, 1, n, NodeCondition::Exist));
  return nodes;
}

TEST(ReachGraphExport, EveryNodeOfAWideLevelIsInThePngAndTheSvg) {
  TempDir dir;
  const std::string file = dir.Write("net.grp", GraphRecords(WideLevel()));
  const PictureDrawing drawing = ReachGraphDrawing(file);
  const QImage picture = RenderPicture(drawing);
  const QRect extent = DrawnExtent(picture);
  const QImage png = picture.copy(extent);
  int green = 0;
  for (int n = 1; n <= 350; ++n)
    if (png.pixelColor(n * 45 - extent.left(), 140 - extent.top()) == QColor(Qt::green)) ++green;
  EXPECT_EQ(green, 350);
  EXPECT_EQ(extent.right(), 350 * 45 + 8 + ExportMargin - 1);  // the last disc, whole, and the margin

  const SvgShapes svg = ReadSvg(SvgBytes(drawing, extent, QStringLiteral("graph")));
  ASSERT_TRUE(svg.WellFormed);
  EXPECT_EQ(svg.Texts, 350);  // a label per node below the root
}

// A chain 460 levels deep is taller than a picture's bounds: it is shrunk as the viewer zooms
// out, down to its last node, rather than cut off.
TEST(ReachGraphExport, AGraphBeyondThePictureBoundsIsShrunkWhole) {
  TempDir dir;
  std::vector<ReachNode> chain{GraphNode(1, 1, 0, 0, NodeCondition::Ancestor)};
  for (int16_t l = 2; l <= 460; ++l)
    chain.push_back(GraphNode(l, 1, 1, 1, l == 460 ? NodeCondition::Unbound : NodeCondition::Ancestor));
  const std::string file = dir.Write("net.grp", GraphRecords(chain));
  const PictureDrawing drawing = ReachGraphDrawing(file);
  EXPECT_LE(drawing.Size.height(), zandorim::WholeGraphPicture::MaxSide);
  EXPECT_LE(int64_t(drawing.Size.width()) * drawing.Size.height(), zandorim::WholeGraphPicture::MaxPixels);
  const QImage picture = RenderPicture(drawing);
  ASSERT_FALSE(picture.isNull());
  const QRect extent = DrawnExtent(picture);
  // The last node's red mark lies in the last rows drawn.
  bool red = false;
  for (int y = extent.bottom() - 40; y <= extent.bottom(); ++y)
    for (int x = extent.left(); x <= extent.right(); ++x) red = red || picture.pixelColor(x, y) == QColor(Qt::red);
  EXPECT_TRUE(red);
  EXPECT_GT(extent.bottom(), drawing.Size.height() - 60);
}

}  // namespace

}  // namespace zandorim
