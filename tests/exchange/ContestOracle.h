#pragma once
// The contest's verdict files (oracle-XX.out in a model's folder), for the tests that compare
// every examination's answers with them. Their first line names the model and the
// examination; each further line is an answer with its technique. A formula is named without
// the year its file gives it ("X-ReachabilityCardinality-2025-00" is "X-ReachabilityCardinality-00").

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PnmlReader.h"
#include "PropertySetReader.h"
#include "analysis/Examination.h"
#include "base/WholeNumber.h"

namespace zandorim {

namespace contest_oracle {

namespace fs = std::filesystem;

// The oracle files of the examinations: oracle-SS.out answers StateSpace, and so on.
constexpr std::pair<const char*, Examination> kOracleFiles[] = {
    {"SS", Examination::StateSpace},          {"RD", Examination::ReachabilityDeadlock},
    {"OS", Examination::OneSafe},             {"QL", Examination::QuasiLiveness},
    {"L", Examination::Liveness},             {"SM", Examination::StableMarking},
    {"UB", Examination::UpperBounds},         {"RC", Examination::ReachabilityCardinality},
    {"RF", Examination::ReachabilityFireability},
};

// The names of the model folders in the folder, sorted.
inline std::vector<std::string> ModelsIn(const fs::path& folder) {
  std::vector<std::string> models;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_directory()) models.push_back(entry.path().filename().string());
  std::sort(models.begin(), models.end());
  return models;
}

// The answer of a line without its technique: "STATE_SPACE STATES 13", "FORMULA id TRUE".
inline std::string Answer(const std::string& line) {
  std::istringstream words(line);
  std::string kind, name, value;
  words >> kind >> name >> value;
  return kind + " " + std::regex_replace(name, std::regex("-20[0-9][0-9]-"), "-") + " " + value;
}

// The contest's answers; none where it has no file.
inline std::vector<std::string> OracleAnswers(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> answers;
  std::string line;
  std::getline(in, line);  // the model and the examination
  while (std::getline(in, line))
    if (!line.empty()) answers.push_back(Answer(line));
  return answers;
}

// The number of markings the contest counts; 0 where it has none (or counts "+inf").
inline uint64_t States(const fs::path& model) {
  const std::vector<std::string> figures = OracleAnswers(model / "oracle-SS.out");
  if (figures.empty()) return 0;
  const std::string& first = figures.front();
  return WholeNumber<uint64_t>(std::string_view(first).substr(first.rfind(' ') + 1)).value_or(0);
}

// The properties of the examination in the model's folder (EXAMINATION.xml); none for an
// examination without a file.
inline Result<std::vector<Property>> PropertiesOf(const fs::path& model, Examination examination,
                                                  const PnmlImport& net) {
  if (!TakesPropertyFile(examination)) return std::vector<Property>();
  return ReadPropertySetFile((model / (std::string(ExaminationName(examination)) + ".xml")).string(), net);
}

}  // namespace contest_oracle

}  // namespace zandorim
