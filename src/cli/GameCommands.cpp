// The commands of the token game: fire plays a sequence of transitions, path tells how the
// reachability tree reached one of its nodes.

#include <filesystem>
#include <string>

#include "CliCommands.h"
#include "base/WholeNumber.h"
#include "game/TokenGame.h"
#include "game/TreePath.h"
#include "net/NetFile.h"
#include "net/WorkFileNames.h"

namespace zandorim::cli {

namespace {

// The marking as a list with place 1 first; entry 0 is no place and is left out. Omega becomes the
// string "w", as JSON has no number for it: tokens 2, omega, 0 give [2, "w", 0].
nlohmann::ordered_json MarkingJson(const GameMarking& m) {
  nlohmann::ordered_json places = nlohmann::ordered_json::array();
  for (size_t k = 1; k < m.size(); ++k) places.push_back(m[k] == Omega ? nlohmann::ordered_json("w") : nlohmann::ordered_json(m[k]));
  return places;
}

// The number of a transition named "t"+n, n = 1..T; 0 for any other word.
int TransitionNumber(const NetStructure& net, const std::string& name) {
  // The length is tested first, so that name[1] exists when it is read. A lone "t" fails here.
  if (name.size() < 2 || name[0] != 't' || name[1] == '0') return 0;  // "t01" is no name
  const std::optional<int> n = WholeNumber<int>(std::string_view(name).substr(1));
  // In a net with 5 transitions "t5" gives 5, while "t6" and "t5x" give 0. The caller can use 0 as
  // the refusal because transitions are numbered from 1.
  return n && *n >= 1 && *n <= net.TransitionCount ? *n : 0;
}

// Turns every name into a number before the first firing, so an unknown name fails the command
// with no marking printed. After that the game runs until the sequence ends or a transition is not
// enabled.
Result<> Fire(const CliArguments& a, CliPrinter& out) {
  const Result<std::unique_ptr<NetStructure>> read = ReadNetForCommand(a.Operand(0));
  if (!read) return read.Error();
  const std::unique_ptr<NetStructure>& net = *read;
  std::vector<int> sequence;
  for (size_t i = 1; i < a.Operands().size(); ++i) {
    const std::string& name = a.Operand(i);
    const int t = TransitionNumber(*net, name);
    if (t == 0)
      return Failed(ResultCode::Damaged,
                    net->TransitionCount == 0 ? "unknown transition " + name + ": the net has no transitions"
                                              : Formatted("unknown transition %s: the net has t1 to t%d", name.c_str(),
                                                          net->TransitionCount));
    sequence.push_back(t);
  }
  TokenGame game(*net);
  std::string text = "initial: " + MarkingLine(game.Marking()) + '\n';
  nlohmann::ordered_json steps = nlohmann::ordered_json::array();
  // The first step is the initial marking, which no transition led to, hence the null. Step i of
  // the JSON is then the marking after i firings.
  steps.push_back({{"transition", nullptr}, {"marking", MarkingJson(game.Marking())}});
  std::string stop;
  for (const int t : sequence) {
    if (!game.Fire(t)) {
      // The message names the point where the game stopped: the initial marking when nothing has
      // fired yet, otherwise the firings made so far. The reason is worked out from the marking
      // the game stands at.
      stop = TransitionName(t) + " is not enabled" +
             (game.Step() == 0 ? std::string(" at the initial marking") : " after " + game.HistoryText()) + ": " +
             WhyNotEnabled(*net, game.Marking(), t);
      break;
    }
    text += TransitionName(t) + ": " + MarkingLine(game.Marking()) + '\n';
    steps.push_back({{"transition", TransitionName(t)}, {"marking", MarkingJson(game.Marking())}});
  }
  // The markings reached are printed even if the game stopped early. The failure is returned
  // afterwards, so the user sees both how far the sequence got and why it ended.
  if (a.Has("--json")) {
    nlohmann::ordered_json result{{"places", net->PlaceCount}, {"steps", steps}};
    if (!stop.empty()) result["stopped"] = stop;
    out.Json(result);
  } else {
    out.Text(text);
  }
  if (!stop.empty()) return Failed(ResultCode::Damaged, stop);
  return {};
}

// The NET file of a GraphFile: the same name with the extension "net", in any letter case.
std::string NetBeside(const std::string& graphFile) {
  namespace fs = std::filesystem;
  const std::string plain = DerivedFileName(graphFile, "net");
  std::error_code error;
  // The name with the plain extension is tried first and wins over other spellings; the folder is
  // searched only if it is not there.
  if (fs::is_regular_file(plain, error)) return plain;
  const fs::path wanted(plain);
  // A bare file name has an empty parent path, which cannot be opened as a folder, so "." takes
  // its place.
  const fs::path folder = wanted.parent_path().empty() ? fs::path(".") : wanted.parent_path();
  // A folder that cannot be opened sets error and gives an empty range. The loop then does nothing
  // and the result is the empty string, which Path reports as a net not found.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const fs::path name = entry.path().filename();
    // The stem must match exactly, and just the extension is compared without regard to case. For
    // Pump.grp, Pump.NET is found but pump.net is not, on a file system that tells the two apart.
    if (name.stem() != wanted.stem()) continue;
    std::string extension = name.extension().string();
    // The cast matters for bytes above 127: where char is signed they would be negative, and
    // std::tolower is undefined for negative values other than EOF.
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".net" && entry.is_regular_file(error)) return entry.path().string();
  }
  return {};
}

