/*
 * Cuts the lines of a verdict file down to three words each, so that answers compare as plain
 * strings, and draws the state count and the model list from the same folders.
 */
#include "OracleFiles.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "TestFiles.h"

namespace fs = std::filesystem;

std::string OracleAnswer(const std::string& line) {
  std::istringstream words(line);
  std::string kind, name, value;
  words >> kind >> name >> value;
  // Later words are dropped, and "-2025-" becomes "-".
  return kind + " " + std::regex_replace(name, std::regex("-20[0-9][0-9]-"), "-") + " " + value;
}

std::vector<std::string> OracleAnswers(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> answers;
  std::string line;
  std::getline(in, line);  // the model and the examination
  while (std::getline(in, line))
    if (!line.empty()) answers.push_back(OracleAnswer(line));
  return answers;
}

std::vector<std::string> OracleModels(const std::string& folder) {
  std::vector<std::string> models;
  for (const auto& entry : fs::directory_iterator(TestData(folder)))
    if (entry.is_directory()) models.push_back(entry.path().filename().string());
  // The directory iterator gives no fixed order.
  std::sort(models.begin(), models.end());
  return models;
}

uint64_t OracleStates(const fs::path& model) {
  const std::vector<std::string> figures = OracleAnswers(model / "oracle-SS.out");
  // Takes what follows the last blank: "STATE_SPACE STATES 13" gives 13.
  return figures.empty() ? 0 : std::stoull(figures.front().substr(figures.front().rfind(' ') + 1));
}
