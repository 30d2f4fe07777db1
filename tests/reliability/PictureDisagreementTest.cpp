// A picture that disagrees with its NET file: elements whose numbers name no place or
// transition, edges whose ends are no vertex, kinds and angles outside the known ones.
// Every edit on such an element changes the picture only, and no edit on any element of such
// a picture breaks the net's structure.

#include <gtest/gtest.h>

#include <optional>

#include "NetConsistency.h"
#include "TestFiles.h"
#include "editor/GraphModel.h"
#include "editor/NetLoader.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

// The worked example as Open loads it: p1 (100,100), p2 (300,100), p3 (300,220),
// t1 (200,100), t2 (200,220), and five edges.
GraphModel LoadWorkedExample() {
  Result<LoadedNet> loaded = NetLoader(Example("worked-example.net").string());
  GraphModel model;
  model.CurrentNet = std::move(loaded->Net);
  model.GraphElements = std::move(loaded->Elements);
  model.NetExists = true;
  return model;
}

using Edit = void (*)(GraphModel&, size_t);

struct ForeignCase {
  const char* name;
  TPoint foreign;               // appended to the agreeing picture, as a picture file may hold it
  Edit edit;                    // done on the foreign element
  std::optional<TPoint> after;  // the foreign element after the edit; nothing when it is deleted
  std::optional<TPoint> added;  // the element the edit appended, if any
};

constexpr TPoint Position(int16_t x, int16_t y, int16_t number, int16_t value = 0) {
  return {x, y, -1, -1, KindPosition, number, value};
}
constexpr TPoint Transition(int16_t x, int16_t y, int16_t number, int16_t angle = 0) {
  return {x, y, -1, -1, KindTransition, number, angle};
}

void MarkThree(GraphModel& m, size_t i) { m.SetMarking(i, 3); }
void Turn(GraphModel& m, size_t i) { m.TurnTransition(i); }
void DeleteIt(GraphModel& m, size_t i) {
  const TPoint e = (*m.GraphElements)[i];
  m.DeleteElements([&](const TPoint& other) { return other == e; });
}
void MoveTo400(GraphModel& m, size_t i) { m.MoveVertex(i, 400, 400); }
// Edges between the foreign element's centre and p1 (100,100) or t1 (200,100).
void EdgeIntoT1(GraphModel& m, size_t i) {
  const TPoint e = (*m.GraphElements)[i];
  m.AddEdge(KindPlaceToTransition, e.X1, e.Y1, 200, 100);
}
void EdgeOutToP1(GraphModel& m, size_t i) {
  const TPoint e = (*m.GraphElements)[i];
  m.AddEdge(KindTransitionToPlace, e.X1, e.Y1, 100, 100);
}
void UnknownEdgeKindToT1(GraphModel& m, size_t) { m.AddEdge(504, 100, 100, 200, 100); }
void UnknownVertexKind(GraphModel& m, size_t) { m.AddVertex(500, 500, 499); }
void EditsBeyondTheArray(GraphModel& m, size_t i) {
  m.SetMarking(i + 1, 5);
  m.TurnTransition(i + 1);
  m.MoveVertex(i + 1, 1, 1);
}

const ForeignCase kForeign[] = {
    {"MarkingOfAPositionBeyondThePlaces", Position(400, 300, 7), MarkThree, Position(400, 300, 7, 3), {}},
    {"MarkingOfPositionZero", Position(400, 300, 0), MarkThree, Position(400, 300, 0, 3), {}},
    {"MarkingOfANegativePosition", Position(400, 300, -4), MarkThree, Position(400, 300, -4, 3), {}},
    {"MarkingOfAnElementOfUnknownKind", {400, 300, -1, -1, 499, 1, 0}, MarkThree, TPoint{400, 300, -1, -1, 499, 1, 3}, {}},
    {"DeletingAPositionBeyondThePlaces", Position(400, 300, 4), DeleteIt, {}, {}},
    {"DeletingATransitionBeyondTheTransitions", Transition(400, 300, 1000), DeleteIt, {}, {}},
    {"DeletingANegativeTransition", Transition(400, 300, -1), DeleteIt, {}, {}},
    {"DeletingAnElementOfUnknownKind", {100, 100, -1, -1, 0, 1, 0}, DeleteIt, {}, {}},
    {"DeletingAnEdgeBetweenNoVertices", {7, 7, 8, 8, KindPlaceToTransition, 0, 0}, DeleteIt, {}, {}},
    {"EdgeFromAPositionBeyondThePlaces", Position(400, 300, 9), EdgeIntoT1, Position(400, 300, 9),
     TPoint{200, 100, 400, 300, KindPlaceToTransition, 0, 0}},
    {"EdgeFromATransitionBeyondTheTransitions", Transition(400, 300, 3), EdgeOutToP1, Transition(400, 300, 3),
     TPoint{100, 100, 400, 300, KindTransitionToPlace, 0, 0}},
    {"EdgeFromAVertexOfUnknownKind", {400, 300, -1, -1, 505, 1, 0}, EdgeIntoT1, TPoint{400, 300, -1, -1, 505, 1, 0},
     TPoint{200, 100, 400, 300, KindPlaceToTransition, 0, 0}},
    {"EdgeOfUnknownKind", Position(400, 300, 1), UnknownEdgeKindToT1, Position(400, 300, 1),
     TPoint{200, 100, 100, 100, 504, 0, 0}},
    {"VertexOfUnknownKindIsRefused", Position(400, 300, 1), UnknownVertexKind, Position(400, 300, 1), {}},
    {"TurningAnAngleOutsideTheFour", Transition(400, 300, 1, 30), Turn, Transition(400, 300, 1, 30), {}},
    {"TurningATransitionBeyondTheTransitions", Transition(400, 300, 8, 135), Turn, Transition(400, 300, 8, 0), {}},
    {"MovingAnElementOfUnknownKind", {400, 300, -1, -1, -1, 0, 0}, MoveTo400, TPoint{400, 400, -1, -1, -1, 0, 0}, {}},
    {"EditsBeyondTheArrayChangeNothing", Position(400, 300, 1), EditsBeyondTheArray, Position(400, 300, 1), {}},
};

