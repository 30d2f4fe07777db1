/*
 * Checks what ReadPnml makes of PNML text: the nets it takes in, the ones it refuses and the
 * documents that are not sound XML or not PNML. A success gives a PnmlImport with the net, the
 * ids, names, positions and angles of its nodes, and warnings; a failure gives a code, a message
 * and a list of parts, which AllErrors joins for searching. Many expected messages name a line, so
 * the line breaks in the test documents are part of the tests. Three suites run over tables of
 * cases and take their test names from them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "NodeNames.h"
#include "PnmlReader.h"
#include "TestFiles.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A PNML document around the given net contents.
std::string Pnml(const std::string& contents,
                 const std::string& type = "http://www.pnml.org/version-2009/grammar/ptnet") {
  return "<?xml version=\"1.0\"?>\n<pnml xmlns=\"http://www.pnml.org/version-2009/grammar/pnml\">\n<net id=\"n\" "
         "type=\"" +
         type + "\">\n" + contents + "</net>\n</pnml>\n";
}

// Each fault of a refusal on a line of its own; nothing for a document that was read.
std::string AllErrors(const Result<PnmlImport>& import) {
  std::string all;
  if (!import)
    for (const Failure& e : import.Error().Parts) all += e.Text() + "\n";
  return all;
}

TEST(PnmlReader, NumbersPlacesAndTransitionsInDocumentOrderAcrossPages) {
  const Result<PnmlImport> imported = ReadPnml(Pnml(R"(
<page id="g1">
  <place id="start"><name><text>Start</text></name><initialMarking><text> 2 </text></initialMarking></place>
  <transition id="go"><name><text>Go</text></name></transition>
  <page id="g2">
    <place id="done"/>
    <transition id="back"/>
  </page>
  <arc id="a1" source="start" target="go"><inscription><text>2</text></inscription></arc>
  <arc id="a2" source="go" target="done"/>
  <arc id="a3" source="done" target="back"/>
  <arc id="a4" source="back" target="start"><inscription><text>3</text></inscription></arc>
  <arc id="a5" source="back" target="done"/>
</page>)"));
  // Stops with the reader's own message, since the import may only be dereferenced when there is
  // one.
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& import = *imported;
  // Both nets are compared in their written form. The places start and done become p1 and p2, the
  // transitions go and back become t1 and t2, though done and back lie on an inner page. A weight
  // turns into repeated names, so the arc of weight 3 gives "p1 p1 p1", and the blanks around the
  // marking " 2 " do not matter.
  EXPECT_EQ(FormatNetText(*import.Net), FormatNetText(*ParseNetText("NET 2 2 2 0 p1 p1 | p2 | p2 | p1 p1 p1 p2 |").ValueOr(nullptr)));
  ASSERT_EQ(import.Places.size(), 2u);
  EXPECT_EQ(import.Places[0].Id, "start");
  EXPECT_EQ(import.Places[0].Name, "Start");
  EXPECT_EQ(import.Places[1].Id, "done");
  // A place without a name gets an empty one; its id does not stand in for it.
  EXPECT_EQ(import.Places[1].Name, "");
  EXPECT_EQ(import.Transitions[1].Id, "back");
  EXPECT_TRUE(import.Warnings.empty());
}

TEST(PnmlReader, ReadsTheVariantsOtherEditorsWrite) {
  // Reference nodes, labels as <value> with a type prefix, capacity 0 meaning none, a
  // namespace prefix, arcs of type "normal", and tool-specific content of other tools, which
  // is never taken for part of the net even where it looks like it.
  const Result<PnmlImport> imported = ReadPnml(R"(<?xml version="1.0"?>
<pnml:pnml xmlns:pnml="http://www.pnml.org/version-2009/grammar/pnml">
<pnml:net id="n" type="P/T net">
  <place id="p"><initialMarking><value>Default,3</value></initialMarking><capacity><value>0</value></capacity>
    <graphics><position x="10.5" y="20"/></graphics></place>
  <transition id="t"><graphics><position x="60" y="20"/></graphics></transition>
  <referencePlace id="rp" ref="p"/>
  <referencePlace id="rrp" ref="rp"/>
  <arc id="a" source="rrp" target="t"><inscription><value>Default,2</value></inscription><type value="normal"/></arc>
  <toolspecific tool="other" version="1"><place id="ghost"/><arc id="x" source="p" target="t"/></toolspecific>
</pnml:net></pnml:pnml>)");
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& import = *imported;
  // Neither the two reference places nor the place inside the other tool's element is counted.
  EXPECT_EQ(import.Net->PlaceCount, 1);
  EXPECT_EQ(import.Net->Places[0].Value, 3);
  // The arc starts at rrp, which leads over rp to p, so it counts as an arc from p1. "Default,2"
  // gives the weight 2, and the arc inside the other tool's element would have added a third p1.
  // Inputs counts transitions from 1.
  EXPECT_EQ(NodeNames(import.Net->Inputs[1]), (NameList{"p1", "p1"}));
  // Asserted first, because the next line dereferences the position of the place.
  ASSERT_TRUE(import.HasPositions());
  EXPECT_DOUBLE_EQ(import.Places[0].Position->X, 10.5);
}

TEST(PnmlReader, ReadsItsOwnMarksForOmegaAndAngles) {
  const Result<PnmlImport> imported = ReadPnml(Pnml(R"(
<place id="p"><toolspecific tool="Zandorim" version="1.0"><omega/></toolspecific></place>
<transition id="t"><toolspecific tool="Zandorim" version="1.0"><angle>135</angle></toolspecific></transition>
<transition id="u"><toolspecific tool="Zandorim" version="1.0"><angle>30</angle></toolspecific></transition>
<arc id="a" source="p" target="t"/><arc id="b" source="p" target="u"/>)"));
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& import = *imported;
  // The mark alone makes the marking ω; the place has no initialMarking. Marking counts places
  // from 1, while the import's own lists count from 0.
  EXPECT_EQ(import.Net->Marking[1], Omega);
  EXPECT_EQ(import.Transitions[0].Angle, 135);
  EXPECT_EQ(import.Transitions[1].Angle, 0);  // not an angle the editor draws
}

TEST(PnmlReader, NotesAStructureOfNestedUnitsOnlyWhereTheNetCarriesOne) {
  // The size matches the smallest net used below, one place without transitions or arcs.
  const std::string units = R"(<toolspecific tool="nupn" version="1.1"><size places="1" transitions="0" arcs="0"/>
<structure units="1" root="u0" safe="true"><unit id="u0"><places>p</places><subunits/></unit></structure>
</toolspecific>)";
  const std::string place = "<place id=\"p\"/>\n";
  EXPECT_TRUE(ReadPnml(Pnml(place + units))->NestedUnits);
  // The element is found inside a page as well as directly under the net.
  EXPECT_TRUE(ReadPnml(Pnml("<page id=\"g\">" + place + units + "</page>"))->NestedUnits);
  EXPECT_FALSE(ReadPnml(Pnml(place))->NestedUnits);
  // Another tool's element, or one without units, is no such structure.
  EXPECT_FALSE(ReadPnml(Pnml(place + R"(<toolspecific tool="other"><structure/></toolspecific>)"))->NestedUnits);
  // Here the tool is the right one, but it gives only a size and no structure.
  EXPECT_FALSE(ReadPnml(Pnml(place + R"(<toolspecific tool="nupn"><size places="1"/></toolspecific>)"))->NestedUnits);
}

// NESTED_UNITS by the NUPN definition: a structure declared for a safe net whose units form
// one tree from the root and share out the net's places, each to exactly one unit. The net:
// places a, b, c and one transition.
struct UnitsCase {
  // Becomes the name of the test, so it may hold only letters and digits and must differ from the
  // others.
  const char* name;
  const char* structure;  // the <toolspecific tool="nupn"> element's contents
  bool nested;
};

// The first two cases are proper, and each of the others breaks a rule. In UnitWithTwoParents v is
// listed under both r and u, in DetachedUnit no unit lists u, and in SizeOfAnotherNet the size
// says 4 places where the net has 3. Proper states 0 arcs although the net has one and still
// counts as nested, so the number of arcs is not held against a structure.
const UnitsCase kUnitsCases[] = {
    {"Proper", R"(<size places="3" transitions="1" arcs="0"/><structure units="3" root="r" safe="true">
<unit id="r"><places/><subunits>u v</subunits></unit><unit id="u"><places>a b</places><subunits/></unit>
<unit id="v"><places>c</places></unit></structure>)", true},
    {"WithoutSize", R"(<structure units="1" root="r" safe="true"><unit id="r"><places>a b c</places></unit></structure>)",
     true},
    {"DeclaredUnsafe", R"(<structure units="1" root="r" safe="false"><unit id="r"><places>a b c</places></unit></structure>)",
     false},
    {"SafeNotSaid", R"(<structure units="1" root="r"><unit id="r"><places>a b c</places></unit></structure>)", false},
    {"NoStructure", R"(<size places="3" transitions="1" arcs="0"/>)", false},
    {"SizeOfAnotherNet", R"(<size places="4" transitions="1" arcs="0"/><structure units="1" root="r" safe="true">
<unit id="r"><places>a b c</places></unit></structure>)", false},
    {"UnitCountWrong", R"(<structure units="2" root="r" safe="true"><unit id="r"><places>a b c</places></unit></structure>)",
     false},
    {"RootNoUnit", R"(<structure units="1" root="x" safe="true"><unit id="r"><places>a b c</places></unit></structure>)",
     false},
    {"PlaceLeftOut", R"(<structure units="1" root="r" safe="true"><unit id="r"><places>a b</places></unit></structure>)",
     false},
    {"PlaceInTwoUnits", R"(<structure units="2" root="r" safe="true"><unit id="r"><places>a b c</places>
<subunits>u</subunits></unit><unit id="u"><places>c</places></unit></structure>)", false},
    {"PlaceOfNoNet", R"(<structure units="1" root="r" safe="true"><unit id="r"><places>a b c d</places></unit></structure>)",
     false},
    {"UnitWithTwoParents", R"(<structure units="3" root="r" safe="true"><unit id="r"><places>a</places>
<subunits>u v</subunits></unit><unit id="u"><places>b</places><subunits>v</subunits></unit>
<unit id="v"><places>c</places></unit></structure>)", false},
    {"DetachedUnit", R"(<structure units="2" root="r" safe="true"><unit id="r"><places>a b</places></unit>
<unit id="u"><places>c</places></unit></structure>)", false},
    {"CycleBackToTheRoot", R"(<structure units="2" root="r" safe="true"><unit id="r"><places>a b</places>
<subunits>u</subunits></unit><unit id="u"><places>c</places><subunits>r</subunits></unit></structure>)", false},
    {"SubunitOfNoUnit", R"(<structure units="1" root="r" safe="true"><unit id="r"><places>a b c</places>
<subunits>z</subunits></unit></structure>)", false},
};

class NestedUnitsTest : public testing::TestWithParam<UnitsCase> {};

TEST_P(NestedUnitsTest, TheNetIsNestedUnitsExactlyWhenItsStructureIsProperAndSafe) {
  // The net is the same for each case, with three places, one transition and one arc; only the
  // contents of the nupn element change.
  const std::string net = std::string(R"(<place id="a"/><place id="b"/><place id="c"/><transition id="t"/>
<arc id="x" source="a" target="t"/><toolspecific tool="nupn" version="1.1">)") +
                          GetParam().structure + "</toolspecific>";
  const Result<PnmlImport> imported = ReadPnml(Pnml(net));
  // Even an improper structure does not stop the import. The net is read and only the NestedUnits
  // flag stays false.
  ASSERT_TRUE(imported) << imported.Error().Message;
  EXPECT_EQ(imported->NestedUnits, GetParam().nested);
}

// The last argument replaces the running numbers of the tests with the names of the cases, so a
// failure shows which structure it was.
INSTANTIATE_TEST_SUITE_P(Structures, NestedUnitsTest, testing::ValuesIn(kUnitsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PnmlReader, WarnsOfTransitionsWithoutInputPlaces) {
  // The transition has only an outgoing arc, so its list of input places is empty. That is no
  // reason to refuse the net.
  const Result<PnmlImport> imported = ReadPnml(Pnml(R"(<place id="p"/><transition id="source"/>
<arc id="a" source="source" target="p"/>)"));
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& import = *imported;
  // ElementsAre asks for exactly one warning. It names the transition by its number and by its id
  // in the document, so that the user can find it in either.
  EXPECT_THAT(import.Warnings, ElementsAre(HasSubstr("t1 (\"source\")")));
}

TEST(PnmlReader, ImportsTheFirstOfSeveralNetsAndSaysSo) {
  const Result<PnmlImport> imported = ReadPnml(R"(<pnml><net id="one"><place id="a"/></net>
<net id="two"><place id="b"/><place id="c"/></net></pnml>)");
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& import = *imported;
  // The first net has one place and the second has two, so the count tells which of them was
  // taken.
  EXPECT_EQ(import.Net->PlaceCount, 1);
  EXPECT_THAT(import.Warnings, ElementsAre(HasSubstr("line 2: the file holds 2 nets; only the first, \"one\"")));
}

struct RefusalCase {
  const char* name;
  std::string contents;
  // The type attribute of the net; it decides whether the document is read as a coloured net.
  const char* type;
  const char* message;  // part of the error, line number included
};

// googletest finds this by the type of its argument, so it has to stay in the namespace of
// RefusalCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class PnmlRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(PnmlRefusal, RefusesWhatANetFileCannotHold) {
  const RefusalCase& c = GetParam();
  // Each case gets the same sound place and transition first, so its arcs can use p and t, and an
  // id p or t in the contents is a duplicate.
  const Result<PnmlImport> import = ReadPnml(Pnml("<place id=\"p\"/>\n<transition id=\"t\"/>\n" + c.contents, c.type));
  EXPECT_FALSE(import);
  // Only one of the faults needs to hold the message; a case may bring up further ones.
  EXPECT_THAT(AllErrors(import), HasSubstr(c.message));
}

const char* const PtNet = "http://www.pnml.org/version-2009/grammar/ptnet";

INSTANTIATE_TEST_SUITE_P(
    Nets, PnmlRefusal,
    testing::Values(
        RefusalCase{"InhibitorArc", "<arc id=\"a\" source=\"p\" target=\"t\"><type value=\"inhibitor\"/></arc>", PtNet,
                    "line 6: arc \"a\" is an inhibitor arc"},
        RefusalCase{"ResetArc", "<arc id=\"a\" source=\"p\" target=\"t\"><type><text>reset</text></type></arc>", PtNet,
                    "line 6: arc \"a\" is a reset arc"},
        RefusalCase{"InhibitorArcAttribute", "<arc id=\"a\" source=\"p\" target=\"t\" type=\"inhibitor\"/>", PtNet,
                    "line 6: arc \"a\" is an inhibitor arc"},
        RefusalCase{"ResetArcAttribute", "<arc id=\"a\" source=\"p\" target=\"t\" type=\"reset\"/>", PtNet,
                    "line 6: arc \"a\" is a reset arc"},
        RefusalCase{"TransportArcAttribute", "<arc id=\"a\" source=\"p\" target=\"t\" type=\"transport\"/>", PtNet,
                    "line 6: arc \"a\" is a transport arc"},
        RefusalCase{"InhibitorArcType",
                    "<arc id=\"a\" source=\"p\" target=\"t\">\n<arctype><text>inhibitor</text></arctype></arc>", PtNet,
                    "line 7: arc \"a\" is an inhibitor arc"},
        RefusalCase{"ResetArcType", "<arc id=\"a\" source=\"p\" target=\"t\"><arctype><text>reset</text></arctype></arc>",
                    PtNet, "line 6: arc \"a\" is a reset arc"},
        RefusalCase{"GuardAttribute", "<transition id=\"u\" guard=\"x &gt; 2\"/>", PtNet,
                    "line 6: transition \"u\" has a guard"},
        RefusalCase{"DataNetVariables", "<variables><variable><name><text>x</text></name></variable></variables>",
                    PtNet, "line 6: the net declares variables (a data Petri net)"},
        RefusalCase{"MarkingOfSeveralColours",
                    "<place id=\"q\"><initialMarking><value>Default,2,Red,1</value></initialMarking></place>", PtNet,
                    "line 6: place \"q\" holds tokens of the colours Default, Red; a NET file holds place/transition"},
        RefusalCase{"WeightOfSeveralColours",
                    "<arc id=\"a\" source=\"p\" target=\"t\"><inscription><value>Default,1,Red,2</value></inscription>"
                    "</arc>",
                    PtNet, "line 6: arc \"a\" carries tokens of the colours Default, Red"},
        RefusalCase{"Capacity", "<place id=\"q\"><capacity><text>3</text></capacity></place>", PtNet,
                    "line 6: place \"q\" has a capacity"},
        // A coloured net is read as one (ColouredPnmlReaderTest.cpp): its places need sorts.
        RefusalCase{"ColouredNetType", "", "http://www.pnml.org/version-2009/grammar/symmetricnet",
                    "line 4: place \"p\" has no sort"},
        RefusalCase{"ColouredArc", "<arc id=\"a\" source=\"p\" target=\"t\"><hlinscription/></arc>", PtNet,
                    "arc \"a\" is coloured"},
        RefusalCase{"ColourDeclarations", "<declaration/>", PtNet, "declares colour sorts"},
        RefusalCase{"TooManyTokens", "<place id=\"q\"><initialMarking><text>32768</text></initialMarking></place>",
                    PtNet, "place \"q\" starts with 32768 tokens; a NET file holds at most 32767"},
        RefusalCase{"NegativeMarking", "<place id=\"q\"><initialMarking><text>-1</text></initialMarking></place>",
                    PtNet, "the initial marking \"-1\" is not a token count"},
        RefusalCase{"MarkingWithAThousandsSeparator",
                    "<place id=\"q\"><initialMarking><text>1,000</text></initialMarking></place>", PtNet,
                    "line 6: place \"q\": the initial marking \"1,000\" is not a token count"},
        RefusalCase{"MarkingWithADecimalComma",
                    "<place id=\"q\"><initialMarking><text>2,5</text></initialMarking></place>", PtNet,
                    "line 6: place \"q\": the initial marking \"2,5\" is not a token count"},
        RefusalCase{"MarkingInWords", "<place id=\"q\"><initialMarking><text>3 tokens</text></initialMarking></place>",
                    PtNet, "the initial marking \"3 tokens\" is not a token count"},
        RefusalCase{"WeightWithADecimalComma",
                    "<arc id=\"a\" source=\"p\" target=\"t\"><inscription><text>1,5</text></inscription></arc>",
                    PtNet, "line 6: arc \"a\": the weight \"1,5\" is not a number from 1 to 32767"},
        RefusalCase{"ControlCharactersInAnIdAreEscaped", "<place id=\"e&#27;[2J\"/><transition id=\"e&#27;[2J\"/>",
                    PtNet, "line 6: the id \"e\\x1b[2J\" is used twice"},
        RefusalCase{"WeightZero",
                    "<arc id=\"a\" source=\"p\" target=\"t\"><inscription><text>0</text></inscription></arc>", PtNet,
                    "arc \"a\": the weight \"0\" is not a number from 1 to 32767"},
        RefusalCase{"UnknownEnd", "<arc id=\"a\" source=\"p\" target=\"nowhere\"/>", PtNet,
                    "line 6: arc \"a\" joins \"nowhere\", which is no place or transition"},
        RefusalCase{"TwoPlaces", "<place id=\"q\"/>\n<arc id=\"a\" source=\"p\" target=\"q\"/>", PtNet,
                    "line 7: arc \"a\" joins two places"},
        RefusalCase{"DuplicateId", "<transition id=\"p\"/>", PtNet, "line 6: the id \"p\" is used twice"},
        RefusalCase{"ReferenceCycle",
                    "<referencePlace id=\"r\" ref=\"s\"/><referencePlace id=\"s\" ref=\"r\"/>\n"
                    "<arc id=\"a\" source=\"r\" target=\"t\"/>",
                    PtNet, "arc \"a\" joins \"r\", which is no place or transition"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PnmlReader, RefusesMoreThanAThousandPlaces) {
  std::string places;
  // The loop includes MaxNetNodes itself and so writes 1001 places, p0 to p1000, one more than the
  // limit.
  for (int i = 0; i <= MaxNetNodes; ++i) places += "<place id=\"p" + std::to_string(i) + "\"/>";
  const Result<PnmlImport> import = ReadPnml(Pnml(places));
  ASSERT_FALSE(import);
  // Sound PNML, refused for what a NET file cannot hold.
  EXPECT_EQ(import.Code(), ResultCode::NotSupported);
  EXPECT_EQ(import.Error().Message, "the net has 1001 places; a NET file holds at most 1000");
  // A single fault, so the message of the whole refusal and the text of its part are the same.
  ASSERT_EQ(import.Error().Parts.size(), 1u);
  EXPECT_EQ(import.Error().Parts[0].Text(), "the net has 1001 places; a NET file holds at most 1000");
  // The part says which kind of fault it is, a limit, while the code of the whole import says that
  // the document is sound but cannot be held.
  EXPECT_EQ(import.Error().Parts[0].Code, ResultCode::Limit);
}

TEST(PnmlReader, RefusesWeightsThatAddUpToMoreNamesThanItHolds) {
  std::string arcs;
  // Each weight is the largest one allowed, so no arc is at fault alone. Only the sum is too
  // large: 31 * 32767 = 1015777 names in the input list of t.
  for (int i = 0; i < 31; ++i)
    arcs += "<arc id=\"a" + std::to_string(i) +
            "\" source=\"p\" target=\"t\"><inscription><text>32767</text></inscription></arc>";
  const Result<PnmlImport> import = ReadPnml(Pnml("<place id=\"p\"/><transition id=\"t\"/>" + arcs));
  EXPECT_FALSE(import);
  EXPECT_THAT(AllErrors(import), HasSubstr("the arc weights add up to 1015777"));
}

// Holds a whole document, not contents for Pnml, so the lines in the messages count from the start
// of the text itself.
struct DamageCase {
  const char* name;
  std::string text;
  const char* message;
};

// Prints a failing case by its name and not by its bytes, which would be of no use for a broken
// document.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedXml : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedXml, GivesAClearErrorWithItsLine) {
  const Result<PnmlImport> import = ReadPnml(GetParam().text);
  ASSERT_FALSE(import);
  // Broken XML and documents that are no PNML share this code, which sets them apart from sound
  // PNML that a net cannot hold.
  EXPECT_EQ(import.Code(), ResultCode::Damaged);
  // Reading ends at damage, so there is one fault and no list. The checks below index it and
  // compare it with the message of the whole refusal.
  ASSERT_EQ(import.Error().Parts.size(), 1u);
  EXPECT_THAT(import.Error().Parts[0].Text(), HasSubstr(GetParam().message));
  EXPECT_EQ(import.Error().Message, import.Error().Parts[0].Text());
  EXPECT_EQ(import.Error().Parts[0].Code, ResultCode::Damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedXml,
    testing::Values(DamageCase{"Empty", "", "line 1: not well-formed XML (No document element found)"},
                    DamageCase{"Truncated", "<pnml>\n<net id=\"n\">\n<place id=\"p\">\n<name><te",
                               "line 4: not well-formed XML"},
                    DamageCase{"MismatchedTags", "<pnml>\n<net id=\"n\">\n</place>\n</pnml>",
                               "line 3: not well-formed XML (Start-end tags mismatch)"},
                    DamageCase{"BadAttribute", "<pnml>\n\n<net id=n></net></pnml>", "line 3: not well-formed XML"},
                    DamageCase{"Binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                               "line 3: not well-formed XML (No document element found)"},
                    DamageCase{"ForeignXml", "<?xml version=\"1.0\"?>\n<svg><g/></svg>",
                               "line 2: not a PNML file: the document is <svg>"},
                    DamageCase{"NoNet", "<pnml>\n</pnml>", "line 1: the PNML file holds no <net>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PnmlReader, NeverLoadsAnExternalEntity) {
  TempDir dir;
  // The file really exists and can be read, so its text would show up in the name of the place if
  // the reader followed the reference.
  const std::string secret = dir.Write("secret.txt", "top-secret-42");
  // Two entities point to the same file, one by a file URL and one by its bare path, so that both
  // ways of naming it are tried.
  const std::string hostile = "<?xml version=\"1.0\"?>\n<!DOCTYPE pnml [\n<!ENTITY leak SYSTEM \"file://" + secret +
                              "\">\n<!ENTITY inner SYSTEM \"" + secret + "\">\n]>\n" +
                              "<pnml><net id=\"n\"><place id=\"p\"><name><text>&leak;&inner;</text></name></place>"
                              "</net></pnml>";
  const Result<PnmlImport> imported = ReadPnml(hostile);
  // The document is read and not refused: a declared entity alone does no harm to the net.
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& import = *imported;
  // The reference stays as it was written: nothing from the file came in.
  EXPECT_EQ(import.Places[0].Name, "&leak;&inner;");
}

TEST(PnmlReader, DoesNotExpandEntitiesThatMultiply) {
  // The first entity is ten characters long and each later one stands for ten of the one before,
  // so a9 would grow to 10 to the power of 10 characters if it were expanded.
  std::string doctype = "<!DOCTYPE pnml [<!ENTITY a0 \"xxxxxxxxxx\">";
  for (int i = 1; i < 10; ++i)
    doctype += "<!ENTITY a" + std::to_string(i) + " \"" + std::string(10, '&') + "\">";  // filled below
  // Fills the placeholders from the first loop. find gives the earliest one left, and a filled
  // body has no ten ampersands in a row, so the pass for i always meets the entity a with that
  // number. The pass for 1 puts ten times "&a0;" into a1.
  for (int i = 1; i < 10; ++i) {
    std::string body;
    for (int k = 0; k < 10; ++k) body += "&a" + std::to_string(i - 1) + ";";
    const std::string placeholder = "\"" + std::string(10, '&') + "\"";
    doctype.replace(doctype.find(placeholder), placeholder.size(), "\"" + body + "\"");
  }
  doctype += "]>";
  const Result<PnmlImport> import =
      ReadPnml(doctype + "<pnml><net id=\"n\"><place id=\"p\"><name><text>&a9;</text></name></place></net></pnml>");
  ASSERT_TRUE(import) << import.Error().Message;
  // The name keeps the five characters of the reference as they stand.
  EXPECT_EQ(import->Places[0].Name, "&a9;");
}

TEST(PnmlReader, ReadsPagesNestedDeeplyWithoutRunningOutOfStack) {
  // A reader that called itself for each page would need 200000 nested calls here, so the walk
  // over the pages has to keep its own list of open ones or do without.
  constexpr int depth = 200000;
  std::string pages;
  for (int i = 0; i < depth; ++i) pages += "<page id=\"g" + std::to_string(i) + "\">";
  pages += "<place id=\"deep\"/>";
  for (int i = 0; i < depth; ++i) pages += "</page>";
  // The second place stands after all the closing tags, directly under the net. It is only found
  // if the reader comes all the way back up from the innermost page.
  const Result<PnmlImport> imported = ReadPnml(Pnml(pages + "<place id=\"after\"/>"));
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& import = *imported;
  ASSERT_EQ(import.Places.size(), 2u);
  // The place in the deepest page comes first in the document and so gets the first number.
  EXPECT_EQ(import.Places[0].Id, "deep");
  EXPECT_EQ(import.Places[1].Id, "after");
}

TEST(PnmlReader, AnUnreadableFileIsAnError) {
  TempDir dir;
  // The name lies in a fresh temporary folder in which nothing has been written, so the file
  // cannot exist.
  const Result<PnmlImport> import = ReadPnmlFile(dir.File("missing.pnml"));
  ASSERT_FALSE(import);
  // A file that cannot be opened has the same code as one with broken contents; the text tells
  // them apart.
  EXPECT_EQ(import.Code(), ResultCode::Damaged);
  EXPECT_THAT(AllErrors(import), HasSubstr("cannot read"));
  // The refusal of a file names it first.
  EXPECT_EQ(import.Error().Message, dir.File("missing.pnml") + ": " + import.Error().Parts[0].Text());
}

}  // namespace

}  // namespace zandorim
