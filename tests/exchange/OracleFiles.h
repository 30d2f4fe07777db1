#pragma once
// The contest's verdict files (oracle-XX.out) of the models of tests/data/models: their
// answers, and ours read back in the same form, to be compared line by line.
//
// The contest's verdict files name a formula without the year its file gives it
// ("X-ReachabilityCardinality-2025-00" is answered as "X-ReachabilityCardinality-00").

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The answer of a line without its technique: "STATE_SPACE STATES 13", "FORMULA id TRUE".
std::string OracleAnswer(const std::string& line);
// The answers of an oracle file, in its order.
std::vector<std::string> OracleAnswers(const std::filesystem::path& file);
// The models (folder names) of a folder of tests/data/models, sorted.
std::vector<std::string> OracleModels(const std::string& folder);
// The number of reachable markings the model's oracle-SS.out gives; 0 without one.
uint64_t OracleStates(const std::filesystem::path& model);
