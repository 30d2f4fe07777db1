#pragma once
// ClusterRun: what zandorim-mpi's commands share with its entry point: where this rank stands
// in the run, and whether the run broke (a rank gone), so that the process ends without
// waiting for the others.

#include <mpi.h>

#include <vector>

#include "CommandRegistry.h"

namespace zandorim::cli {

struct ClusterRun {
  MPI_Comm Comm = MPI_COMM_WORLD;
  int Rank = 0, Ranks = 1;
  int LocalRanks = 1;  // the ranks on this machine
  bool Broken = false;
};

// reach --stats and mcc StateSpace|ReachabilityDeadlock on every rank of the run, and the
// program's --help and --version.
std::vector<CliCommand> ClusterCommands(ClusterRun& run);

}  // namespace zandorim::cli
