#include "CommandHelp.h"

#include <algorithm>
#include <vector>

#include "base/PrintableText.h"

namespace zandorim::cli {

namespace {

// The options' names and values share one column, the help beside them.
std::string OptionsText(const std::vector<CliOption>& options) {
  std::vector<std::string> names;
  size_t width = 0;
  for (const CliOption& option : options) {
    std::string name(option.Name);
    if (!option.Value.empty()) name += " " + std::string(option.Value);
    width = std::max(width, name.size());
    names.push_back(std::move(name));
  }
  std::string text = "\noptions:\n";
  for (size_t i = 0; i < options.size(); ++i) {
    std::string line = "  " + names[i] + std::string(width - names[i].size() + 3, ' ') + std::string(options[i].Help);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

// How many letters are put in, taken out, changed or swapped with the next to make one word
// of the other.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

bool AsksForHelp(const CliCommand& command, std::span<const std::string_view> words) {
  const bool ownOption = std::any_of(command.Options.begin(), command.Options.end(),
                                     [](const CliOption& o) { return o.Name == "--help"; });
  return !ownOption && std::find(words.begin(), words.end(), "--help") != words.end();
}

std::string CommandHelpText(const CliCommand& command) {
  std::string text = "usage: " + ProgramName() + " " + Synopsis(command) + "\n" + std::string(command.Summary) + "\n";
  if (!command.Options.empty()) text += OptionsText(command.Options);
  return text;
}

std::string UnknownCommandText(std::span<const CliCommand> commands, std::string_view word) {
  // A near name is a slip of a letter or two, at most a third of the word.
  const size_t nearEnough = std::clamp<size_t>(word.size() / 3, 1, 2);
  std::string_view nearest;
  size_t best = nearEnough + 1;
  for (const CliCommand& command : commands) {
    const size_t distance = EditDistance(word, command.Name);
    if (distance < best) {
      best = distance;
      nearest = command.Name;
    }
  }
  std::string text = "unknown command '" + Printable(word) + "'";
  if (!nearest.empty()) text += "; did you mean '" + std::string(nearest) + "'?";
  return text + "\n";
}

}  // namespace zandorim::cli
