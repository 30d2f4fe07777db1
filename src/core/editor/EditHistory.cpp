/*
 * Copies the model into snapshots and back, and keeps two stacks of them for undo and redo.
 * BeginEdit takes a snapshot and EndEdit compares the model with it, making a step only when they
 * differ. Undo and Redo each put the present model on the opposite stack before restoring the top
 * of their own. A revision number travels with each stacked snapshot, so going back to a state
 * also brings back the number that Changed compares with the saved one.
 */
#include "editor/EditHistory.h"

#include "editor/GraphModel.h"

namespace zandorim {

namespace {

using ArcArray = NodeLists;

std::vector<std::pair<int, NetList>> NonEmptyLists(const ArcArray& lists) {
  std::vector<std::pair<int, NetList>> kept;
  for (size_t t = 0; t < lists.size(); ++t)
    if (!lists[t].empty()) kept.emplace_back(static_cast<int>(t), lists[t]);
  return kept;
}

void FillLists(ArcArray& lists, const std::vector<std::pair<int, NetList>>& kept) {
  // Lists missing from the snapshot were empty when it was taken, so old contents must go before
  // the kept ones are copied in.
  for (NetList& list : lists) list.clear();
  for (const auto& [t, list] : kept) lists[static_cast<size_t>(t)] = list;
}

}  // namespace

ModelSnapshot CaptureModel(const GraphModel& model) {
  ModelSnapshot s;
  if (const NetStructure* net = model.CurrentNet.get()) {
    s.HasNet = true;
    s.PlaceCount = net->PlaceCount;
    s.TransitionCount = net->TransitionCount;
    s.Places = net->Places;
    s.Transitions = net->Transitions;
    s.Marking = net->Marking;
    s.Inputs = NonEmptyLists(net->Inputs);
    s.Outputs = NonEmptyLists(net->Outputs);
    s.PlaceInputs = NonEmptyLists(net->PlaceInputs);
    s.PlaceOutputs = NonEmptyLists(net->PlaceOutputs);
    s.OwnsLists = net->OwnsLists;
  }
  if (model.GraphElements) {
    s.HasElements = true;
    s.Elements = *model.GraphElements;
  }
  s.NetExists = model.NetExists;
  s.NextPositionNumber = model.NextPositionNumber;
  s.NextTransitionNumber = model.NextTransitionNumber;
  return s;
}

void RestoreModel(GraphModel& model, const ModelSnapshot& s) {
  if (!s.HasNet) {
    model.CurrentNet.reset();
  } else {
    if (!model.CurrentNet) model.CurrentNet = std::make_unique<NetStructure>();
    NetStructure& net = *model.CurrentNet;
    net.PlaceCount = s.PlaceCount;
    net.TransitionCount = s.TransitionCount;
    net.Places = s.Places;
    net.Transitions = s.Transitions;
    net.Marking = s.Marking;
    FillLists(net.Inputs, s.Inputs);
    FillLists(net.Outputs, s.Outputs);
    FillLists(net.PlaceInputs, s.PlaceInputs);
    FillLists(net.PlaceOutputs, s.PlaceOutputs);
    net.OwnsLists = s.OwnsLists;
  }
  if (!s.HasElements)
    model.GraphElements.reset();
  else if (model.GraphElements)
    *model.GraphElements = s.Elements;
  else
    model.GraphElements = std::make_unique<TPointArray>(s.Elements);
  model.NetExists = s.NetExists;
  model.NextPositionNumber = s.NextPositionNumber;
  model.NextTransitionNumber = s.NextTransitionNumber;
}

void EditHistory::BeginEdit(const GraphModel& model) { before_ = CaptureModel(model); }

bool EditHistory::EndEdit(const GraphModel& model) {
  if (!before_) return false;
  ModelSnapshot before = std::move(*before_);
  before_.reset();
  if (before == CaptureModel(model)) return false;
  // The step pairs the old state with its own revision. After StartClean at revision 1, an edit
  // stores 1 and moves to 2; Undo brings 1 back, and Changed is false again.
  undo_.push_back({std::move(before), current_});
  if (undo_.size() > MaxSteps) undo_.pop_front();
  redo_.clear();
  // Numbers are not reused: saving at 2, undoing to 1 and editing again gives 3, so the net still
  // counts as changed.
  current_ = ++lastRevision_;
  return true;
}

bool EditHistory::Undo(GraphModel& model) {
  if (undo_.empty()) return false;
  // An edit still open is given up, so its EndEdit finds no snapshot and makes no step.
  before_.reset();
  redo_.push_back({CaptureModel(model), current_});
  Step step = std::move(undo_.back());
  undo_.pop_back();
  RestoreModel(model, step.State);
  current_ = step.Revision;
  return true;
}

bool EditHistory::Redo(GraphModel& model) {
  if (redo_.empty()) return false;
  before_.reset();
  undo_.push_back({CaptureModel(model), current_});
  Step step = std::move(redo_.back());
  redo_.pop_back();
  RestoreModel(model, step.State);
  current_ = step.Revision;
  return true;
}

void EditHistory::Clear() {
  undo_.clear();
  redo_.clear();
  before_.reset();
}

void EditHistory::StartClean() {
  Clear();
  current_ = ++lastRevision_;
  saved_ = current_;
}

void EditHistory::StartUnsaved() {
  StartClean();
  // A second new number leaves saved_ one behind, so Changed is true though there is nothing to
  // undo.
  current_ = ++lastRevision_;
}

}  // namespace zandorim
