#pragma once
// The families of zandorim-cli's commands, each a table in a file of its own, and all of
// them in the order the list of commands shows them.

#include <memory>
#include <string>
#include <vector>

#include "CommandRegistry.h"
#include "net/NetStructure.h"
#include "reach/ReachBuild.h"

namespace zandorim::cli {

std::vector<CliCommand> NetCommands();       // analytic, load
std::vector<CliCommand> ReachCommands();     // reach, graph
std::vector<CliCommand> ExchangeCommands();  // import, export, picture
std::vector<CliCommand> LayoutCommands();    // import and picture, in the picture program
std::vector<CliCommand> DrawCommands();      // draw, in the picture program
std::vector<CliCommand> AnalysisCommands();  // mcc, check
std::vector<CliCommand> StructureCommands(); // structure
std::vector<CliCommand> GameCommands();      // fire, path
std::vector<CliCommand> ProgramCommands();   // --help, --version
const std::vector<CliCommand>& AllCommands();

// A file the command could not use, as the tool reports it: a file that cannot be opened says
// so with the cause; a damaged one names the file, the message Open shows for it and what
// exactly is wrong ("a.net: Invalid file format: line 2: the file ends before ...").
Failure FileFailure(const std::string& file, const char* message, const Failure& detail);
// A refused or failed output, with the promise that nothing changed.
Failure NothingWritten(const Failure& refused);
// The net of a NET file, or the failure as FileFailure reports it; a PNML file is refused with
// the advice to import it.
Result<std::unique_ptr<NetStructure>> ReadNetForCommand(const std::string& file);

// Whether the file is named as a PNML file (by its extension, in any letter case).
bool IsPnmlFileName(const std::string& file);
// The refusal of a PNML file by a command that reads NET files.
Failure PnmlNeedsImport(const std::string& file);
// The net beside a GraphFile (FILE.net for FILE.grp) when it reads.
Result<std::unique_ptr<NetStructure>> NetOfGraph(const std::string& graphFile);
// The places a GraphFile's records show: those of the net beside it, else as many as its
// records use.
int GraphPlaceCount(const std::string& graphFile);

// The options of the commands that explore state spaces, spelled alike on each:
// --threads N (default: the machine's cores) and --memory-limit MB (default: three quarters of
// the memory the system has available, DefaultMemoryLimit).
CliOption CliThreads();
CliOption CliMemoryLimit();
int ThreadCount(const CliArguments& a);
size_t MemoryLimitBytes(const CliArguments& a);
// --time-limit SECONDS on the analyses: the answers not certain by then are not given.
CliOption CliTimeLimit();
double TimeLimitSeconds(const CliArguments& a);  // 0: no limit
// --seed N: the seed of the random walks.
CliOption CliSeed();
uint64_t SeedOf(const CliArguments& a);

// What reach prints of a build: its levels, nodes and distinct markings, with the limit that
// stopped it and its time; and what --stats adds: the largest counts (index 1..P), the dead
// markings and whether the net is bounded.
std::string ReachSummaryText(const BuildSummary& summary, uint64_t nodeLimit, double seconds);
std::string ReachStatsText(const std::vector<int16_t>& largest, int placeCount, uint64_t deadMarkings, bool omega,
                           bool complete);

}  // namespace zandorim::cli
