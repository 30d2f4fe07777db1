/*
 * Builds the reachability graph level by level, keeping every level in memory. A pass expands the
 * open nodes of the last level, classifies the new ones against all earlier levels and then
 * against each other, and writes them only after that, since classifying may change condition and
 * marking. LevelTable_ is indexed by level number, and CurrentLevel_ names the parents' level,
 * where the ancestor walk starts.
 */
#include "ReachOracle.h"

#include <stdexcept>
#include <vector>

#include "ReachLevel.h"

namespace zandorim {

namespace {

class Oracle {
 public:
  explicit Oracle(NetStructure& net) : net_(net), P_(net.PlaceCount), LevelTable_(2) {}

  void Build(const ReachBuildOptions& options, const LevelCallback& afterLevel) {
    for (int i = 1; i <= P_; ++i) net_.Marking[i] = net_.Places[size_t(i) - 1].Value;
    int16_t L = 0;
    if (options.Resume) {
      // The old levels must be in memory before the writer below creates the same path again.
      GraphFileReader file(options.GraphFile);
      while (!file.AtEnd() && L < MaxLevels) {
        ++L;
        LevelTable_.resize(size_t(L) + 1);
        LevelRead(file, LevelTable_[L], L);
      }
    }
    GraphFileWriter graph;
    if (!LinkFile_.Create(options.LinkFile) || !graph.Create(options.GraphFile, P_))
      throw std::runtime_error("the oracle cannot write its work files");
    if (L == 0) {
      ReachNode initial;
      initial.Transition = 0;
      initial.Condition = NodeCondition::Ancestor;
      initial.Ancestor = 0;
      initial.Level = 1;
      initial.Number = 1;
      for (int k = 0; k <= P_; ++k) initial.Marking[k] = net_.Marking[k];
      LevelAppend(LevelTable_[1], initial);
      LevelWrite(graph, LevelTable_[1]);
      L = 1;
    } else {
      for (int j = 1; j <= L; ++j) LevelWrite(graph, LevelTable_[j]);
    }
    // One behind L, as the loop raises both: after a fresh start the first pass has L = 2 and
    // CurrentLevel_ = 1.
    CurrentLevel_ = static_cast<int16_t>(L - 1);

    bool done = false;
    while (!done && L < MaxLevels) {
      ++L;
      ++CurrentLevel_;
      LevelTable_.resize(size_t(L) + 1);
      ReachLevel next;
      done = GenerateLevel(L, LevelTable_[CurrentLevel_], next) != 0;
      if (!done) ClassifyLevel(P_, next);
      LevelWrite(graph, next);
      LevelTable_[L] = std::move(next);
      // Target counts expanded levels, so Target 1 stops once level 2 is written.
      if (options.Mode == BuildMode::ToLevel) done = CurrentLevel_ >= options.Target;
      if (afterLevel && !afterLevel(CurrentLevel_)) done = true;
    }
    (void)graph.Close();
    (void)LinkFile_.Close();
    for (ReachLevel& level : LevelTable_) LevelFree(level);
  }

 private:
  // Returns 1, with next left empty, when no parent is open. Skipped parents still advance
  // position, since Ancestor indexes the whole parent level: with parents Exist, Ancestor, the
  // first child gets Ancestor 2 and Number 1.
  int16_t GenerateLevel(int16_t L, const ReachLevel& parents, ReachLevel& next) {
    LevelFree(next);
    int16_t result = 1;
    int16_t number = 1;
    int16_t position = 1;
    for (const ReachNode& parent : parents) {
      if (parent.Condition == NodeCondition::Exist || parent.Condition == NodeCondition::Hangs) {
        ++position;
        continue;
      }
      result = 0;
      bool fired = false;
      for (int t = 1; t <= net_.TransitionCount; ++t) {
        ReachNode child;
        for (int k = 0; k <= P_; ++k) child.Marking[k] = parent.Marking[k];
        if (!net_.Fire(child.Marking, t)) continue;
        fired = true;
        child.Transition = static_cast<int16_t>(t);
        child.Condition = NodeCondition::Ancestor;
        child.Ancestor = position;
        child.Level = L;
        child.Number = number++;
        LevelAppend(next, child);
      }
      if (!fired) {
        ReachNode hangs = parent;
        hangs.Transition = 0;
        hangs.Condition = NodeCondition::Hangs;
        hangs.Ancestor = position;
        hangs.Level = L;
        hangs.Number = number++;
        LevelAppend(next, hangs);
      }
      ++position;
    }
    return result;
  }

  void ClassifyLevel(int P, ReachLevel& level) {
    ReachNode node;
    for (int j = 1; j <= CurrentLevel_; ++j) {
      ReachLevel fresh;
      while (!LevelIsEmpty(level)) {
        LevelPopFront(level, node);
        ClassifyNode(P, node, LevelTable_[j]);
        LevelAppend(fresh, node);
      }
      level = std::move(fresh);
    }
    // The first node has nothing before it to compare with. The level is not empty here, as an
    // open parent yields a child or a Hangs node.
    ReachLevel fresh;
    LevelPopFront(level, node);
    LevelAppend(fresh, node);
    while (!LevelIsEmpty(level)) {
      LevelPopFront(level, node);
      ClassifyNode(P, node, fresh);
      LevelAppend(fresh, node);
    }
    level = std::move(fresh);
  }

  void ClassifyNode(int P, ReachNode& node, const ReachLevel& chain) {
    if (node.Condition == NodeCondition::Exist || node.Condition == NodeCondition::Hangs) return;
    std::vector<uint8_t> greater(size_t(P) + 1);
    for (const ReachNode& other : chain) {
      if (SameMarking(P, node.Marking.data(), other.Marking.data())) {
        node.Condition = NodeCondition::Exist;
        LinkFile_.Write({other.Level, other.Number, node.Level, node.Number});
        return;
      }
      // A node of the same level must not reach IsAncestor, whose walk starts one level up and
      // would never meet it.
      if (other.Level != node.Level && node.Condition != NodeCondition::Unbound &&
          Covers(P, node.Marking.data(), other.Marking.data(), greater.data()) && IsAncestor(node, other)) {
        for (int k = 1; k <= P; ++k) {
          if (greater[k]) node.Marking[k] = Omega;
        }
        // The scan goes on with the widened marking, so a later node can still make this one
        // Exist; nodes already passed are not compared again.
        node.Condition = NodeCondition::Unbound;
      }
    }
  }

  // Climbs by Ancestor, a 1-based position, until it is in older's level: from a node of level 4
  // to an older one of level 2 it visits levels 3 and 2, then compares numbers.
  bool IsAncestor(const ReachNode& newer, const ReachNode& older) const {
    int lvl = CurrentLevel_;
    const ReachNode* node = &LevelTable_[lvl][size_t(newer.Ancestor) - 1];
    while (node->Level != older.Level) {
      --lvl;
      node = &LevelTable_[lvl][size_t(node->Ancestor) - 1];
    }
    return node->Number == older.Number;
  }

  NetStructure& net_;
  int P_;
  std::vector<ReachLevel> LevelTable_;
  int16_t CurrentLevel_ = 0;
  LinkFileWriter LinkFile_;
};

}  // namespace

void OracleBuild(NetStructure& net, const ReachBuildOptions& options, const LevelCallback& afterLevel) {
  Oracle(net).Build(options, afterLevel);
}

}  // namespace zandorim
