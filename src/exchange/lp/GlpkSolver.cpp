/*
 * Copies a linear program into a GLPK problem, solves it and turns GLPK's codes and statuses into
 * a LinearOutcome or a Failure. Solve sends the loaded problem to Relaxed for the simplex alone,
 * or to Whole, which runs Relaxed first and then branches from its basis. Infeasible and unbounded
 * are outcomes; a time limit or another solver code is a Failure with ResultCode::Limit. GLPK
 * numbers rows and columns from 1, so indices shift by one on the way in and out.
 */
#include "lp/GlpkSolver.h"

#include <glpk.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "base/Deadline.h"

namespace zandorim {

namespace {

struct ProblemDeleter {
  void operator()(glp_prob* p) const { glp_delete_prob(p); }
};
using Problem = std::unique_ptr<glp_prob, ProblemDeleter>;

// Equal bounds must become GLP_FX, because glp_simplex rejects a GLP_DB row whose lower bound is
// not below its upper one: 2 and 2 give GLP_FX, 1 and 3 give GLP_DB.
int RowKind(const LinearRow& row) {
  if (row.Lower && row.Upper) return *row.Lower == *row.Upper ? GLP_FX : GLP_DB;
  if (row.Lower) return GLP_LO;
  if (row.Upper) return GLP_UP;
  return GLP_FR;
}

Problem Load(const LinearProgram& program, bool integer) {
  Problem p(glp_create_prob());
  glp_set_obj_dir(p.get(), program.Maximize ? GLP_MAX : GLP_MIN);
  if (program.Variables > 0) glp_add_cols(p.get(), program.Variables);
  for (int j = 1; j <= program.Variables; ++j) glp_set_col_bnds(p.get(), j, GLP_LO, 0, 0);
  // Repeated variables add up here: coefficients 2 and 3 for one variable make 5. Within a row
  // they must be distinct, since glp_load_matrix refuses duplicates.
  for (const LinearTerm& t : program.Objective)
    glp_set_obj_coef(p.get(), t.Variable + 1, glp_get_obj_coef(p.get(), t.Variable + 1) + double(t.Coefficient));
  if (integer)
    for (const int v : program.IntegerVariables) glp_set_col_kind(p.get(), v + 1, GLP_IV);
  if (program.Rows.empty()) return p;
  glp_add_rows(p.get(), int(program.Rows.size()));
  // GLPK ignores element 0 of these arrays, hence the dummy entries and the size less one passed
  // to glp_load_matrix.
  std::vector<int> rows{0}, columns{0};
  std::vector<double> values{0};
  for (size_t i = 0; i < program.Rows.size(); ++i) {
    const LinearRow& row = program.Rows[i];
    glp_set_row_bnds(p.get(), int(i) + 1, RowKind(row), double(row.Lower.value_or(0)), double(row.Upper.value_or(0)));
    for (const LinearTerm& t : row.Terms) {
      rows.push_back(int(i) + 1);
      columns.push_back(t.Variable + 1);
      values.push_back(double(t.Coefficient));
    }
  }
  glp_load_matrix(p.get(), int(rows.size()) - 1, rows.data(), columns.data(), values.data());
  return p;
}

// Gives at least 1 ms even when no time is left, and caps the value so that the conversion to int
// cannot overflow: 2.5 seconds give 2500.
int Milliseconds(double seconds) { return int(std::clamp(seconds * 1000.0, 1.0, double(INT_MAX))); }

Failure GaveUp(int code) {
  if (code == GLP_ETMLIM) return Failed(ResultCode::Limit, "the solver reached its time limit");
  return Failed(ResultCode::Limit, "the solver gave up (GLPK code " + std::to_string(code) + ")");
}

std::vector<double> Values(glp_prob* p, double (*value)(glp_prob*, int)) {
  std::vector<double> values(size_t(glp_get_num_cols(p)));
  for (size_t j = 0; j < values.size(); ++j) values[j] = value(p, int(j) + 1);
  return values;
}

// The retry passes presolve as false, so the recursion goes one level deep at most.
Result<LinearOutcome> Relaxed(glp_prob* p, double seconds, bool presolve) {
  glp_smcp parameters;
  glp_init_smcp(&parameters);
  parameters.msg_lev = GLP_MSG_OFF;
  parameters.presolve = presolve ? GLP_ON : GLP_OFF;
  parameters.tm_lim = Milliseconds(seconds);
  const int code = glp_simplex(p, &parameters);
  if (code == GLP_ENOPFS) return LinearOutcome{LinearStatus::Infeasible, 0};
  // The presolver cannot tell an unbounded program from an infeasible one: ask the simplex.
  if (code == GLP_ENODFS && presolve) return Relaxed(p, seconds, false);
  if (code != 0) return GaveUp(code);
  switch (glp_get_status(p)) {
    case GLP_OPT: return LinearOutcome{LinearStatus::Optimal, glp_get_obj_val(p), Values(p, glp_get_col_prim)};
    case GLP_NOFEAS: return LinearOutcome{LinearStatus::Infeasible, 0};
    case GLP_UNBND: return LinearOutcome{LinearStatus::Unbounded, 0};
    default: return Failed(ResultCode::Limit, "the solver ended without a solution");
  }
}

// Branch and bound from the relaxed program's optimal basis (GLPK's integer presolver can
// loop on an infeasible program, so the simplex settles that first).
Result<LinearOutcome> Whole(glp_prob* p, double seconds) {
  // One limit covers both phases: if the simplex takes 4 of 10 seconds, glp_intopt gets the
  // remaining 6.
  const Deadline deadline = Deadline::In(seconds);
  Result<LinearOutcome> relaxed = Relaxed(p, seconds, false);
  // Unbounded relaxed, the whole program is unbounded or infeasible: either way the caller
  // learns no bound and refutes nothing from it, so it is told unbounded.
  if (!relaxed || relaxed->Status != LinearStatus::Optimal) return relaxed;
  glp_iocp parameters;
  glp_init_iocp(&parameters);
  parameters.msg_lev = GLP_MSG_OFF;
  parameters.presolve = GLP_OFF;
  parameters.tm_lim = Milliseconds(deadline.SecondsLeft());
  const int code = glp_intopt(p, &parameters);
  // Running out of time ends here even if a whole solution was found, as it is not yet proved
  // optimal.
  if (code != 0) return GaveUp(code);
  switch (glp_mip_status(p)) {
    case GLP_OPT: return LinearOutcome{LinearStatus::Optimal, glp_mip_obj_val(p), Values(p, glp_mip_col_val)};
    case GLP_NOFEAS: return LinearOutcome{LinearStatus::Infeasible, 0};
    default: return Failed(ResultCode::Limit, "the solver ended without a whole solution");
  }
}

}  // namespace

Result<LinearOutcome> GlpkSolver::Solve(const LinearProgram& program, const LinearLimits& limits) {
  glp_term_out(GLP_OFF);
  const Problem p = Load(program, limits.Integer);
  if (limits.Integer && !program.IntegerVariables.empty()) return Whole(p.get(), limits.Seconds);
  return Relaxed(p.get(), limits.Seconds, true);
}

}  // namespace zandorim
