/*
 * Checks how a net's name becomes the id of the net element in exported PNML, first on a table of
 * names and then through a whole export. The second test formats a parsed net, inspects the XML
 * with pugixml, and feeds the same text to the PNML reader.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "PnmlReader.h"
#include "PnmlWriter.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

struct NetIdCase {
  const char* name;
  const char* id;
};

class PnmlNetIdTest : public testing::TestWithParam<NetIdCase> {};

// The net's id is a valid XML id that no place, transition, arc or page of the document has.
TEST_P(PnmlNetIdTest, IsAValidIdUniqueInTheDocument) { EXPECT_EQ(PnmlNetId(GetParam().name), GetParam().id); }

// Each byte an id cannot hold becomes one underscore, so the two UTF-8 bytes that end the last
// name give two. A name that cannot start an id gets net_ in front.
INSTANTIATE_TEST_SUITE_P(Names, PnmlNetIdTest,
                         testing::Values(NetIdCase{"philosophers", "philosophers"}, NetIdCase{"2 phase", "net_2_phase"},
                                         NetIdCase{"my net (v2)", "my_net__v2_"}, NetIdCase{"p1", "p1-net"},
                                         NetIdCase{"t12", "t12-net"}, NetIdCase{"a3", "a3-net"},
                                         NetIdCase{"page1", "page1-net"}, NetIdCase{"pa", "pa"},
                                         NetIdCase{"", "net_"}, NetIdCase{"-x", "net_-x"},
                                         NetIdCase{"caf\xc3\xa9", "caf__"}));

TEST(PnmlWriter, TheNetKeepsItsNameAsItStandsAndReadsBack) {
  const auto net = ParseNetText("NET 1 1 1 p1 | p1 |").ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  // The name equals the id of the first place, so the net's id has to give way while its name
  // element stays p1.
  const PnmlExport exported = FormatPnml(*net, nullptr, "p1");
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(exported.Text.c_str()));
  const pugi::xml_node netNode = document.child("pnml").child("net");
  EXPECT_STREQ(netNode.attribute("id").value(), "p1-net");
  EXPECT_STREQ(netNode.child("name").child("text").child_value(), "p1");
  const Result<PnmlImport> imported = ReadPnml(exported.Text);
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& import = *imported;
  EXPECT_EQ(import.Places.at(0).Id, "p1");
}

}  // namespace

}  // namespace zandorim
