// Symmetric-net PNML read and unfolded: small fragments whose unfolded net is known, and
// files refused with what is wrong and the line it is on.

#include <gtest/gtest.h>

#include "PnmlReader.h"
#include "colored/ColouredImport.h"
#include "net/NetBuilder.h"

namespace zandorim {

namespace {

// Wraps a term as one operand. The bare builders below (Var, Const, All, Number) return terms
// without this wrapper, because the same term can also stand directly under a <structure>, where
// no <subterm> belongs. Whoever nests one inside another operator has to add it.
std::string S(const std::string& term) { return "<subterm>" + term + "</subterm>"; }
std::string Var(const std::string& id) { return "<variable refvariable=\"" + id + "\"/>"; }
// A use of a declared name with no operands. The cases write colours such as "a" and partition
// elements such as "ab" and "c1" the same way, so the reader has to find out from the declarations
// which of them it has met.
std::string Const(const std::string& id) { return "<useroperator declaration=\"" + id + "\"/>"; }
std::string Sort(const std::string& id) { return "<usersort declaration=\"" + id + "\"/>"; }
// One token of each colour of the sort: All("C") as an initial marking gives A_a=1 A_b=1 A_c=1.
std::string All(const std::string& sort) { return "<all>" + Sort(sort) + "</all>"; }
// A multiset of n times the term. NumberOf(2, Var("x")) on an arc into t becomes A_a*2 in the
// binding x = a. The count is fixed here; cases whose count is itself a term spell out <numberof>
// by hand.
std::string NumberOf(int n, const std::string& term) {
  return "<numberof>" + S("<numberconstant value=\"" + std::to_string(n) + "\"><positive/></numberconstant>") + S(term) +
         "</numberof>";
}
// A bare count, for the places where a number is an operand of its own: a <scalarproduct>, or the
// arithmetic of Op("subtraction", Number(1), Number(5)).
std::string Number(int n) { return "<numberconstant value=\"" + std::to_string(n) + "\"><positive/></numberconstant>"; }
// A use of a named operator with its operands.
std::string Use(const std::string& id, const std::string& operands) {
  // The operands go in as they are, so each must already be wrapped by S. An empty string gives a
  // use without operands, which the refusal "NamedOperatorWithoutItsOperand" relies on.
  return "<useroperator declaration=\"" + id + "\">" + operands + "</useroperator>";
}
// A named operator of one parameter p of the sort.
std::string Operator(const std::string& id, const std::string& sort, const std::string& definition) {
  // The definition reaches its parameter as Var("p"); the parameter's name is the same in every
  // operator built here, so nested operators also show that each p is bound to its own operand.
  // The line break at the end keeps one declaration to a line, which the line numbers of the
  // refusal cases need.
  return "<namedoperator id=\"" + id + "\" name=\"" + id + "\"><parameter><variabledecl id=\"p\" name=\"p\">" +
         Sort(sort) + "</variabledecl></parameter><def>" + definition + "</def></namedoperator>\n";
}
// An empty second operand means the operator takes one: Op("not", g) has one <subterm>, Op("or",
// g, h) has two.
std::string Op(const std::string& name, const std::string& a, const std::string& b = "") {
  return "<" + name + ">" + S(a) + (b.empty() ? "" : S(b)) + "</" + name + ">";
}
// The wrapper that types, initial markings, guards and inscriptions share; only the label around
// the <structure> differs.
std::string Structure(const std::string& label, const std::string& term) {
  return "<" + label + "><structure>" + term + "</structure></" + label + ">";
}
// Without an initial term the whole <hlinitialMarking> is left out, and the place starts empty.
// Each place ends its own line, so that a refusal can be traced to it by line number.
std::string Place(const std::string& id, const std::string& sort, const std::string& initial = "") {
  return "<place id=\"" + id + "\">" + Structure("type", Sort(sort)) +
         (initial.empty() ? "" : Structure("hlinitialMarking", initial)) + "</place>\n";
}
// Without a guard there is no <condition>, and every binding that the arcs allow is kept.
std::string Transition(const std::string& id, const std::string& guard = "") {
  return "<transition id=\"" + id + "\">" + (guard.empty() ? "" : Structure("condition", guard)) + "</transition>\n";
}
// The id is made of both ends, as in "A-t", and the refusal cases search for that text to find the
// arc's line. An empty term leaves the inscription out: that is accepted for a place of the sort D
// and refused for a place of the sort C.
std::string Arc(const std::string& source, const std::string& target, const std::string& term) {
  return "<arc id=\"" + source + "-" + target + "\" source=\"" + source + "\" target=\"" + target + "\">" +
         (term.empty() ? "" : Structure("hlinscription", term)) + "</arc>\n";
}

// C = {a, b, c} cyclic, R = 1..3, P = C x R, D = dot, a partition of C into {a, b} and {c};
// variables x, y of C and n of R.
const std::string kDeclarations =
    "<namedsort id=\"C\" name=\"C\"><cyclicenumeration><feconstant id=\"a\" name=\"a\"/><feconstant id=\"b\" "
    "name=\"b\"/><feconstant id=\"c\" name=\"c\"/></cyclicenumeration></namedsort>\n"
    "<namedsort id=\"R\" name=\"R\"><finiteintrange start=\"1\" end=\"3\"/></namedsort>\n"
    "<namedsort id=\"P\" name=\"P\"><productsort>" + Sort("C") + Sort("R") + "</productsort></namedsort>\n"
    "<namedsort id=\"D\" name=\"dot\"><dot/></namedsort>\n"
    "<partition id=\"CP\" name=\"CP\">" + Sort("C") + "<partitionelement id=\"ab\" name=\"ab\">" + Const("a") +
    Const("b") + "</partitionelement><partitionelement id=\"c1\" name=\"c1\">" + Const("c") +
    "</partitionelement></partition>\n"
    "<variabledecl id=\"x\" name=\"x\">" + Sort("C") + "</variabledecl>\n"
    "<variabledecl id=\"y\" name=\"y\">" + Sort("C") + "</variabledecl>\n"
    "<variabledecl id=\"n\" name=\"n\">" + Sort("R") + "</variabledecl>\n";

// A whole document around the body. Declarations come before the body and keep their own line
// breaks, so the line a refusal names can be found by searching this same text. Cases that need
// other sorts or operators pass their own declarations in place of the usual ones.
std::string Net(const std::string& body, const std::string& declarations = kDeclarations) {
  return "<?xml version=\"1.0\"?>\n<pnml xmlns=\"http://www.pnml.org/version-2009/grammar/pnml\">\n"
         "<net id=\"n\" type=\"http://www.pnml.org/version-2009/grammar/symmetricnet\"><page id=\"g\">\n"
         "<declaration><structure><declarations>\n" + declarations +
         "</declarations></structure></declaration>\n" + body + "</page></net></pnml>\n";
}

// "A_a=1 B_b=0 | t_x=a: A_a*1 -> B_b*1": the unfolded net's places with their tokens, then
// each transition's arcs.
std::string Describe(const PnmlImport& net) {
  // Comparing one string checks ids, order, tokens and weights together, so a place or transition
  // too many fails a case just as a wrong weight does.
  std::string text;
  for (size_t p = 0; p < net.Places.size(); ++p)
    text += net.Places[p].Id + "=" + std::to_string(net.Net->Places[p].Value) + " ";
  // Arcs number places from 1, while the Places of the import count from 0, hence the minus one.
  // Each arc brings its own leading space, so a side without arcs adds nothing: a transition with
  // no outputs reads "t_x=a: A_a*1 -> ".
  const auto side = [&](const NetList& arcs) {
    std::string list;
    for (const PlaceWeight& w : ArcWeights(arcs))
      list += " " + net.Places[size_t(w.Place) - 1].Id + "*" + std::to_string(w.Weight);
    return list;
  };
  // Inputs and Outputs are indexed by transition number from 1, the Transitions of the import from
  // 0. The space after each transition is part of the text, so the expected strings have to end in
  // one as well.
  for (size_t t = 0; t < net.Transitions.size(); ++t)
    text += "| " + net.Transitions[t].Id + ":" + side(net.Net->Inputs[t + 1]) + " ->" +
            side(net.Net->Outputs[t + 1]) + " ";
  // The trailing space is kept, as the expected texts below have it too.
  return text;
}

// The body goes through Net, and the unfolded text is compared with Describe character by
// character. The same type serves two suites, which differ in the declarations their bodies may
// use.
struct UnfoldCase {
  const char* name;
  std::string body;
  std::string unfolded;
};

// Runs over kUnfoldCases with the usual declarations. The plain TESTs further down share the
// suite's name but not this fixture; GoogleTest lists the parameterized ones under the prefix
// "Fragments/".
class ColouredPnml : public testing::TestWithParam<UnfoldCase> {};

// ReadPnml has to recognise the net as coloured by itself here. Unfolded is what tells such an
// import from that of a place/transition net, where it stays null.
TEST_P(ColouredPnml, UnfoldsToTheNetItStandsFor) {
  const Result<PnmlImport> net = ReadPnml(Net(GetParam().body));
  ASSERT_TRUE(net) << net.Error().Text();
  ASSERT_NE(net->Unfolded, nullptr);
  EXPECT_EQ(Describe(*net), GetParam().unfolded);
}

// Colours that can never hold a token are absent from the expected nets, and so are the
// transitions that would need them. In PredecessorOfAConstant the predecessor of a goes round to
// c, so only A_c and t_x=c remain. In GuardOfAlternatives x = a passes the first half; for x = c
// the implication is false and its negation true; for x = b the implication holds, so that binding
// goes. The mapping test below takes a case by its index, so add new ones at the end.
const UnfoldCase kUnfoldCases[] = {
    {"SuccessorGoesRound",
     Place("A", "C", All("C")) + Place("B", "C") + Transition("t") + Arc("A", "t", Var("x")) +
         Arc("t", "B", Op("successor", Var("x"))),
     "A_a=1 A_b=1 A_c=1 B_a=0 B_b=0 B_c=0 | t_x=a: A_a*1 -> B_b*1 | t_x=b: A_b*1 -> B_c*1 | t_x=c: A_c*1 -> B_a*1 "},
    {"PredecessorOfAConstant",
     Place("A", "C", Op("predecessor", Const("a"))) + Transition("t") + Arc("A", "t", Var("x")) + Arc("t", "A", Var("x")),
     "A_c=1 | t_x=c: A_c*1 -> A_c*1 "},
    {"NumberOfAndAdd",
     Place("A", "C", "<add>" + S(NumberOf(2, Const("a"))) + S(Const("b")) + "</add>") + Transition("t") +
         Arc("A", "t", NumberOf(2, Var("x"))) + Arc("t", "A", Var("x")),
     // x = b needs two tokens where there is one: whether it can ever fire is not what the
     // unfolding decides.
     "A_a=2 A_b=1 | t_x=a: A_a*2 -> A_a*1 | t_x=b: A_b*2 -> A_b*1 "},
    {"SubtractFromAll",
     Place("A", "C", Op("subtract", All("C"), Const("b"))) + Transition("t") + Arc("A", "t", Var("x")) +
         Arc("t", "A", Var("x")),
     "A_a=1 A_c=1 | t_x=a: A_a*1 -> A_a*1 | t_x=c: A_c*1 -> A_c*1 "},
    {"GuardEqualityOfTwoVariables",
     Place("A", "C", All("C")) + Place("B", "C", All("C")) + Transition("t", Op("equality", Var("x"), Var("y"))) +
         Arc("A", "t", Var("x")) + Arc("B", "t", Var("y")),
     "A_a=1 A_b=1 A_c=1 B_a=1 B_b=1 B_c=1 | t_x=a_y=a: A_a*1 B_a*1 -> | t_x=b_y=b: A_b*1 B_b*1 -> "
     "| t_x=c_y=c: A_c*1 B_c*1 -> "},
    {"GuardOfAlternatives",
     Place("A", "C", All("C")) +
         Transition("t", Op("or", Op("equality", Var("x"), Const("a")),
                            Op("not", Op("imply", Op("inequality", Var("x"), Const("a")),
                                         Op("equality", Var("x"), Const("b")))))) +
         Arc("A", "t", Var("x")),
     "A_a=1 A_b=1 A_c=1 | t_x=a: A_a*1 -> | t_x=c: A_c*1 -> "},
    {"OrderOfARange",
     Place("N", "R", All("R")) +
         Transition("t", Op("and", Op("greaterthan", Var("n"), "<finiteintrangeconstant value=\"1\">"
                                                               "<finiteintrange start=\"1\" end=\"3\"/>"
                                                               "</finiteintrangeconstant>"),
                            Op("lessthanorequal", Var("n"), "<finiteintrangeconstant value=\"2\">"
                                                            "<finiteintrange start=\"1\" end=\"3\"/>"
                                                            "</finiteintrangeconstant>"))) +
         Arc("N", "t", Var("n")),
     "N_1=1 N_2=1 N_3=1 | t_n=2: N_2*1 -> "},
    {"TupleOfAProduct",
     Place("P", "P", "<tuple>" + S(Const("b")) + S(All("R")) + "</tuple>") + Transition("t") +
         Arc("P", "t", "<tuple>" + S(Var("x")) + S(Var("n")) + "</tuple>"),
     "P_b_1=1 P_b_2=1 P_b_3=1 | t_x=b_n=1: P_b_1*1 -> | t_x=b_n=2: P_b_2*1 -> | t_x=b_n=3: P_b_3*1 -> "},
    {"PartitionElementIsItsConstants",
     Place("A", "C", Const("ab")) + Transition("t") + Arc("A", "t", Var("x")),
     "A_a=1 A_b=1 | t_x=a: A_a*1 -> | t_x=b: A_b*1 -> "},
    {"DotWithoutInscription",
     Place("D", "D", "<dotconstant/>") + Place("E", "D") + Transition("t") + Arc("D", "t", "") + Arc("t", "E", ""),
     "D=1 E=0 | t: D*1 -> E*1 "},
    {"TupleOfOneIsItsColour",
     Place("A", "C", "<tuple>" + S(Const("c")) + "</tuple>") + Transition("t") + Arc("A", "t", Var("x")),
     "A_c=1 | t_x=c: A_c*1 -> "},
    {"NeverMarkedLeftOut",
     Place("A", "C", Const("a")) + Place("B", "C") + Transition("t") +
         Transition("u", Op("equality", Var("x"), Const("b"))) + Arc("A", "t", Var("x")) + Arc("t", "B", Var("x")) +
         Arc("B", "u", Op("successor", Var("x"))),
     "A_a=1 B_a=0 | t_x=a: A_a*1 -> B_a*1 "},
};

// The case names become part of the test names, so each must be unique and made of letters, digits
// and underscores only, or GoogleTest rejects the suite.
INSTANTIATE_TEST_SUITE_P(Fragments, ColouredPnml, testing::ValuesIn(kUnfoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts that a binding gives, and named operators, which the declarations add to the usual ones.
const std::string kOperators =
    kDeclarations + Operator("next", "C", "<successor>" + S(Var("p")) + "</successor>") +
    Operator("isA", "C", Op("equality", Var("p"), Const("a"))) +
    Operator("twice", "C", "<add>" + S(Var("p")) + S(Var("p")) + "</add>") +
    Operator("size", "C", Op("multisetcardinality", Use("twice", S(Var("p")))));

// A suite of its own because its bodies use the operators next, isA, twice and size, which the
// usual declarations lack.
class ColouredCounts : public testing::TestWithParam<UnfoldCase> {};

// Same comparison as above, but read with kOperators, so that a use of a named operator has to be
// replaced by its definition before the net can be unfolded.
TEST_P(ColouredCounts, UnfoldsToTheNetItStandsFor) {
  const Result<PnmlImport> net = ReadPnml(Net(GetParam().body, kOperators));
  ASSERT_TRUE(net) << net.Error().Text();
  EXPECT_EQ(Describe(*net), GetParam().unfolded);
}

// A count may depend on the binding: n = 3 gives the arc A_b*3. For the operators of operators,
// size(x) is the cardinality of twice(x), which is 2, and 2 times twice(x) is 4 tokens of c. In
// the partition case a and b belong to ab, which comes before c1, so both guards pass for them; x
// = c would compare c1 with itself and fails. Nothing ever marks the element c1, so Q has the one
// place Q_ab.
const UnfoldCase kCountCases[] = {
    {"CountOfAVariableOfARange",
     Place("N", "R", All("R")) + Place("A", "C") + Transition("t") + Arc("N", "t", Var("n")) +
         Arc("t", "A", "<numberof>" + S(Var("n")) + S(Const("b")) + "</numberof>"),
     "N_1=1 N_2=1 N_3=1 A_b=0 | t_n=1: N_1*1 -> A_b*1 | t_n=2: N_2*1 -> A_b*2 | t_n=3: N_3*1 -> A_b*3 "},
    {"CardinalitiesAndArithmetic",
     Place("A", "C", "<add>" + S("<scalarproduct>" + S(Number(2)) + S(Const("a")) + "</scalarproduct>") +
                         S("<empty>" + Sort("C") + "</empty>") + "</add>") +
         Transition("t") + Arc("A", "t", Var("x")) +
         Arc("t", "A",
             "<numberof>" +
                 S(Op("addition", Op("cardinality", All("C")),
                      Op("multiplication", Op("cardinalityof", NumberOf(2, Var("x")), Var("x")),
                         Op("subtraction", Number(1), Number(5))))) +
                 S(Var("x")) + "</numberof>"),
     // 3 + 2 * max(0, 1 - 5) = 3
     "A_a=2 | t_x=a: A_a*1 -> A_a*3 "},
    {"NamedOperatorsInArcsAndGuards",
     Place("A", "C", All("C")) + Place("B", "C") + Transition("t", Op("not", Use("isA", S(Var("x"))))) +
         Arc("A", "t", Var("x")) + Arc("t", "B", Use("next", S(Var("x")))),
     "A_a=1 A_b=1 A_c=1 B_a=0 B_c=0 | t_x=b: A_b*1 -> B_c*1 | t_x=c: A_c*1 -> B_a*1 "},
    {"NamedOperatorsOfNamedOperatorsAsCounts",
     Place("A", "C", Const("c")) + Transition("t") + Arc("A", "t", Var("x")) +
         Arc("t", "A", "<numberof>" + S(Use("size", S(Var("x")))) + S(Use("twice", S(Var("x")))) + "</numberof>"),
     "A_c=1 | t_x=c: A_c*1 -> A_c*4 "},
    {"PartitionAsASortOfItsElements",
     Place("A", "C", All("C")) + Place("Q", "CP", Const("ab")) +
         Transition("t", Op("ltp", "<partitionelementof refpartition=\"CP\">" + S(Var("x")) + "</partitionelementof>",
                            Const("c1"))) +
         Transition("u", Op("gtp", Const("c1"), "<partitionelementof refpartition=\"CP\">" + S(Var("x")) +
                                                    "</partitionelementof>")) +
         Arc("A", "t", Var("x")) +
         Arc("t", "Q", "<partitionelementof refpartition=\"CP\">" + S(Var("x")) + "</partitionelementof>") +
         Arc("Q", "u", Const("ab")) + Arc("u", "A", Var("x")),
     "A_a=1 A_b=1 A_c=1 Q_ab=1 | t_x=a: A_a*1 -> Q_ab*1 | t_x=b: A_b*1 -> Q_ab*1 "
     "| u_x=a: Q_ab*1 -> A_a*1 | u_x=b: Q_ab*1 -> A_b*1 "},
    {"VariableOnlyInAnOutputArcTakesEveryColour",
     Place("D", "D", "<dotconstant/>") + Place("A", "C") + Transition("t") + Arc("D", "t", "") +
         Arc("t", "A", Var("x")),
     "D=1 A_a=0 A_b=0 A_c=0 | t_x=a: D*1 -> A_a*1 | t_x=b: D*1 -> A_b*1 | t_x=c: D*1 -> A_c*1 "},
};

INSTANTIATE_TEST_SUITE_P(Fragments, ColouredCounts, testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Later questions about a coloured place or transition are answered through these Members, so they
// must name the right parts of the unfolded net even after unfolding has dropped some.
TEST(ColouredPnml, ColouredPlacesAndTransitionsMapToWhatTheyBecame) {
  // Index 11 is NeverMarkedLeftOut: A starts with a, t carries it to B, and u would need the
  // colour c in B, which never arrives.
  const Result<PnmlImport> read = ReadPnml(Net(kUnfoldCases[11].body));
  ASSERT_TRUE(read) << read.Error().Text();
  const PnmlImport& net = *read;
  ASSERT_NE(net.Unfolded, nullptr);
  // Both coloured places are still listed, in file order, though most of their colours are gone.
  ASSERT_EQ(net.Unfolded->Places.size(), 2u);
  EXPECT_EQ(net.Unfolded->Places[1].Id, "B");
  // Members count from 1 in the unfolded net: A_a is place 1 and B_a is place 2.
  EXPECT_EQ(net.Unfolded->Places[1].Members, std::vector<int>{2});
  EXPECT_EQ(net.Unfolded->Transitions[1].Id, "u");
  // A transition with no binding left keeps its entry with no members, so its id can still be
  // found.
  EXPECT_TRUE(net.Unfolded->Transitions[1].Members.empty());
  // Two places of three colours make six; A_a and B_a stay and the other four are removed.
  EXPECT_EQ(net.Unfolded->RemovedPlaces, 4u);
}

// A document that must be refused. The message needs to be only a part of the refusal's text. An
// empty where leaves the line unchecked.
struct RefusalCase {
  const char* name;
  std::string declarations;
  std::string body;
  ResultCode code;
  std::string message;  // a part of the refusal
  std::string where;    // the text on the line the refusal names
};

// Each case brings its own declarations, since the mistake may lie in them and not in the body.
class ColouredPnmlRefusal : public testing::TestWithParam<RefusalCase> {};

int LineOf(const std::string& text, const std::string& part) {
  const size_t at = text.find(part);
  return at == std::string::npos ? -1 : 1 + int(std::count(text.begin(), text.begin() + ptrdiff_t(at), '\n'));
}

// The document is built once and used both for reading and for finding the line, so the expected
// number follows when the declarations grow or shrink.
TEST_P(ColouredPnmlRefusal, RefusesTheFileSayingWhatAndWhere) {
  const std::string text = Net(GetParam().body, GetParam().declarations);
  const Result<PnmlImport> net = ReadPnml(text);
  ASSERT_FALSE(net);
  // One mistake gives one failure: the reader must not add others that merely follow from the
  // first.
  ASSERT_EQ(net.Error().Parts.size(), 1u);
  EXPECT_EQ(net.Code(), GetParam().code);
  EXPECT_NE(net.Error().Message.find(GetParam().message), std::string::npos) << net.Error().Message;
  // The place of the mistake is given as text, not as a number, so the cases survive a change to
  // the shared declarations.
  if (!GetParam().where.empty()) {
    EXPECT_EQ(net.Error().Line, LineOf(text, GetParam().where));
  }
}

// Damaged is for a file that contradicts itself or its declarations, NotSupported for a construct
// the reader does not take, Limit for one that is too large or too deep. The last three cases pass
// one bound to meet the next: 100000 * 100000 colours exceed 4294967296; 2000 * 2000 = 4000000
// colours do not, but exceed 1000000 places, even though A has no tokens; 2000 marked places are
// within that and still more than a net holds.
const RefusalCase kRefusalCases[] = {
    {"UnknownSort", kDeclarations, Place("A", "Nope"), ResultCode::Damaged, "the sort \"Nope\" is not declared",
     "<place id=\"A\">"},
    {"UnknownVariable", kDeclarations, Place("A", "C") + Transition("t") + Arc("A", "t", Var("z")),
     ResultCode::Damaged, "the variable \"z\" is not declared", "A-t"},
    {"UnknownConstant", kDeclarations, Place("A", "C", Const("zz")), ResultCode::Damaged,
     "the constant \"zz\" is not declared", "<place id=\"A\">"},
    {"VariableInAnInitialMarking", kDeclarations, Place("A", "C", Var("x")), ResultCode::Damaged,
     "the initial marking of \"A\" uses a variable", "<place id=\"A\">"},
    {"ArcOfAnotherSort", kDeclarations, Place("A", "C") + Transition("t") + Arc("A", "t", Var("n")),
     ResultCode::Damaged, "is of the sort \"R\" where the sort \"C\" belongs", "A-t"},
    {"GuardThatIsAColour", kDeclarations, Place("A", "C") + Transition("t", Var("x")) + Arc("A", "t", Var("x")),
     ResultCode::Damaged, "<variable> is no truth value", "<transition id=\"t\">"},
    {"GuardComparingTwoSorts", kDeclarations,
     Place("A", "C") + Transition("t", Op("equality", Var("x"), Var("n"))) + Arc("A", "t", Var("x")),
     ResultCode::Damaged, "is of the sort \"R\" where the sort \"C\" belongs", "<transition id=\"t\">"},
    {"OrderOfAProduct", kDeclarations,
     Place("A", "C") +
         Transition("t", Op("lessthan", "<tuple>" + S(Var("x")) + S(Var("n")) + "</tuple>",
                            "<tuple>" + S(Var("y")) + S(Var("n")) + "</tuple>")) +
         Arc("A", "t", Var("x")),
     ResultCode::Damaged, "compares what has no order", "<transition id=\"t\">"},
    {"TruthValueInAnArc", kDeclarations,
     Place("A", "C") + Transition("t") + Arc("A", "t", Op("equality", Var("x"), Var("y"))), ResultCode::Damaged,
     "<equality> is a truth value", "A-t"},
    {"SuccessorOfARange", kDeclarations, Place("N", "R") + Transition("t") + Arc("N", "t", Op("successor", Var("n"))),
     ResultCode::Damaged, "no colour of a cyclic enumeration", "N-t"},
    {"UnsupportedTerm", kDeclarations,
     Place("A", "C") + Transition("t") + Arc("A", "t", Op("listappend", Var("x"))), ResultCode::NotSupported,
     "the term <listappend> is not supported", "A-t"},
    {"UnsupportedDeclaration", kDeclarations + "<arbitrarysort id=\"f\" name=\"f\"/>\n", Place("A", "C"),
     ResultCode::NotSupported, "the declaration <arbitrarysort> is not supported", "<arbitrarysort"},
    {"UnknownPartition", kDeclarations,
     Place("A", "C") + Transition("t") +
         Arc("A", "t", "<partitionelementof refpartition=\"no\">" + S(Var("x")) + "</partitionelementof>"),
     ResultCode::Damaged, "the partition \"no\" is not declared", "A-t"},
    {"PartitionLeavingOutColours",
     kDeclarations + "<partition id=\"half\" name=\"half\">" + Sort("C") +
         "<partitionelement id=\"h\" name=\"h\">" + Const("a") + "</partitionelement></partition>\n",
     Place("A", "C"), ResultCode::Damaged, "the partition \"half\" leaves out colours of its sort",
     "<partition id=\"half\""},
    {"CountThatIsAColourOfNoRange", kDeclarations,
     Place("A", "C") + Transition("t") + Arc("A", "t", "<numberof>" + S(Var("x")) + S(Var("x")) + "</numberof>"),
     ResultCode::Damaged, "<variable> is no count", "A-t"},
    {"CountWhereAMultisetBelongs", kDeclarations,
     Place("A", "C") + Transition("t") + Arc("A", "t", Op("cardinality", Var("x"))), ResultCode::Damaged,
     "<cardinality> is a count, where a colour or multiset belongs", "A-t"},
    {"NamedOperatorOfTheWrongOperands", kOperators,
     Place("A", "C") + Transition("t") + Arc("A", "t", Use("next", S(Var("n")))), ResultCode::Damaged,
     "is of the sort \"R\" where the sort \"C\" belongs", "A-t"},
    {"NamedOperatorWithoutItsOperand", kOperators,
     Place("A", "C") + Transition("t") + Arc("A", "t", Use("next", "")), ResultCode::Damaged,
     "<useroperator> with 0 operands", "A-t"},
    {"NamedOperatorOfItself", kDeclarations + Operator("loop", "C", Use("loop", S(Var("p")))),
     Place("A", "C") + Transition("t") + Arc("A", "t", Use("loop", S(Var("x")))), ResultCode::Limit,
     "nested too deeply", ""},
    {"CapacityOfAPlace", kDeclarations, "<place id=\"A\">" + Structure("type", Sort("C")) + "<capacity/></place>\n",
     ResultCode::NotSupported, "<capacity> in place \"A\" is not supported", "<place id=\"A\">"},
    {"ColouredArcWithoutInscription", kDeclarations, Place("A", "C") + Transition("t") + Arc("A", "t", ""),
     ResultCode::Damaged, "arc \"A-t\" has no inscription", "A-t"},
    {"SortOfTooManyColours",
     "<namedsort id=\"Big\" name=\"Big\"><finiteintrange start=\"1\" end=\"100000\"/></namedsort>\n"
     "<namedsort id=\"Huge\" name=\"Huge\"><productsort>" + Sort("Big") + Sort("Big") + "</productsort></namedsort>\n",
     Place("A", "Huge"), ResultCode::Limit, "more than 4294967296 colours", "<namedsort id=\"Huge\""},
    {"UnfoldingPastItsLimit",
     "<namedsort id=\"Big\" name=\"Big\"><finiteintrange start=\"1\" end=\"2000\"/></namedsort>\n"
     "<namedsort id=\"Huge\" name=\"Huge\"><productsort>" + Sort("Big") + Sort("Big") + "</productsort></namedsort>\n",
     Place("A", "Huge"), ResultCode::Limit, "the unfolding has more than 1000000 places (at place \"A\")", ""},
    {"UnfoldedNetPastTheNetsSize",
     "<namedsort id=\"Big\" name=\"Big\"><finiteintrange start=\"1\" end=\"2000\"/></namedsort>\n",
     Place("A", "Big", All("Big")), ResultCode::Limit, "the unfolded net: the net has 2000 places", ""},
};

// Listed under the prefix "BadInput/", one test for each case, so a failure names the mistake that
// was not caught.
INSTANTIATE_TEST_SUITE_P(BadInput, ColouredPnmlRefusal, testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each operator doubles its operand and hands it on: the terms would grow as 2^depth.
TEST(ColouredPnml, RefusesNamedOperatorsThatCopyPastTheLimit) {
  // grow0 hands its operand on and each later one calls the one before with p + p, so grow24
  // stands for 2^24 = 16777216 copies of x. The limit is already passed at 2^20 = 1048576.
  std::string operators = Operator("grow0", "C", Var("p"));
  for (int k = 1; k <= 24; ++k)
    operators += Operator("grow" + std::to_string(k), "C",
                          Use("grow" + std::to_string(k - 1), S("<add>" + S(Var("p")) + S(Var("p")) + "</add>")));
  // A single use on one arc is enough: the size comes from replacing the operators, not from the
  // net, which has one place and one transition.
  const Result<PnmlImport> net =
      ReadPnml(Net(Place("A", "C") + Transition("t") + Arc("A", "t", Use("grow24", S(Var("x")))),
                   kDeclarations + operators));
  ASSERT_FALSE(net);
  // Operators nested too deeply are refused with the same code, so the message below is what shows
  // that the copying was stopped and not the depth.
  EXPECT_EQ(net.Code(), ResultCode::Limit);
  EXPECT_NE(net.Error().Message.find("copy more than 1000000 terms"), std::string::npos) << net.Error().Message;
}

// The search has to be bounded by the colours it tries, because a small file can ask for a very
// large number of bindings.
TEST(ColouredPnml, RefusesASearchOfBindingsPastItsLimit) {
  // Three variables that only an output arc uses: every triple is a binding.
  const std::string text = Net(Place("A", "C") + Transition("t") +
                               Arc("t", "A", "<add>" + S(Var("x")) + S(Var("y")) + S(Const("a")) + "</add>"));
  // x and y have three colours each, nine pairs in all, so a limit of 5 is passed with a net this
  // small. The other limits keep their defaults.
  zandorim::UnfoldingLimits limits;
  limits.Tries = 5;
  // Called directly because ReadPnml, as used in these tests, is given no limits. The outer
  // optional says whether the text is a coloured net at all, the Result inside whether it could be
  // read.
  const std::optional<Result<PnmlImport>> net = zandorim::ImportColouredPnml(text, limits);
  ASSERT_TRUE(net.has_value());
  ASSERT_FALSE(*net);
  EXPECT_EQ(net->Error().Message, "transition \"t\": more than 5 colours tried for its bindings");
}

// The word "symmetricnet" stands in the document as the id of a place, while the net's type is
// ptnet. Finding the word somewhere in the text must not be enough to take the file for a coloured
// one.
TEST(ColouredPnml, LeavesAPlaceTransitionNetToItsOwnReader) {
  const std::string text =
      "<pnml><net id=\"n\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\"><page id=\"g\">"
      "<place id=\"symmetricnet\"/></page></net></pnml>";
  // No value means "not a coloured net", which is different from a refusal: ReadPnml can then go
  // on to read the text as a place/transition net.
  EXPECT_FALSE(zandorim::ImportColouredPnml(text).has_value());
  const Result<PnmlImport> net = ReadPnml(text);
  ASSERT_TRUE(net) << net.Error().Text();
  EXPECT_EQ(net->Unfolded, nullptr);
}

}  // namespace

}  // namespace zandorim
