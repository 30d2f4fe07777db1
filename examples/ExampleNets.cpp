#include "ExampleNets.h"

#include <string_view>

#include "editor/PictureFile.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

struct Vertex {
  std::string_view Name;  // "p..." is a position, anything else a transition
  int16_t X, Y;
  int16_t Value;  // marking of a position, angle of a transition
};

struct Arc {
  std::string_view From, To;
};

// Draws the net as the editor would: every vertex in order, then every edge, then markings.
ExampleNet Draw(std::string name, std::initializer_list<Vertex> vertices, std::initializer_list<Arc> arcs) {
  ExampleNet example{std::move(name), {}};
  GraphModel& model = example.Model;
  model.StartNewNet();
  auto find = [&](std::string_view vertexName) -> const Vertex& {
    for (const Vertex& v : vertices)
      if (v.Name == vertexName) return v;
    return *vertices.begin();
  };
  for (const Vertex& v : vertices) {
    const bool position = v.Name.front() == 'p';
    model.AddVertex(v.X, v.Y, position ? KindPosition : KindTransition);
    TPoint& element = model.GraphElements->back();
    if (position)
      model.SetMarking(model.GraphElements->size() - 1, v.Value);
    else
      element.Value = v.Value;
  }
  for (const Arc& a : arcs) {
    const Vertex& from = find(a.From);
    const Vertex& to = find(a.To);
    const int16_t kind = from.Name.front() == 'p' ? KindPlaceToTransition : KindTransitionToPlace;
    model.AddEdge(kind, from.X, from.Y, to.X, to.Y);
  }
  return example;
}

// Vertices are named as the net names them; their order in the list is their number.
ExampleNet WorkedExample() {
  return Draw("worked-example",
              {{"p1", 100, 100, 1}, {"p2", 300, 100, 0}, {"p3", 100, 260, 0},
               {"t1", 200, 100, 0}, {"t2", 100, 180, 90}},
              {{"p1", "t1"}, {"t1", "p2"}, {"p2", "t2"}, {"t2", "p1"}, {"t2", "p3"}});
}

// A producer and a consumer around a buffer of two slots: p3 counts full slots, p4 free ones.
ExampleNet ProducerConsumer() {
  return Draw("producer-consumer",
              {{"p1", 100, 100, 1}, {"p2", 100, 300, 0}, {"p3", 300, 150, 0}, {"p4", 300, 250, 2},
               {"p5", 500, 100, 1}, {"p6", 500, 300, 0},
               {"t1", 60, 200, 90}, {"t2", 200, 200, 0}, {"t3", 400, 200, 0}, {"t4", 540, 200, 90}},
              {{"p1", "t1"}, {"t1", "p2"}, {"p2", "t2"}, {"p4", "t2"}, {"t2", "p1"}, {"t2", "p3"},
               {"p3", "t3"}, {"p5", "t3"}, {"t3", "p6"}, {"t3", "p4"}, {"p6", "t4"}, {"t4", "p5"}});
}

// Five dining philosophers round a table. Philosopher i thinks in p{i}, eats in p{5+i}; fork
// i is p{10+i}, on the philosopher's left. t{i} takes both forks, t{5+i} puts them back.
ExampleNet Philosophers() {
  return Draw("philosophers",
              {{"p1", 380, 100, 1},  {"p2", 646, 293, 1},  {"p3", 545, 607, 1},  {"p4", 215, 607, 1},
               {"p5", 114, 293, 1},  {"p6", 380, 190, 0},  {"p7", 561, 321, 0},  {"p8", 492, 534, 0},
               {"p9", 268, 534, 0},  {"p10", 199, 321, 0}, {"p11", 333, 315, 1}, {"p12", 427, 315, 1},
               {"p13", 456, 405, 1}, {"p14", 380, 460, 1}, {"p15", 304, 405, 1},
               {"t1", 272, 177, 135}, {"t2", 540, 215, 45}, {"t3", 587, 481, 0}, {"t4", 348, 608, 90},
               {"t5", 153, 420, 45},  {"t6", 488, 177, 45}, {"t7", 607, 420, 135}, {"t8", 412, 608, 90},
               {"t9", 173, 481, 0},   {"t10", 220, 215, 135}},
              {{"p1", "t1"},  {"p11", "t1"}, {"p12", "t1"}, {"t1", "p6"},  {"p6", "t6"},  {"t6", "p1"},  {"t6", "p11"}, {"t6", "p12"},
               {"p2", "t2"},  {"p12", "t2"}, {"p13", "t2"}, {"t2", "p7"},  {"p7", "t7"},  {"t7", "p2"},  {"t7", "p12"}, {"t7", "p13"},
               {"p3", "t3"},  {"p13", "t3"}, {"p14", "t3"}, {"t3", "p8"},  {"p8", "t8"},  {"t8", "p3"},  {"t8", "p13"}, {"t8", "p14"},
               {"p4", "t4"},  {"p14", "t4"}, {"p15", "t4"}, {"t4", "p9"},  {"p9", "t9"},  {"t9", "p4"},  {"t9", "p14"}, {"t9", "p15"},
               {"p5", "t5"},  {"p15", "t5"}, {"p11", "t5"}, {"t5", "p10"}, {"p10", "t10"}, {"t10", "p5"}, {"t10", "p15"}, {"t10", "p11"}});
}

// t1 keeps its token and adds one to p2 at every firing, so p2 grows without bound; t2
// moves tokens on to p3, which is unbounded as well.
ExampleNet Unbounded() {
  return Draw("unbounded",
              {{"p1", 100, 100, 1}, {"p2", 300, 100, 0}, {"p3", 500, 100, 0},
               {"t1", 200, 100, 0}, {"t2", 400, 100, 0}},
              {{"p1", "t1"}, {"t1", "p1"}, {"t1", "p2"}, {"p2", "t2"}, {"t2", "p3"}});
}

}  // namespace

std::vector<ExampleNet> BuildExampleNets() {
  std::vector<ExampleNet> nets;
  nets.push_back(WorkedExample());
  nets.push_back(ProducerConsumer());
  nets.push_back(Philosophers());
  nets.push_back(Unbounded());
  return nets;
}

bool WriteExampleNets(const std::string& folder) {
  bool ok = true;
  for (const ExampleNet& example : BuildExampleNets()) {
    const std::string base = folder + "/" + example.Name;
    ok = WriteNetFile(base + ".net", *example.Model.CurrentNet) && ok;
    ok = WritePictureFile(base + ".img", *example.Model.GraphElements) && ok;
  }
  return ok;
}

}  // namespace zandorim
