// Coloured nets unfolded into the place/transition nets they stand for.

#include <gtest/gtest.h>

#include "colored/BindingSearch.h"
#include "colored/Unfolding.h"

namespace zandorim {
namespace {

// For a constant the third field is a colour number counted from 0; for a variable it is the index
// into the net's variables and into a binding.
Term Colour(int sort, int64_t colour) { return {TermKind::Constant, sort, colour, {}, {}}; }
Term Variable(int sort, int64_t number) { return {TermKind::Variable, sort, number, {}, {}}; }
Term Of(TermKind kind, int sort, std::vector<Term> operands, int64_t value = 0) {
  return {kind, sort, value, {}, std::move(operands)};
}

// The philosophers of three: Think and Fork hold every philosopher, Eat nobody; Take(x) takes
// x's thought and the forks x and x+1, Leave(x) gives them back.
ColouredNet Philosophers() {
  ColouredNet net;
  const int philo = net.Sorts.Add({"Philo", SortKind::Enumeration, true, {"1", "2", "3"}, 0, 0, {}, 1}).Value();
  net.Variables = {{"vx", "x", philo}};
  const Term all{TermKind::All, philo, 0, {}, {}};
  // The last field is the initial marking. An empty term there marks nothing, while as a
  // transition's guard below it lets every binding through.
  net.Places = {{"Think", "Think", philo, all}, {"Fork", "Fork", philo, all}, {"Eat", "Eat", philo, {}}};
  net.Transitions = {{"Take", "Take", {}}, {"Leave", "Leave", {}}};
  const Term x = Variable(philo, 0);
  // The sort is cyclic, so the forks of philosopher 3 are 3 and 1.
  const Term forks = Of(TermKind::Add, philo, {x, Of(TermKind::Successor, philo, {x}, 1)});
  // An arc gives the index of its place, the index of its transition, whether it is an input of
  // the transition, and its term. Reordering the places or transitions above would silently rewire
  // these arcs.
  net.Arcs = {{0, 0, true, x}, {1, 0, true, forks}, {2, 0, false, x},
              {2, 1, true, x}, {0, 1, false, x}, {1, 1, false, forks}};
  return net;
}

// The whole net becomes one string, so a single comparison checks names, tokens, weights and the
// order of places, transitions and arcs. Arcs hold place indexes, which are looked up in the same
// net.
std::string Describe(const UnfoldedNet& net) {
  std::string text;
  for (const UnfoldedPlace& p : net.Places) text += p.Name + "=" + std::to_string(p.Tokens) + " ";
  for (const UnfoldedTransition& t : net.Transitions) {
    text += "| " + t.Name + ":";
    for (const UnfoldedArc& a : t.Inputs) text += " " + net.Places[size_t(a.Place)].Name + "*" + std::to_string(a.Weight);
    text += " ->";
    for (const UnfoldedArc& a : t.Outputs) text += " " + net.Places[size_t(a.Place)].Name + "*" + std::to_string(a.Weight);
    text += " ";
  }
  return text;
}

TEST(Unfolding, GivesAPlacePerColourAndATransitionPerBinding) {
  const Result<UnfoldedNet> unfolded = Unfold(Philosophers());
  ASSERT_TRUE(unfolded) << unfolded.Error().Message;
  // Three places of three colours give nine places, and two transitions with one variable of three
  // colours give six. Arcs follow the order of the places, not of the terms: Take_x=3 lists Fork_1
  // before Fork_3 although its term names fork 3 first.
  EXPECT_EQ(Describe(*unfolded),
            "Think_1=1 Think_2=1 Think_3=1 Fork_1=1 Fork_2=1 Fork_3=1 Eat_1=0 Eat_2=0 Eat_3=0 "
            "| Take_x=1: Think_1*1 Fork_1*1 Fork_2*1 -> Eat_1*1 "
            "| Take_x=2: Think_2*1 Fork_2*1 Fork_3*1 -> Eat_2*1 "
            "| Take_x=3: Think_3*1 Fork_1*1 Fork_3*1 -> Eat_3*1 "
            "| Leave_x=1: Eat_1*1 -> Think_1*1 Fork_1*1 Fork_2*1 "
            "| Leave_x=2: Eat_2*1 -> Think_2*1 Fork_2*1 Fork_3*1 "
            "| Leave_x=3: Eat_3*1 -> Think_3*1 Fork_1*1 Fork_3*1 ");
}

TEST(Unfolding, AddsTheWeightsOfTwoArcsToOnePlace) {
  ColouredNet net = Philosophers();
  net.Arcs.push_back({2, 0, false, Of(TermKind::NumberOf, 0, {Variable(0, 0)}, 2)});  // Take puts 2 more in Eat
  const Result<UnfoldedNet> unfolded = Unfold(net);
  ASSERT_TRUE(unfolded);
  // Eat is the third place and each one before it unfolds to three, so Eat_1 has index 2 * 3 + 0 =
  // 6. Its weight is 1 from the first arc plus 2 from the added one, joined in a single arc.
  EXPECT_EQ(unfolded->Transitions[0].Outputs, (std::vector<UnfoldedArc>{{6, 3}}));
}

// A guard x = y over two sorts of 2000 colours: y is computed from x, so the search tries
// 4000 colours, where trying every pair would take four million.
TEST(BindingSearch, ComputesAVariableTheGuardFixes) {
  ColouredNet net;
  const int range = net.Sorts.Add({"R", SortKind::IntRange, false, {}, 1, 2000, {}, 1}).Value();
  net.Variables = {{"vx", "x", range}, {"vy", "y", range}};
  net.Places = {{"A", "A", range, Term{TermKind::All, range, 0, {}, {}}}, {"B", "B", range, {}}};
  net.Transitions = {{"t", "t", Of(TermKind::Equal, -1, {Variable(range, 1), Variable(range, 0)})}};
  net.Arcs = {{0, 0, true, Variable(range, 0)}, {1, 0, false, Variable(range, 1)}};
  BindingSearch search(net, 0);
  uint64_t bindings = 0;
  // The limit is what proves the shortcut: 2000 tries for x and one computed y for each make
  // exactly 4000, while a search over all pairs would end with a failure. The last callback
  // accepts every arc, so only the guard narrows the bindings.
  const Result<> run = search.Run(
      4000, [&](const Binding& b) { return ++bindings, b[0] == b[1]; },
      [](const ColouredArc&, const Binding&) { return true; });
  EXPECT_TRUE(run) << run.Error().Message;
  EXPECT_EQ(bindings, 2000u);
}

TEST(BindingSearch, CutsAChoiceAsSoonAsAConjunctFails) {
  ColouredNet net;
  const int range = net.Sorts.Add({"R", SortKind::IntRange, false, {}, 1, 1000, {}, 1}).Value();
  net.Variables = {{"vx", "x", range}, {"vy", "y", range}};
  net.Places = {{"A", "A", range, {}}};
  // x < 3 and y > 998: two choices of x, each with 1000 of y.
  net.Transitions = {{"t", "t", Of(TermKind::And, -1, {Of(TermKind::Less, -1, {Variable(range, 0), Colour(range, 2)}),
                                                       Of(TermKind::Greater, -1, {Variable(range, 1), Colour(range, 997)})})}};
  net.Arcs = {{0, 0, false, Of(TermKind::Add, range, {Variable(range, 0), Variable(range, 1)})}};
  BindingSearch search(net, 0);
  uint64_t bindings = 0;
  // The count runs on across calls of Run, so it has to be checked before the second search below.
  const auto visit = [&](const Binding&) { return ++bindings, true; };
  const auto any = [](const ColouredArc&, const Binding&) { return true; };
  // All 1000 colours of x are tried, and the two that pass each try 1000 of y: 1000 + 2 * 1000 =
  // 3000. The bindings left are x in {1, 2} with y in {999, 1000}, four in all. A limit of 2000 is
  // too small for the same search.
  EXPECT_TRUE(search.Run(3000, visit, any));
  EXPECT_EQ(bindings, 4u);
  EXPECT_EQ(search.Run(2000, visit, any).Code(), ResultCode::Limit);
}

// Move(x) takes x from A to B only when x is 1; Back(x) needs C, which nothing ever marks.
TEST(Unfolding, LeavesOutWhatCanNeverBeMarkedOrFire) {
  ColouredNet net;
  const int two = net.Sorts.Add({"Two", SortKind::Enumeration, false, {"a", "b"}, 0, 0, {}, 1}).Value();
  net.Variables = {{"vx", "x", two}};
  net.Places = {{"A", "A", two, Term{TermKind::All, two, 0, {}, {}}}, {"B", "B", two, {}}, {"C", "C", two, {}}};
  // Back stands before Move, so the remaining transition must still be described correctly once an
  // earlier one is gone.
  net.Transitions = {{"Back", "Back", {}}, {"Move", "Move", Of(TermKind::Equal, -1, {Variable(two, 0), Colour(two, 0)})}};
  net.Arcs = {{2, 0, true, Variable(two, 0)}, {1, 0, true, Variable(two, 0)}, {0, 0, false, Variable(two, 0)},
              {0, 1, true, Variable(two, 0)}, {1, 1, false, Variable(two, 0)}};
  // The result is not const because RemoveDeadParts changes the net in place.
  Result<UnfoldedNet> unfolded = Unfold(net);
  ASSERT_TRUE(unfolded);
  RemoveDeadParts(*unfolded);
  // A_b stays although no remaining transition uses it, because it is marked from the start. B_b
  // goes because the guard stops Move for b, the only binding that would mark it.
  EXPECT_EQ(Describe(*unfolded), "A_a=1 A_b=1 B_a=0 | Move_x=a: A_a*1 -> B_a*1 ");
  EXPECT_EQ(unfolded->RemovedPlaces, 3u);  // B_b, C_a, C_b
}

// Later transitions mark what earlier ones need: the unfolding goes round until nothing new
// can be marked, and keeps the coloured net's order.
TEST(Unfolding, FindsWhatATransitionLaterInTheNetMakesMarkable) {
  ColouredNet net;
  const int dot = net.Sorts.Add({"dot", SortKind::Dot, false, {}, 0, 0, {}, 1}).Value();
  net.Places = {{"A", "A", dot, Colour(dot, 0)}, {"B", "B", dot, {}}, {"C", "C", dot, {}}};
  net.Transitions = {{"Second", "Second", {}}, {"First", "First", {}}};
  // Second needs B, which only First marks, and First comes later in the list. One pass in list
  // order would find Second unable to fire and lose it.
  net.Arcs = {{1, 0, true, Colour(dot, 0)}, {2, 0, false, Colour(dot, 0)},
              {0, 1, true, Colour(dot, 0)}, {1, 1, false, Colour(dot, 0)}};
  const Result<UnfoldedNet> unfolded = Unfold(net);
  ASSERT_TRUE(unfolded);
  // A place of the dot sort keeps its plain name, with no colour added, and a transition without
  // variables gets no binding in its name.
  EXPECT_EQ(Describe(*unfolded), "A=1 B=0 C=0 | Second: B*1 -> C*1 | First: A*1 -> B*1 ");
}

struct LimitCase {
  const char* name;
  UnfoldingLimits limits;
  const char* message;
};

class UnfoldingLimit : public testing::TestWithParam<LimitCase> {};

// The message is compared in full, so it must also name the place or transition at which the limit
// was passed.
TEST_P(UnfoldingLimit, RefusesTheNetAndSaysWhichLimit) {
  const Result<UnfoldedNet> unfolded = Unfold(Philosophers(), GetParam().limits);
  ASSERT_FALSE(unfolded);
  EXPECT_EQ(unfolded.Code(), ResultCode::Limit);
  EXPECT_EQ(unfolded.Error().Message, GetParam().message);
}

// The limits stand in the order places, transitions, arcs, tries, and the others are left at 100
// so that only one can be hit. Think and Fork make 6 places, and Eat brings them to 9, above 8.
// Take gives 3 transitions, and Leave passes 5. Each binding of Take has 4 arcs, so its three
// bindings make 12, above 11. Its variable has 3 colours to try, above 2.
const LimitCase kLimitCases[] = {
    {"Places", {8, 100, 100, 100}, "the unfolding has more than 8 places (at place \"Eat\")"},
    {"Transitions", {100, 5, 100, 100}, "transition \"Leave\": the unfolding has more than 5 transitions"},
    {"Arcs", {100, 100, 11, 100}, "transition \"Take\": the unfolding has more than 11 arcs"},
    {"Tries", {100, 100, 100, 2}, "transition \"Take\": more than 2 colours tried for its bindings"},
};

INSTANTIATE_TEST_SUITE_P(Limits, UnfoldingLimit, testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandorim
