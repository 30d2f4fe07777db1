#pragma once
// The editor's undo and redo. A step is one whole edit as the editor makes it (one click, or
// the drop of a dragged vertex): the net structure, the picture's elements and the numbers
// for new vertices as they stood before it. Undo puts the state before the last step back,
// redo the state after it; a new edit drops the steps that could be redone.
//
// The history also says whether the net differs from the one last saved or opened: every
// state carries a revision number, and the net is changed when the current revision is not
// the saved one. Undo back to the saved state makes the net unchanged again.

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "editor/TPoint.h"
#include "net/NetStructure.h"

namespace zandorim {

class GraphModel;

// Everything an edit can change, kept compact: the arc lists of the transitions that exist,
// not the fixed arrays of a whole NetStructure.
struct ModelSnapshot {
  bool HasNet = false;
  int16_t PlaceCount = 0;
  int16_t TransitionCount = 0;
  NetList Places;
  NetList Transitions;
  PlaceMarking Marking{};
  // (transition number, list) for every non-empty list of the four per-transition arrays.
  std::vector<std::pair<int, NetList>> Inputs, Outputs, PlaceInputs, PlaceOutputs;
  int16_t OwnsLists = 1;
  bool HasElements = false;
  TPointArray Elements;
  bool NetExists = false;
  int16_t NextPositionNumber = 0;
  int16_t NextTransitionNumber = 0;

  bool operator==(const ModelSnapshot&) const = default;
};

ModelSnapshot CaptureModel(const GraphModel& model);
// Puts the snapshot back into the model. An existing net structure is refilled in place, so
// that whoever reads CurrentNet keeps reading the current net.
void RestoreModel(GraphModel& model, const ModelSnapshot& snapshot);

class EditHistory {
 public:
  // The steps kept; the oldest goes when a new one would exceed this.
  static constexpr size_t MaxSteps = 500;

  // An edit begins: the model as it is now is what undoing the edit gives back.
  void BeginEdit(const GraphModel& model);
  // The edit ends: when the model differs from its state at BeginEdit, that is a step.
  // Whether it was one.
  bool EndEdit(const GraphModel& model);

  // Undo and redo one step on the model; false (nothing changed) when there is none.
  bool Undo(GraphModel& model);
  bool Redo(GraphModel& model);
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  size_t UndoSteps() const { return undo_.size(); }

  // Forgets every step; whether the net is changed stays as it is (a build does this).
  void Clear();
  // Forgets every step and counts the net as it is now as saved (a new or opened net).
  void StartClean();
  // Forgets every step and counts the net as it is now as not saved (a net imported from
  // another format, which has no NET file yet).
  void StartUnsaved();
  // The net as it is now has been saved.
  void MarkSaved() { saved_ = current_; }
  bool Changed() const { return current_ != saved_; }
  // The user chose to drop the changes as they are now; until the next edit they count as
  // dropped (the end of the desktop session asks once, not again when it closes the windows).
  void MarkDropped() { dropped_ = current_; }
  bool Dropped() const { return Changed() && dropped_ == current_; }

 private:
  struct Step {
    ModelSnapshot State;
    uint64_t Revision = 0;
  };

  std::deque<Step> undo_;
  std::vector<Step> redo_;
  std::optional<ModelSnapshot> before_;
  uint64_t current_ = 0;
  uint64_t saved_ = 0;
  std::optional<uint64_t> dropped_;
  uint64_t lastRevision_ = 0;
};

}  // namespace zandorim
