// Every PNML model of tests/data/models, as INDEX.tsv lists them, through import and export.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "GraphvizLayout.h"
#include "PictureGeometry.h"
#include "PnmlPicture.h"
#include "PnmlReader.h"
#include "PnmlWriter.h"
#include "TestFiles.h"
#include "editor/PictureFile.h"
#include "net/NetFile.h"

namespace {

struct Model {
  std::string File;  // relative to tests/data/models
  int Places = 0;
  int Transitions = 0;
};

std::vector<Model> IndexedModels() {
  std::ifstream index(TestData("models/INDEX.tsv"));
  std::vector<Model> models;
  std::string line;
  std::getline(index, line);  // the column names
  while (std::getline(index, line)) {
    std::istringstream fields(line);
    Model m;
    fields >> m.File >> m.Places >> m.Transitions;
    if (m.File.ends_with(".pnml")) models.push_back(m);
  }
  return models;
}

struct ImportedModel {
  PnmlImport Import;
  std::optional<ImportedPicture> Picture;
};

// Each model is imported once for all the tests that look at it.
const ImportedModel& Imported(const std::string& file) {
  static std::map<std::string, ImportedModel> cache;
  auto it = cache.find(file);
  if (it == cache.end()) {
    ImportedModel model{ReadPnmlFile(TestData("models/" + file).string()), std::nullopt};
    if (model.Import.Net) model.Picture = PictureOfImport(model.Import, GraphvizEngines().All());
    it = cache.emplace(file, std::move(model)).first;
  }
  return it->second;
}

class PnmlModel : public testing::TestWithParam<Model> {};

TEST_P(PnmlModel, ImportsWithTheSizesOfTheIndex) {
  const ImportedModel& model = Imported(GetParam().File);
  ASSERT_NE(model.Import.Net, nullptr) << (model.Import.Errors.empty() ? "" : model.Import.Errors[0]);
  EXPECT_EQ(model.Import.Net->PlaceCount, GetParam().Places);
  EXPECT_EQ(model.Import.Net->TransitionCount, GetParam().Transitions);
  // The NET file written for it reads back as the same net.
  const std::string text = FormatNetText(*model.Import.Net);
  const auto reread = ParseNetText(text);
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(FormatNetText(*reread), text);
}

TEST_P(PnmlModel, GetsAPictureThatKeepsTheEditorsDistances) {
  const ImportedModel& model = Imported(GetParam().File);
  ASSERT_TRUE(model.Picture);
  const PictureFaults faults = FindPictureFaults(model.Picture->Elements);
  EXPECT_EQ(faults.CrowdedPairs, 0);
  EXPECT_EQ(faults.OffPicture, 0);
  // The picture file holds it as it is.
  EXPECT_EQ(ParsePicture(EncodePicture(model.Picture->Elements)), model.Picture->Elements);
}

TEST_P(PnmlModel, RoundTripsThroughExportToTheSameNetAndPicture) {
  const ImportedModel& model = Imported(GetParam().File);
  ASSERT_TRUE(model.Picture);
  const PnmlExport exported = FormatPnml(*model.Import.Net, &model.Picture->Elements, "model");
  EXPECT_TRUE(exported.Warnings.empty());
  const PnmlImport again = ReadPnml(exported.Text);
  ASSERT_NE(again.Net, nullptr);
  EXPECT_EQ(FormatNetText(*again.Net), FormatNetText(*model.Import.Net));
  const std::optional<ImportedPicture> picture = PictureOfImport(again, GraphvizEngines().All());
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->FromGraphics);
  EXPECT_EQ(picture->Elements, model.Picture->Elements);
}

INSTANTIATE_TEST_SUITE_P(Index, PnmlModel, testing::ValuesIn(IndexedModels()), [](const auto& info) {
  std::string name = info.param.File;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

TEST(PnmlModels, SmallOnesReadWithoutDetours) {
  // Nets up to a few dozen vertices have room enough for every line to keep clear.
  for (const Model& m : IndexedModels()) {
    if (m.Places + m.Transitions > 60) continue;
    const ImportedModel& model = Imported(m.File);
    ASSERT_TRUE(model.Picture) << m.File;
    if (model.Picture->FromGraphics) continue;  // drawn by a person: kept as drawn
    EXPECT_EQ(FindPictureFaults(model.Picture->Elements).EdgesNearVertices, 0) << m.File;
  }
}

}  // namespace
