// Nets in the attribute form of timed-arc editors: components joined by shared places and
// transitions, markings, weights and positions as attributes; the untimed ones read, the
// timed ones refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "PnmlReader.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

using testing::HasSubstr;

std::string Document(const std::string& contents) {
  return "<?xml version=\"1.0\"?>\n<pnml xmlns=\"http://www.informatik.hu-berlin.de/top/pnml/ptNetb\">\n" + contents +
         "</pnml>\n";
}

// Two components: the first moves two tokens of P0 into the shared place SP, the second
// one token of SP into P1. Both name their transition T0, each its own.
const std::string kTwoComponents = Document(R"net(<shared-place initialMarking="1" invariant="&lt; inf" name="SP"/>
<net active="true" id="A" type="P/T net">
  <place id="P0" name="P0" initialMarking="2" invariant="&lt; inf" positionX="100.0" positionY="50.0"/>
  <place id="SP" name="SP" initialMarking="1" invariant="&lt; inf" positionX="300.0" positionY="50.0"/>
  <transition id="T0" name="T0" urgent="false" positionX="200.0" positionY="50.0"/>
  <arc id="P0 to T0" inscription="[0,inf)" source="P0" target="T0" type="timed" weight="2"/>
  <arc id="T0 to SP" inscription="1" source="T0" target="SP" type="normal" weight="1"/>
</net>
<net active="true" id="B" type="P/T net">
  <place id="SP" name="SP" initialMarking="1" invariant="&lt; inf" positionX="90.0" positionY="150.0"/>
  <place id="P1" name="P1" initialMarking="0" invariant="&lt; inf" positionX="300.0" positionY="150.0"/>
  <transition id="T0" name="T0" urgent="false" positionX="200.0" positionY="150.0"/>
  <arc id="SP to T0" inscription="[0,inf)" source="SP" target="T0" type="timed" weight="1"/>
  <arc id="T0 to P1" inscription="1" source="T0" target="P1" type="normal" weight="1"/>
</net>
<k-bound bound="3"/>
)net");

// The shared place appears three times, each time with one token, and must become a single place
// with one token, not three. T0 is not declared shared, so the two transitions of that name stay
// apart.
TEST(ComponentForm, ReadsComponentsJoinedByTheirSharedPlaces) {
  const Result<PnmlImport> imported = ReadPnml(kTwoComponents);
  ASSERT_TRUE(imported) << imported.Error().Message;
  // In the NET text come the numbers of places and transitions, the tokens of each place, then the
  // inputs and outputs of each transition, each list closed by a bar. The weight 2 is written by
  // naming p2 twice. Both nets go through FormatNetText, so spacing cannot make them differ.
  const PnmlImport& import = *imported;
  // p1 the shared place, then each component's own: p2 = A's P0, p3 = B's P1.
  EXPECT_EQ(FormatNetText(*import.Net), FormatNetText(*ParseNetText("NET 3 2 1 2 0 p2 p2 | p1 | p1 | p3 |").ValueOr(nullptr)));
  ASSERT_EQ(import.Places.size(), 3u);
  EXPECT_EQ(import.Places[0].Name, "SP");
  ASSERT_TRUE(import.Places[0].Position);  // the first component's position of the shared place
  // The second component has the same place at 90.
  EXPECT_EQ(import.Places[0].Position->X, 300.0);
  ASSERT_TRUE(import.Places[1].Position);
  EXPECT_EQ(import.Places[1].Position->Y, 50.0);
  EXPECT_TRUE(import.HasPositions());
}

