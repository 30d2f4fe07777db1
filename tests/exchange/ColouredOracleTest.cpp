// Every examination on the coloured contest models of tests/data/models/mcc-colored, line by
// line against the contest's verdicts (oracle-XX.out), as the unfolding answers them: the
// state-space figures, the five global properties, and the sixteen formulas of each property
// file. A model whose unfolding is beyond what a net of this system holds gets no answer,
// only the reason; a model whose state space is beyond any exploration a test can make is
// passed over. And where the contest has the same model as a place/transition net, the
// unfolding has the same state space.

#include <gtest/gtest.h>

#include <filesystem>

#include "ContestOracle.h"
#include "PnmlReader.h"
#include "PropertySetReader.h"
#include "TestFiles.h"
#include "analysis/Examination.h"
#include "colored/ColouredExamination.h"

namespace zandorim {

namespace {

namespace fs = std::filesystem;

constexpr uint64_t MostStates = 1'000'000;

using namespace contest_oracle;

fs::path ModelDir(const std::string& model) { return TestData("models/mcc-colored/" + model); }

std::vector<Property> PropertiesOf(const fs::path& dir, Examination examination, const PnmlImport& net) {
  if (!TakesPropertyFile(examination)) return {};
  Result<std::vector<Property>> read =
      ReadPropertySetFile((dir / (std::string(ExaminationName(examination)) + ".xml")).string(), net);
  EXPECT_TRUE(read) << read.Error().Message;
  return read ? std::move(read).Value() : std::vector<Property>{};
}

class ColouredOracle : public testing::TestWithParam<std::string> {};

TEST_P(ColouredOracle, EveryAnswerIsTheContestsVerdict) {
  const fs::path dir = ModelDir(GetParam());
  if (States(dir) > MostStates) GTEST_SKIP() << States(dir) << " markings: beyond what a test explores";
#ifdef ZANDORIM_SANITIZED
  if (States(dir) > 50'000) GTEST_SKIP() << "runs in the normal build only";
#endif
  const Result<PnmlImport> read = ReadPnmlFile((dir / "model.pnml").string());
  if (!read) {
    // Only the size of the unfolding may stand in the way, and it is said.
    EXPECT_EQ(read.Code(), ResultCode::Limit) << read.Error().Text();
    return;
  }
  const PnmlImport& net = *read;
  ASSERT_NE(net.Unfolded, nullptr);
  for (const auto& [code, examination] : kOracleFiles) {
    const std::string name(ExaminationName(examination));
    const std::vector<Property> properties = PropertiesOf(dir, examination, net);
    const ExaminationResult result = zandorim::RunColouredExamination(*net.Net, *net.Unfolded, examination, properties, {});
    EXPECT_TRUE(result.Reasons.empty()) << name << ": " << result.Reasons.front();
    const std::vector<std::string> oracle = OracleAnswers(dir / ("oracle-" + std::string(code) + ".out"));
    ASSERT_EQ(result.Lines.size(), oracle.size()) << name;
    for (size_t i = 0; i < oracle.size(); ++i) {
      if (oracle[i].ends_with(" ?")) continue;  // the contest has no verdict
      EXPECT_EQ(Answer(result.Lines[i]), oracle[i]) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Models, ColouredOracle, testing::ValuesIn(ModelsIn(TestData("models/mcc-colored"))), [](const auto& info) {
  std::string name = info.param;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

// The coloured model and its place/transition twin of the contest.
struct TwinCase {
  const char* Coloured;
  const char* PlaceTransition;
};

class UnfoldedTwin : public testing::TestWithParam<TwinCase> {};

TEST_P(UnfoldedTwin, HasTheSameStateSpace) {
  const Result<PnmlImport> coloured = ReadPnmlFile((ModelDir(GetParam().Coloured) / "model.pnml").string());
  const Result<PnmlImport> twin =
      ReadPnmlFile(TestData(std::string("models/mcc/") + GetParam().PlaceTransition + ".pnml").string());
  ASSERT_TRUE(coloured) << coloured.Error().Text();
  ASSERT_TRUE(twin) << twin.Error().Text();
  EXPECT_EQ(coloured->Net->PlaceCount, twin->Net->PlaceCount);
  const ExaminationResult a = RunExamination(*coloured->Net, Examination::StateSpace, {}, {});
  const ExaminationResult b = RunExamination(*twin->Net, Examination::StateSpace, {}, {});
  EXPECT_EQ(a.Lines, b.Lines);
  EXPECT_EQ(a.Lines.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Contest, UnfoldedTwin,
                         testing::Values(TwinCase{"Philosophers-COL-000005", "Philosophers-PT-000005"},
                                         TwinCase{"Peterson-COL-2", "Peterson-PT-2"},
                                         TwinCase{"SharedMemory-COL-000005", "SharedMemory-PT-000005"},
                                         TwinCase{"TokenRing-COL-005", "TokenRing-PT-005"}),
                         [](const auto& info) {
                           std::string name = info.param.Coloured;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace

}  // namespace zandorim
