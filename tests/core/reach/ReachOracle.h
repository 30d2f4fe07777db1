#pragma once
// The reachability build written the plain way, record by record: every new node compared
// with every node of every earlier level and with the nodes before it in its own level, 2012-
// byte nodes moved between chains, the levels written again on Continue. Slow and obviously
// right; tests and benchmarks compare ReachBuild's files with its files byte for byte.

#include <functional>
#include <string>

#include "net/NetStructure.h"
#include "reach/ReachBuild.h"

namespace zandorim {

// Builds as ReachBuild does with the same options (Resume reads the whole GraphFile back
// level by level, which must be sound) and writes both work files.
void OracleBuild(NetStructure& net, const ReachBuildOptions& options, const LevelCallback& afterLevel = {});

}  // namespace zandorim
