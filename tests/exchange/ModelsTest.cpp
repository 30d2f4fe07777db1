// Every PNML model of tests/data/models, as INDEX.tsv lists them, through import and export.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "GraphvizLayout.h"
#include "GridLayout.h"
#include "PictureGeometry.h"
#include "PnmlPicture.h"
#include "PnmlReader.h"
#include "PnmlWriter.h"
#include "TestFiles.h"
#include "editor/PictureFile.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

struct Model {
  std::string File;  // relative to tests/data/models
  int Places = 0;
  int Transitions = 0;
};

void PrintTo(const Model& model, std::ostream* out) { *out << model.File; }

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

// Each model is read once for all the tests of a run that look at it.
const Result<PnmlImport>& Imported(const std::string& file) {
  static std::map<std::string, Result<PnmlImport>> cache;
  auto it = cache.find(file);
  if (it == cache.end()) it = cache.emplace(file, ReadPnmlFile(TestData("models/" + file).string())).first;
  return it->second;
}

std::optional<ImportedPicture> Picture(const PnmlImport& import) {
  return PictureOfImport(import, GraphvizEngines().For(import.Net->PlaceCount + import.Net->TransitionCount));
}

class PnmlModel : public testing::TestWithParam<Model> {};

TEST_P(PnmlModel, ImportsWithTheSizesOfTheIndex) {
  const Result<PnmlImport>& imported = Imported(GetParam().File);
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& import = *imported;
  EXPECT_EQ(import.Net->PlaceCount, GetParam().Places);
  EXPECT_EQ(import.Net->TransitionCount, GetParam().Transitions);
  // The NET file written for it reads back as the same net.
  const std::string text = FormatNetText(*import.Net);
  const auto reread = ParseNetText(text).ValueOr(nullptr);
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(FormatNetText(*reread), text);
}

TEST_P(PnmlModel, GetsAPictureThatKeepsTheEditorsDistances) {
  const Result<PnmlImport>& imported = Imported(GetParam().File);
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& import = *imported;
  const std::optional<ImportedPicture> picture = Picture(import);
  ASSERT_TRUE(picture);
  const PictureFaults faults = FindPictureFaults(picture->Elements);
  EXPECT_EQ(faults.CrowdedPairs, 0);
  EXPECT_EQ(faults.OffPicture, 0);
  // Small nets have room enough for every line to keep clear.
  if (GetParam().Places + GetParam().Transitions <= 60) {
    EXPECT_EQ(faults.DetourEdges, 0);
  }
  // The picture file holds it as it is.
  EXPECT_EQ(ParsePicture(EncodePicture(picture->Elements)).ValueOr({}), picture->Elements);
}

TEST_P(PnmlModel, RoundTripsThroughExportToTheSameNetAndPicture) {
  const Result<PnmlImport>& imported = Imported(GetParam().File);
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& import = *imported;
  const GridLayout grid;
  const LayoutEngine* engines[] = {&grid};
  // The file's own graphics where it has them, the grid otherwise, as the export would find it.
  const std::optional<ImportedPicture> picture = PictureOfImport(import, engines);
  ASSERT_TRUE(picture);
  const PnmlExport exported = FormatPnml(*import.Net, &picture->Elements, "model");
  EXPECT_TRUE(exported.Warnings.empty());
  const Result<PnmlImport> reread = ReadPnml(exported.Text);
  ASSERT_TRUE(reread) << reread.Error().Message;
  const PnmlImport& again = *reread;
  EXPECT_EQ(FormatNetText(*again.Net), FormatNetText(*import.Net));
  const std::optional<ImportedPicture> back = PictureOfImport(again, engines);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->FromGraphics);
  EXPECT_EQ(back->Elements, picture->Elements);
}

INSTANTIATE_TEST_SUITE_P(Index, PnmlModel, testing::ValuesIn(IndexedModels()), [](const auto& info) {
  std::string name = info.param.File;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

}  // namespace

}  // namespace zandorim
