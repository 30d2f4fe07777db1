/*
 * Forks and re-executes the running test binary, filtered to one test, then polls the child until
 * it exits or its time runs out.
 */
#include "AddressSpace.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

extern char** environ;

namespace zandorim {

int RunThisTestInAChild(const std::string& test, const std::string& variable, int seconds) {
  std::string program = "/proc/self/exe";
  std::string filter = "--gtest_filter=" + test;
  char* argv[] = {program.data(), filter.data(), nullptr};
  std::vector<char*> environment;
  // Goes first, so that a first-match lookup finds it before an inherited variable of the same
  // name.
  std::string set = variable;
  environment.push_back(set.data());
  for (char** e = environ; *e; ++e) environment.push_back(*e);
  environment.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // The child ends with this program, which the test's own time limit may end first.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Had the parent died before prctl, no signal would come; the changed parent id then leads to
    // exit code 127 instead.
    if (getppid() == parent) execve(program.c_str(), argv, environment.data());
    _exit(127);
  }
  int status = 0;
  for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; waited += 10) {
    if (waited >= seconds * 1000) {
      std::fprintf(stderr, "The child run of %s did not end within %d s; ended it.\n", test.c_str(), seconds);
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    usleep(10000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zandorim
