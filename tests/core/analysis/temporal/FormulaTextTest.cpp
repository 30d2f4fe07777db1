// The formulas people type: the trees they read into, shown as nested lists, and the column
// and words of every kind of mistake.

#include <gtest/gtest.h>

#include "analysis/temporal/FormulaText.h"

namespace zandorim {
namespace {

// Places p1..p4 and a place named "F" (a keyword, so it needs quotes); transitions t1, t2.
NetNames Names() { return {{"", "p1", "p2", "p3", "p4", "F"}, {"", "t1", "t2"}}; }

// Writes the tree with the operator first and its children in order, so that grouping can be
// compared as plain text: p1 + p2 <= 1 becomes (<= (+ p1 p2) 1). Places and transitions appear by
// number, not by name, which is why the place named F shows as p5.
std::string Tree(const Formula& f, uint32_t n) {
  // A kind without an entry makes words.at throw std::out_of_range, so a kind that new rows use
  // must be added here or handled in the switch below.
  static const std::map<FormulaKind, const char*> words = {
      {FormulaKind::True, "true"},      {FormulaKind::False, "false"},         {FormulaKind::Not, "!"},
      {FormulaKind::And, "&"},          {FormulaKind::Or, "|"},                {FormulaKind::Implies, "->"},
      {FormulaKind::Equivalent, "<->"}, {FormulaKind::IntegerLess, "<"},       {FormulaKind::IntegerLessOrEqual, "<="},
      {FormulaKind::IntegerEqual, "="}, {FormulaKind::IntegerNotEqual, "!="},  {FormulaKind::IntegerGreater, ">"},
      {FormulaKind::IntegerGreaterOrEqual, ">="}, {FormulaKind::Deadlock, "deadlock"}, {FormulaKind::Sum, "+"},
      {FormulaKind::Difference, "-"},   {FormulaKind::ExistsPath, "E"},        {FormulaKind::AllPaths, "A"},
      {FormulaKind::Next, "X"},         {FormulaKind::Finally, "F"},           {FormulaKind::Globally, "G"},
      {FormulaKind::Until, "U"}};
  const FormulaNode& node = f.Node(n);
  switch (node.Kind) {
    case FormulaKind::Constant: return std::to_string(node.Value);
    // Shows the first item only; at() throws if the node has none.
    case FormulaKind::TokenCount: return "p" + std::to_string(node.Items.at(0));
    case FormulaKind::Fireable: {
      std::string text = "(fireable";
      // The transitions are items of the node, not children, so the general loop at the end would
      // not show them.
      for (const int t : node.Items) text += " t" + std::to_string(t);
      return text + ")";
    }
    default: break;
  }
  // Leaves such as true and deadlock are written bare, without parentheses.
  if (node.Children.empty()) return words.at(node.Kind);
  std::string text = std::string("(") + words.at(node.Kind);
  for (const uint32_t c : node.Children) text += " " + Tree(f, c);
  return text + ")";
}

// The text to read and the tree expected for it, in the notation of Tree.
struct ReadCase {
  const char* text;
  const char* tree;
};

// Chains of & and | become one node with several children, as in the row with four comparisons
// under a single |. Minus groups to the left instead: p1 - p2 - 1 is (- (- p1 p2) 1), whereas ->
// and U nest to the right.
const ReadCase kReadCases[] = {
    {"AG (p1 + p2 <= 1)", "(A (G (<= (+ p1 p2) 1)))"},
    {"A G F fireable(t2)", "(A (G (F (fireable t2))))"},
    {"E [p1 >= 1 U deadlock]", "(E (U (>= p1 1) deadlock))"},
    {"G (fireable(t1) -> F p4 >= 2)", "(G (-> (fireable t1) (F (>= p4 2))))"},
    // Sums in parentheses, differences, every comparison.
    {"(p1 + p2) <= 1", "(<= (+ p1 p2) 1)"},
    {"p1 - p2 - 1 < p3 + (p4 - 2)", "(< (- (- p1 p2) 1) (+ p3 (- p4 2)))"},
    {"p1 = 1 | p1 == 2 | p1 != 3 | p1 > 4", "(| (= p1 1) (= p1 2) (!= p1 3) (> p1 4))"},
    // Unary operators bind tightest, then U, &, |, ->, <->; -> and U group to the right.
    {"F p1 >= 1 & p2 >= 1", "(& (F (>= p1 1)) (>= p2 1))"},
    {"true | false & deadlock", "(| true (& false deadlock))"},
    {"true -> false -> deadlock <-> true", "(<-> (-> true (-> false deadlock)) true)"},
    {"true U false U deadlock & true", "(& (U true (U false deadlock)) true)"},
    {"! X true and not false or true && true || false", "(| (& (! (X true)) (! false)) (& true true) false)"},
    // The two-letter quantifiers, brackets, a quoted name that is a keyword, several transitions.
    {"AX EX AF EF AG EG true", "(A (X (E (X (A (F (E (F (A (G (E (G true))))))))))))"},
    {"A [(true) U [\"F\" >= 1]]", "(A (U true (>= p5 1)))"},
    // A bracket's U is its main operator; inside parentheses U binds as everywhere.
    {"E [true | false U deadlock & true]", "(E (U (| true false) (& deadlock true)))"},
    {"E [(true | false U deadlock) U true]", "(E (U (| true (U false deadlock)) true))"},
    {"fireable(t1, t2)", "(fireable t1 t2)"},
    {"((p1 >= 1))", "(>= p1 1)"},
};

class ReadTable : public testing::TestWithParam<ReadCase> {};

// Compares the whole tree, so a change of precedence fails here even where the formula would keep
// its meaning.
TEST_P(ReadTable, ReadsIntoTheTree) {
  const Result<Formula> f = ParseFormulaText(GetParam().text, Names());
  ASSERT_TRUE(f) << f.Error().Message;
  EXPECT_EQ(Tree(*f, f->Root()), GetParam().tree);
}

// With no name generator the cases are numbered by their position, so a row put in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Texts, ReadTable, testing::ValuesIn(kReadCases));

// The message is compared in full, so any change of wording in the parser has to be made here too.
struct MistakeCase {
  const char* text;
  const char* message;
};

// Columns count from 1, and the end of the text is one past its last character: p1 + p2 has seven
// characters, so the missing comparison is reported at column 8. A bracket takes a single U at its
// top level, so the second U in E [true U false U deadlock] is an error at column 17, though the
// same chain outside brackets is read. An unclosed quote is reported where it opens.
const MistakeCase kMistakes[] = {
    {"", "column 1: a place or a number was expected, found the end"},
    {"AG (p1 + p2 <=", "column 15: a place or a number was expected, found the end"},
    {"AG (p1 <= 1 x", "column 13: \")\" was expected, found \"x\""},
    {"E [p1 >= 1 U deadlock", "column 22: \"]\" was expected, found the end"},
    {"E [true U false U deadlock]", "column 17: \"]\" was expected, found \"U\""},
    {"p1 >= 1 )", "column 9: an operator or the end was expected, found \")\""},
    {"p1 + p2", "column 8: a comparison (<=, <, =, !=, >=, >) was expected, found the end"},
    {"AG F", "column 5: a place or a number was expected, found the end"},
    {"p1 >= 1 & # p2", "column 11: a place or a number was expected, found \"#\""},
    {"p1 >= \"p2", "column 7: a place or a number was expected, found \"\"\""},
    {"fireable t1", "column 10: \"(\" was expected, found \"t1\""},
    {"fireable(t1 t2)", "column 13: \",\" or \")\" was expected, found \"t2\""},
    {"p1 >= 9999999999", "column 7: the number 9999999999 is too large"},
    // Names the net does not have, even inside a parenthesis tried two ways.
    {"AG p9 <= 1", "column 4: the net has no place p9"},
    {"AG (p1 + q <= 1)", "column 10: the net has no place q"},
    {"AG F >= 1", "column 6: a place or a number was expected, found \">=\""},
    {"EF fireable(t1, t3)", "column 17: the net has no transition t3 (it has t1 to t2)"},
};

class MistakeTable : public testing::TestWithParam<MistakeCase> {};

// Each mistake gives the same code, Damaged; only the message tells them apart.
TEST_P(MistakeTable, NamesTheColumnAndWhatIsWrong) {
  const Result<Formula> f = ParseFormulaText(GetParam().text, Names());
  // Stops the test if the text was read after all, since there would be no error to compare below.
  ASSERT_FALSE(f) << GetParam().text;
  EXPECT_EQ(f.Code(), ResultCode::Damaged);
  EXPECT_EQ(f.Error().Message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Texts, MistakeTable, testing::ValuesIn(kMistakes));

// Covers the hint in parentheses in its three forms: a range for several names, the bare name when
// there is one, and the word none for an empty list. In the table above the hint is expected for
// the transitions but not for the places, whose list also has the name F.
TEST(FormulaText, NamesTheRangeOfTheNetsOwnNames) {
  // The first entry only fills index 0, so that p1 stands at index 1.
  const NetNames own{{"", "p1", "p2", "p3"}, {"", "t1"}};
  EXPECT_EQ(ParseFormulaText("p4 >= 1", own).Error().Message, "column 1: the net has no place p4 (it has p1 to p3)");
  EXPECT_EQ(ParseFormulaText("fireable(t2)", own).Error().Message,
            "column 10: the net has no transition t2 (it has t1)");
  // A list with nothing but entry 0 means a net without transitions.
  const NetNames none{{"", "p1"}, {""}};
  EXPECT_EQ(ParseFormulaText("fireable(t1)", none).Error().Message,
            "column 10: the net has no transition t1 (it has none)");
}

}  // namespace
}  // namespace zandorim