class ForeignElement : public testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignElement, ChangesThePictureOnly) {
  const ForeignCase& c = GetParam();
  GraphModel model = LoadWorkedExample();
  const TPointArray agreeing = *model.GraphElements;
  const std::string net = FormatNetText(*model.CurrentNet);
  model.GraphElements->push_back(c.foreign);

  c.edit(model, agreeing.size());

  TPointArray expected = agreeing;
  if (c.after) expected.push_back(*c.after);
  if (c.added) expected.push_back(*c.added);
  EXPECT_EQ(*model.GraphElements, expected);
  EXPECT_EQ(FormatNetText(*model.CurrentNet), net);
  EXPECT_EQ(NetInconsistency(*model.CurrentNet), "");
}

INSTANTIATE_TEST_SUITE_P(Disagreeing, ForeignElement, testing::ValuesIn(kForeign),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture holding every kind of disagreement at once, among elements that do agree.
TPointArray DisagreeingPicture(const TPointArray& agreeing) {
  TPointArray picture = agreeing;
  const TPoint foreign[] = {
      Position(400, 300, 7, 2),       Transition(400, 100, 0, 30),   Transition(100, 100, 2, 45),
      {200, 100, 400, 300, KindPlaceToTransition, 0, 0},              {9, 9, 8, 8, KindTransitionToPlace, 0, 0},
      {300, 220, -1, -1, 499, 3, 0},  Position(300, 100, -1, 9),     {500, 500, 300, 100, 777, 5, 5},
  };
  // Interleaved, so that the vertices no longer stand in the order of the net's lists.
  for (size_t i = 0; i < std::size(foreign); ++i)
    picture.insert(picture.begin() + static_cast<std::ptrdiff_t>(2 * i), foreign[i]);
  return picture;
}

TEST(DisagreeingPicture, NoEditOnAnyElementBreaksTheNet) {
  const TPointArray agreeing = *LoadWorkedExample().GraphElements;
  const TPointArray picture = DisagreeingPicture(agreeing);
  const Edit edits[] = {MarkThree, Turn, DeleteIt, MoveTo400, EdgeIntoT1, EdgeOutToP1};
  for (size_t i = 0; i < picture.size(); ++i) {
    for (size_t k = 0; k < std::size(edits); ++k) {
      GraphModel model = LoadWorkedExample();
      *model.GraphElements = picture;
      edits[k](model, i);
      EXPECT_EQ(NetInconsistency(*model.CurrentNet), "") << "element " << i << ", edit " << k;
    }
  }
}

TEST(DisagreeingPicture, DeletingEveryElementInTurnLeavesAnEmptyConsistentNet) {
  GraphModel model = LoadWorkedExample();
  *model.GraphElements = DisagreeingPicture(*model.GraphElements);
  while (!model.GraphElements->empty()) {
    DeleteIt(model, 0);
    ASSERT_EQ(NetInconsistency(*model.CurrentNet), "");
  }
  // Every place and transition of the net had a vertex with its number at some moment.
  EXPECT_EQ(model.CurrentNet->PlaceCount, 0);
  EXPECT_EQ(model.CurrentNet->TransitionCount, 0);
}

}  // namespace

}  // namespace zandorim
