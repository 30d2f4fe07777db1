// The grammar of the property files as a table: each predicate read and evaluated on the
// initial marking of a small net, each unsupported form kept unanswered; and the answers of
// whole property sets on that net.

#include <gtest/gtest.h>

#include "PnmlReader.h"
#include "PropertySetReader.h"
#include "base/PrintableText.h"
#include "analysis/Examination.h"

namespace zandorim {

namespace {

// A and B hold 2 and 0 tokens; T moves one from A to B, U needs B.
constexpr const char* kNet = R"(<?xml version="1.0"?>
<pnml xmlns="http://www.pnml.org/version-2009/grammar/pnml"><net id="n" type="http://www.pnml.org/version-2009/grammar/ptnet"><page id="g">
<place id="A"><initialMarking><text>2</text></initialMarking></place><place id="B"/>
<transition id="T"/><transition id="U"/>
<arc id="a1" source="A" target="T"/><arc id="a2" source="T" target="B"/><arc id="a3" source="B" target="U"/>
</page></net></pnml>)";

// The pieces are joined as raw markup without escaping, so callers must pass well-formed XML.
std::string PropertySet(const std::string& formulas) {
  return "<?xml version=\"1.0\"?><property-set xmlns=\"http://mcc.lip6.fr/\">" + formulas + "</property-set>";
}
std::string PropertyOf(const std::string& id, const std::string& formula) {
  return "<property><id>" + id + "</id><description>d</description><formula>" + formula + "</formula></property>";
}
// Names a single place; the table writes the element out by hand where one count covers several
// places.
std::string Tokens(const char* place) { return std::string("<tokens-count><place>") + place + "</place></tokens-count>"; }
std::string Constant(int c) { return "<integer-constant>" + std::to_string(c) + "</integer-constant>"; }

// One row of the grammar table. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct GrammarCase {
  const char* name;
  std::string predicate;
  int holds;  // on A=2, B=0: 1 true, 0 false, -1 unsupported
};

// The expected values follow from A=2 and B=0. TokensOfSeveralPlaces adds the places of one count,
// 2 + 0 = 2, and Difference gives 2 - 3 = -1, so a difference may go below zero. T is fireable
// because A holds tokens, U is not because B is empty, and one fireable transition is enough for a
// list. Deadlock is false as long as T can fire.
const GrammarCase kGrammar[] = {
    {"True", "<true/>", 1},
    {"False", "<false/>", 0},
    {"Negation", "<negation><false/></negation>", 1},
    {"Conjunction", "<conjunction><true/><false/></conjunction>", 0},
    {"Disjunction", "<disjunction><false/><true/></disjunction>", 1},
    {"ExclusiveDisjunction", "<exclusive-disjunction><true/><true/></exclusive-disjunction>", 0},
    {"Implication", "<implication><false/><false/></implication>", 1},
    {"Equivalence", "<equivalence><false/><false/></equivalence>", 1},
    {"LessOrEqualTokens", "<integer-le>" + Tokens("A") + Tokens("B") + "</integer-le>", 0},
    {"LessOrEqualConstant", "<integer-le>" + Tokens("A") + Constant(2) + "</integer-le>", 1},
    {"Less", "<integer-lt>" + Tokens("A") + Constant(2) + "</integer-lt>", 0},
    {"Equal", "<integer-eq>" + Tokens("B") + Constant(0) + "</integer-eq>", 1},
    {"NotEqual", "<integer-ne>" + Tokens("B") + Constant(0) + "</integer-ne>", 0},
    {"Greater", "<integer-gt>" + Tokens("A") + Constant(1) + "</integer-gt>", 1},
    {"GreaterOrEqual", "<integer-ge>" + Constant(1) + Tokens("A") + "</integer-ge>", 0},
    {"TokensOfSeveralPlaces", "<integer-eq><tokens-count><place>A</place><place>B</place></tokens-count>" +
                                  Constant(2) + "</integer-eq>", 1},
    {"Sum", "<integer-eq><integer-sum>" + Tokens("A") + Constant(3) + "</integer-sum>" + Constant(5) + "</integer-eq>", 1},
    {"Difference", "<integer-eq><integer-difference>" + Tokens("A") + Constant(3) + "</integer-difference>" +
                       Constant(-1) + "</integer-eq>", 1},
    {"Fireable", "<is-fireable><transition>T</transition></is-fireable>", 1},
    {"NotFireable", "<is-fireable><transition>U</transition></is-fireable>", 0},
    {"OneOfSeveralFireable", "<is-fireable><transition>U</transition><transition>T</transition></is-fireable>", 1},
    {"Deadlock", "<deadlock/>", 0},
    {"UnknownElement", "<integer-le>" + Tokens("A") + "<integer-product>" + Constant(1) + Constant(2) +
                           "</integer-product></integer-le>", -1},
    {"UnknownPlace", "<integer-le>" + Tokens("Z") + Constant(1) + "</integer-le>", -1},
    {"UnknownTransition", "<is-fireable><transition>Z</transition></is-fireable>", -1},
    {"ComparisonOfThree", "<integer-le>" + Constant(1) + Constant(2) + Constant(3) + "</integer-le>", -1},
    {"PredicateAsInteger", "<integer-le><true/>" + Constant(2) + "</integer-le>", -1},
    {"IntegerAsPredicate", Constant(2), -1},
    {"HugeConstant", "<integer-le>" + Tokens("A") + "<integer-constant>99999999999999999999</integer-constant></integer-le>", -1},
    {"NestedTemporal", "<exists-path><finally><true/></finally></exists-path>", -1},
};

