// RedrawAll on a large net (1000 vertices, 3000 edges): the indexed drawing against the
// plain walk in which every edge walks its line once for every vertex, both with a painter
// that draws nothing, the indexed drawing into a real NetPicture, and long lines alone.
//   zandorim_bench_redraw   (compare Indexed with PlainWalk; QtPicture is what a user waits for;
//                            QtLongLines follows the cost of a pixel)

#include <benchmark/benchmark.h>

#include <random>

#include <QGuiApplication>
#include <QImage>

#include "QtPainter.h"
#include "StraightRedraw.h"
#include "draw/NullPainter.h"
#include "editor/GraphModel.h"
#include "editor/NetDrawing.h"

namespace zandorim {

namespace {

// 500 positions and 500 transitions on a 32 x 32 grid 75 pixels apart, alternating, and
// 3000 edges: two thirds to a vertex of the other kind nearby, one third anywhere.
const GraphModel& LargeNet() {
  static const GraphModel model = [] {
    GraphModel m;
    m.StartNewNet();
    std::vector<TPoint> positions, transitions;
    for (int i = 0; i < 1000; ++i) {
      const auto x = static_cast<int16_t>(60 + 75 * (i % 32));
      const auto y = static_cast<int16_t>(60 + 75 * (i / 32));
      const int16_t kind = (i + i / 32) % 2 ? KindTransition : KindPosition;
      m.AddVertex(x, y, kind);
      (kind == KindPosition ? positions : transitions).push_back(m.GraphElements->back());
    }
    std::mt19937 random(1);
    for (int i = 0; i < 3000; ++i) {
      const TPoint& p = positions[random() % positions.size()];
      const TPoint* t = &transitions[random() % transitions.size()];
      if (i % 3 != 0) {
        for (const TPoint& near : transitions)
          if (std::abs(near.X1 - p.X1) + std::abs(near.Y1 - p.Y1) == 75 && random() % 2) t = &near;
      }
      if (i % 2)
        m.AddEdge(KindPlaceToTransition, p.X1, p.Y1, t->X1, t->Y1);
      else
        m.AddEdge(KindTransitionToPlace, t->X1, t->Y1, p.X1, p.Y1);
    }
    return m;
  }();
  return model;
}

void Indexed(benchmark::State& state) {
  const GraphModel& net = LargeNet();
  NullPainter painter;
  DrawingState drawing;
  for (auto _ : state) RedrawAll(painter, drawing, *net.GraphElements, net.CurrentNet.get());
}
BENCHMARK(Indexed)->Unit(benchmark::kMillisecond);

void PlainWalk(benchmark::State& state) {
  const GraphModel& net = LargeNet();
  NullPainter painter;
  DrawingState drawing;
  for (auto _ : state) StraightRedrawAll(painter, drawing, *net.GraphElements, net.CurrentNet.get());
}
BENCHMARK(PlainWalk)->Unit(benchmark::kMillisecond);

void QtPicture(benchmark::State& state) {
  const GraphModel& net = LargeNet();
  QImage picture(NetPictureSize, NetPictureSize, QImage::Format_RGB32);
  DrawingState drawing;
  for (auto _ : state) {
    QtPainter painter(picture);
    RedrawAll(painter, drawing, *net.GraphElements, net.CurrentNet.get());
  }
}
BENCHMARK(QtPicture)->Unit(benchmark::kMillisecond);

// The lines alone, set pixel by pixel: 1000 thin and 1000 thick lines across the picture.
void QtLongLines(benchmark::State& state) {
  QImage picture(NetPictureSize, NetPictureSize, QImage::Format_RGB32);
  for (auto _ : state) {
    QtPainter painter(picture);
    for (PenStyle pen : {PenStyle::Thin, PenStyle::Thick}) {
      painter.SelectPen(pen);
      for (int i = 0; i < 1000; ++i) painter.Line({0, 2 * i}, {NetPictureSize - 1, NetPictureSize - 1 - 2 * i});
    }
  }
}
BENCHMARK(QtLongLines)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zandorim

using namespace zandorim;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // text needs the font database
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