// In this form the direction is in the element's name and there is no weight attribute. An output
// arc carries its weight as the inscription, here 3, while an input arc's inscription is a time
// interval and its weight is one.
TEST(ComponentForm, ReadsTheOlderArcElementsAndSharedTransitions) {
  const Result<PnmlImport> imported = ReadPnml(Document(R"net(<shared-transition name="go" urgent="false"/>
<net id="A" type="P/T net">
  <place id="a" name="a" initialMarking="4" positionX="0" positionY="0"/>
  <transition id="g" name="go" positionX="50" positionY="0"/>
  <inputArc inscription="[0,inf)" source="a" target="g"/>
</net>
<net id="B" type="P/T net">
  <place id="b" name="b" initialMarking="0" positionX="0" positionY="100"/>
  <transition id="g" name="go" positionX="50" positionY="100"/>
  <outputArc inscription="3" source="g" target="b"/>
</net>
)net"));
  ASSERT_TRUE(imported) << imported.Error().Message;
  // Both transitions are named go, as the shared one is, so they become one: it takes a token from
  // a in the first component and puts three into b in the second.
  const PnmlImport& import = *imported;
  // One transition, fired by both components together.
  EXPECT_EQ(FormatNetText(*import.Net), FormatNetText(*ParseNetText("NET 2 1 4 0 p1 | p2 p2 p2 |").ValueOr(nullptr)));
}

// The net holds the elements put inside a single component. The message includes the "line N:"
// prefix, so the position is checked together with the reason.
struct TimedCase {
  const char* name;
  std::string net;
  const char* message;
};

// GoogleTest finds this by the type of the parameter and uses it when it prints a case; without it
// the struct would be shown as raw bytes.
void PrintTo(const TimedCase& c, std::ostream* out) { *out << c.name; }

class TimedNetRefusal : public testing::TestWithParam<TimedCase> {};

TEST_P(TimedNetRefusal, IsRefusedWithItsLine) {
  const Result<PnmlImport> import =
      ReadPnml(Document("<net id=\"A\" type=\"P/T net\">\n" + GetParam().net + "</net>\n"));
  ASSERT_FALSE(import);
  std::string errors;
  // The texts of all failures are joined, so a case passes when the expected one is among them,
  // whatever else is reported.
  for (const Failure& e : import.Error().Parts) errors += e.Text() + "\n";
  EXPECT_THAT(errors, HasSubstr(GetParam().message));
}

const std::string kPlaceAndTransition =
    "<place id=\"P\" name=\"P\" initialMarking=\"1\" positionX=\"0\" positionY=\"0\"/>\n"
    "<transition id=\"T\" name=\"T\" positionX=\"50\" positionY=\"0\"/>\n";

// Only a real restriction is refused: the invariant "< inf", the interval "[0,inf)" and
// urgent="false" pass in the tests above. The invariant is written with &lt; in the file and
// quoted in the message as the character itself. The last case has nothing to do with time; it
// checks that a weight that cannot be read is refused and not taken as one.
INSTANTIATE_TEST_SUITE_P(
    Time, TimedNetRefusal,
    testing::Values(
        TimedCase{"AgeInvariant", "<place id=\"Q\" name=\"Q\" initialMarking=\"0\" invariant=\"&lt;= 5\"/>\n",
                  "line 4: place \"Q\" has the age invariant \"<= 5\"; a NET file holds untimed place/transition nets"},
        TimedCase{"UrgentTransition", "<transition id=\"U\" name=\"U\" urgent=\"true\"/>\n",
                  "line 4: transition \"U\" is urgent"},
        TimedCase{"Interval", kPlaceAndTransition + "<arc id=\"x\" source=\"P\" target=\"T\" inscription=\"[2,5]\"/>\n",
                  "line 6: arc \"x\" has the time interval \"[2,5]\""},
        TimedCase{"TransportArcElement",
                  kPlaceAndTransition + "<transportArc id=\"x\" source=\"P\" transition=\"T\" target=\"P\"/>\n",
                  "line 6: arc \"x\" is a transport arc"},
        TimedCase{"TransportArcType",
                  kPlaceAndTransition + "<arc id=\"x\" source=\"P\" target=\"T\" type=\"transport\"/>\n",
                  "line 6: arc \"x\" is a transport arc"},
        TimedCase{"InhibitorArc", kPlaceAndTransition + "<arc id=\"x\" source=\"P\" target=\"T\" type=\"tapnInhibitor\"/>\n",
                  "line 6: arc \"x\" is an inhibitor arc"},
        TimedCase{"WeightThatIsNoNumber", kPlaceAndTransition + "<arc id=\"x\" source=\"P\" target=\"T\" weight=\"two\"/>\n",
                  "line 6: arc \"x\": the weight \"two\" is not a number"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zandorim