// The path as its firing sequence and its nodes. A node with transition 0 was reached by no firing
// and shows null.
nlohmann::ordered_json PathJson(const TreePath& path) {
  nlohmann::ordered_json sequence = nlohmann::ordered_json::array();
  for (const int16_t t : path.Sequence()) sequence.push_back(TransitionName(t));
  nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
  for (const PathNode& node : path.Nodes) {
    nlohmann::ordered_json j{{"level", node.Level},
                             {"number", node.Number},
                             {"transition", node.Transition == 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(TransitionName(node.Transition))},
                             {"condition", ConditionLabel(node.Condition)},
                             {"marking", MarkingJson(node.Marking)}};
    // The omega part is there only for nodes where places newly became omega. It names those
    // places, the marking kept in Fired, and the level and number of the covered node.
    if (!node.NewOmega.empty()) {
      nlohmann::ordered_json places = nlohmann::ordered_json::array();
      for (const int16_t k : node.NewOmega) places.push_back(PlaceName(k));
      j["omega"] = {{"places", places},
                    {"fired", MarkingJson(node.Fired)},
                    {"above", {{"level", node.CoveredLevel}, {"number", node.CoveredNumber}}}};
    }
    nodes.push_back(j);
  }
  return {{"sequence", sequence}, {"nodes", nodes}};
}

Result<> Path(const CliArguments& a, CliPrinter& out) {
  const std::string& graphFile = a.Operand(0);
  // Both numbers are read as 64 bits wide, so a large but well-formed number is not refused as a
  // wrong command line.
  const std::optional<int64_t> level = WholeNumber<int64_t>(a.Operand(1));
  const std::optional<int64_t> number = WholeNumber<int64_t>(a.Operand(2));
  if (!level || !number) return Failed(ResultCode::WrongUse, "LEVEL and NUMBER are whole numbers");
  // The GraphFile first: a missing one is the complaint, not its missing net.
  if (Result<> readable = CheckInput(graphFile); !readable) return readable.Error();
  std::string netFile = a.Text("--net").value_or("");
  if (netFile.empty()) netFile = NetBeside(graphFile);
  if (netFile.empty())
    return Failed(ResultCode::CannotOpen, "cannot find the net of " + graphFile + ": " +
                                              DerivedFileName(graphFile, "net") + " does not exist; name it with --net");
  const Result<std::unique_ptr<NetStructure>> read = ReadNetForCommand(netFile);
  if (!read) return read.Error();
  const std::unique_ptr<NetStructure>& net = *read;
  // A level that is negative or too large becomes MaxLevels + 1 before it is narrowed to int. A
  // bare cast would wrap: 4294967297 would turn into 1 and ask about another node than the user
  // named.
  const int levelAsked = *level < 0 || *level > MaxLevels + 1 ? MaxLevels + 1 : int(*level);
  const Result<TreePath> path = PathToNode(graphFile, *net, levelAsked, *number);
  if (!path) return path.Error();
  if (a.Has("--json"))
    out.Json(PathJson(*path));
  else
    out.Text(PathText(*path));
  return {};
}

}  // namespace

// Operands are read by position in Fire and Path, so their order here and the indexes there must
// change together. The same holds for option names, which the handlers look up by their text.
std::vector<CliCommand> GameCommands() {
  return {
      {"fire", "fire the transitions in turn from the initial marking, print the markings",
       {"FILE.net", "TRANSITION..."}, {CliFlag("--json", "print the markings as JSON; default: text")}, Fire},
      {"path", "print how the reachability tree reached a node: its firing sequence and markings",
       {"FILE.grp", "LEVEL", "NUMBER"},
       {CliText("--net", "FILE.net", "the net the graph was built from; default: FILE.net beside FILE.grp"),
        CliFlag("--json", "print the path as JSON; default: text")},
       Path},
  };
}

}  // namespace zandorim::cli