class GrammarTest : public testing::TestWithParam<GrammarCase> {};

TEST_P(GrammarTest, ReadsAndEvaluatesOrLeavesUnanswered) {
  const Result<PnmlImport> imported = ReadPnml(kNet);
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& net = *imported;
  const GrammarCase& c = GetParam();
  // The predicate is put under exists-path and finally to make a whole formula. This also makes
  // the NestedTemporal row nested, since its own path operator then stands inside another one.
  const Result<std::vector<Property>> read = ReadPropertySet(
      PropertySet(PropertyOf("f", "<exists-path><finally>" + c.predicate + "</finally></exists-path>")), net);
  // An unsupported predicate does not fail the read: the property still comes back, with the
  // reason in its Unsupported text.
  ASSERT_TRUE(read) << read.Error().Message;
  ASSERT_EQ(read->size(), 1u);
  const Property& p = read->front();
  // An unsupported property has no truth value to compare, so the case ends before its predicate
  // is evaluated.
  if (c.holds < 0) {
    EXPECT_NE(p.Unsupported, "");
    return;
  }
  ASSERT_EQ(p.Unsupported, "");
  const CompiledNet compiled(*net.Net);
  // The predicate is evaluated on the initial marking alone, with no exploration, so the path
  // operators around it have no influence on the expected value.
  EXPECT_EQ(p.Predicate.Holds(net.Net->Marking.data(), compiled), c.holds == 1);
}

