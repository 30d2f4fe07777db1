// zandorim-mpi: the state space on every rank of an MPI run (mpirun -np N zandorim-mpi ...).
// Only rank 0 prints; every rank ends with the same exit code.

#include <mpi.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "ClusterRun.h"

namespace zandorim::cli {

namespace {

// mpirun ends the other ranks with SIGTERM when one of them dies: rank 0 says so before it goes.
void StoppedFromOutside(int) {
  static const char text[] =
      "zandorim-mpi: the run was stopped from outside: a rank of it ended before the work was done, or mpirun was "
      "interrupted\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, sizeof text - 1);
  _exit(1);
}

int LocalRanksOf(MPI_Comm comm) {
  MPI_Comm local;
  int size = 1;
  if (MPI_Comm_split_type(comm, MPI_COMM_TYPE_SHARED, 0, MPI_INFO_NULL, &local) != MPI_SUCCESS) return 1;
  MPI_Comm_size(local, &size);
  MPI_Comm_free(&local);
  return size;
}

}  // namespace

}  // namespace zandorim::cli

using namespace zandorim::cli;

int main(int argc, char** argv) {
  int provided = 0;
  if (MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided) != MPI_SUCCESS) {
    std::fputs("zandorim-mpi: MPI could not start\n", stderr);
    return 1;
  }
  ClusterRun run;
  MPI_Comm_set_errhandler(run.Comm, MPI_ERRORS_RETURN);
  MPI_Comm_rank(run.Comm, &run.Rank);
  MPI_Comm_size(run.Comm, &run.Ranks);
  run.LocalRanks = LocalRanksOf(run.Comm);
  SetProgramName("zandorim-mpi");
  std::FILE* quiet = run.Rank == 0 ? nullptr : std::fopen("/dev/null", "w");
  if (run.Rank == 0) signal(SIGTERM, StoppedFromOutside);
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  const std::vector<CliCommand> commands = ClusterCommands(run);
  const int code = RunCommandLine(commands, words, quiet ? quiet : stdout, quiet ? quiet : stderr);
  std::fflush(stdout);
  std::fflush(stderr);
  // A broken run cannot be finalized: the ranks still waiting would wait for ever.
  if (run.Broken) MPI_Abort(run.Comm, code != 0 ? code : 1);
  if (quiet) std::fclose(quiet);
  MPI_Finalize();
  return code;
}