INSTANTIATE_TEST_SUITE_P(Grammar, GrammarTest, testing::ValuesIn(kGrammar),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PropertySet, AnswersEachFormulaAndLeavesOnlyTheUnsupportedOneOut) {
  const Result<PnmlImport> imported = ReadPnml(kNet);
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& net = *imported;
  // Reached by firing T twice without U: A=2, B=0 becomes A=1, B=1 and then A=0, B=2.
  const std::string bEqualsTwo = "<integer-eq>" + Tokens("B") + Constant(2) + "</integer-eq>";
  // Holds in every reachable marking, because no arc leads into A and its 2 tokens can only
  // decrease.
  const std::string aAtMostTwo = "<integer-le>" + Tokens("A") + Constant(2) + "</integer-le>";
  // Negating the invariant turns its answer from TRUE to FALSE. The last formula is false although
  // T can fire at first: after two firings A is empty and T is no longer enabled. The formula with
  // next is the one that the reader marks unsupported.
  const Result<std::vector<Property>> read = ReadPropertySet(
      PropertySet(PropertyOf("ef", "<exists-path><finally>" + bEqualsTwo + "</finally></exists-path>") +
                  PropertyOf("ag", "<all-paths><globally>" + aAtMostTwo + "</globally></all-paths>") +
                  PropertyOf("notag", "<negation><all-paths><globally>" + aAtMostTwo + "</globally></all-paths></negation>") +
                  PropertyOf("bad", "<all-paths><next><true/></next></all-paths>") +
                  PropertyOf("agfalse", "<all-paths><globally><is-fireable><transition>T</transition></is-fireable></globally></all-paths>")),
      net);
  ASSERT_TRUE(read) << read.Error().Message;
  const ExaminationResult result = RunExamination(*net.Net, Examination::ReachabilityCardinality, *read, {});
  // Answers keep the order of the formulas. The unsupported one takes its place in the list as a
  // bare CANNOT_COMPUTE without its id, and the formulas after it are still answered.
  const std::vector<std::string> expected = {
      "FORMULA ef TRUE TECHNIQUES EXPLICIT", "FORMULA ag TRUE TECHNIQUES EXPLICIT",
      "FORMULA notag FALSE TECHNIQUES EXPLICIT", "CANNOT_COMPUTE", "FORMULA agfalse FALSE TECHNIQUES EXPLICIT"};
  EXPECT_EQ(result.Lines, expected);
  // The id missing from the CANNOT_COMPUTE line is given here, at the start of the reason.
  ASSERT_EQ(result.Reasons.size(), 1u);
  EXPECT_TRUE(result.Reasons.front().starts_with("bad: ")) << result.Reasons.front();

  // A bound over several places is the largest sum within one marking, not the sum of each place's
  // maximum. A and B each reach 2, but T keeps their sum and U lowers it, so the bound of both is
  // 2 and not 4.
  const Result<std::vector<Property>> bounds = ReadPropertySet(
      PropertySet(PropertyOf("b", "<place-bound><place>B</place></place-bound>") +
                  PropertyOf("ab", "<place-bound><place>A</place><place>B</place></place-bound>")),
      net);
  ASSERT_TRUE(bounds) << bounds.Error().Message;
  EXPECT_EQ(RunExamination(*net.Net, Examination::UpperBounds, *bounds, {}).Lines,
            (std::vector<std::string>{"FORMULA b 2 TECHNIQUES EXPLICIT", "FORMULA ab 2 TECHNIQUES EXPLICIT"}));
}

class HostileId : public testing::TestWithParam<const char*> {};

// An id with a line break or an escape would forge an answer line or change the terminal.
TEST_P(HostileId, IsRefusedAndNamedSafely) {
  const Result<PnmlImport> net = ReadPnml(kNet);
  ASSERT_TRUE(net) << net.Error().Message;
  // The parameter goes in as markup, so a character reference such as &#10; reaches the reader's
  // check as a real line break once the XML is parsed.
  const std::string text = std::string("<property-set><property><id>") + GetParam() +
                           "</id><formula><deadlock/></formula></property></property-set>";
  const Result<std::vector<Property>> read = ReadPropertySet(text, *net);
  // Unlike an unsupported formula, which costs only its own answer, a bad id fails the read of the
  // whole set.
  ASSERT_FALSE(read) << GetParam();
  EXPECT_EQ(read.Code(), ResultCode::Damaged);
  EXPECT_NE(read.Error().Message.find("holds a control character"), std::string::npos) << read.Error().Message;
  // The message has to be printable itself, so it cannot repeat the id's control characters
  // unchanged.
  EXPECT_TRUE(zandorim::PrintsAsItIs(read.Error().Message)) << read.Error().Message;
}

// The last value holds a control character as two raw UTF-8 bytes instead of a reference. Its
// literal is split because a hex escape in C++ takes every hex digit that follows, so 31 would
// otherwise be read as part of \x9b.
INSTANTIATE_TEST_SUITE_P(Ids, HostileId,
                         testing::Values("a&#10;FORMULA FAKE TRUE", "&#27;[2Jx", "x&#13;y", "a&#9;b", "x&#127;",
                                         "x\xc2\x9b" "31m"));

TEST(PropertySet, RefusesAFileThatIsNoPropertySet) {
  const Result<PnmlImport> net = ReadPnml(kNet);
  ASSERT_TRUE(net) << net.Error().Message;
  // Three different failures: XML that breaks off before its elements are closed, well-formed XML
  // with another root element, and a property that has a formula but no id.
  for (const char* text : {"<property-set><property>", "<pnml/>", "<property-set><property><formula/></property></property-set>"}) {
    const Result<std::vector<Property>> read = ReadPropertySet(text, *net);
    ASSERT_FALSE(read) << text;
    EXPECT_EQ(read.Code(), ResultCode::Damaged);
    EXPECT_NE(read.Error().Message, "") << text;
  }
}

}  // namespace

}  // namespace zandorim
