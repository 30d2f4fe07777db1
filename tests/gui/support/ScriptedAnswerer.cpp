/*
 * Matches message boxes to the script by position: call number n is compared with expectation
 * number n, so one extra call puts the later ones out of step. Answer records first and looks up
 * afterwards, and the destructor reports from that record. Expected calls that never came are
 * noticed by allAsked alone, not by the destructor.
 */
#include "ScriptedAnswerer.h"

#include <gtest/gtest.h>

namespace zandorim {

namespace {

int DefaultAnswer(int style) {
  // The mask drops the icon flags, so that the choice rests on the button set alone.
  switch (style & 0x0F) {
    case MB_YESNO: return IDNO;
    case MB_YESNOCANCEL: return IDCANCEL;
    default: return IDOK;
  }
}

std::string Describe(const QString& text, const QString& caption, int style) {
  return "\"" + text.toStdString() + "\" (caption \"" + caption.toStdString() + "\", style 0x" +
         QString::number(style, 16).toStdString() + ")";
}

}  // namespace

ScriptedAnswerer::ScriptedAnswerer() : replaced_(InstallMessageAnswerer(this)) {}

ScriptedAnswerer::~ScriptedAnswerer() {
  // The earlier answerer comes back before the early return below, so nested answerers must end in
  // the reverse order of their creation.
  InstallMessageAnswerer(replaced_);
  const std::vector<Call> surprises = unexpected();
  if (surprises.empty()) return;
  std::string list;
  for (const Call& call : surprises) list += "\n  " + Describe(call.Text, call.Caption, call.Style);
  ADD_FAILURE() << "Message boxes nobody expected:" << list;
}

void ScriptedAnswerer::expect(const QString& text, const QString& caption, int style, int answer) {
  expected_.push_back({{text, caption, style}, answer});
}

// The call must already be recorded, since calls_[index] is read without a check; an index past
// the script is simply unexpected.
bool ScriptedAnswerer::Expects(size_t index) const {
  return index < expected_.size() && calls_[index] == expected_[index].Asked;
}

bool ScriptedAnswerer::allAsked() const {
  if (calls_.size() != expected_.size()) return false;
  for (size_t i = 0; i < calls_.size(); ++i)
    if (!Expects(i)) return false;
  return true;
}

std::vector<ScriptedAnswerer::Call> ScriptedAnswerer::unexpected() const {
  std::vector<Call> surprises;
  for (size_t i = 0; i < calls_.size(); ++i)
    if (!Expects(i)) surprises.push_back(calls_[i]);
  return surprises;
}

int ScriptedAnswerer::Answer(QWidget* owner, const QString& text, const QString& caption, int style) {
  const size_t index = calls_.size();
  calls_.push_back({text, caption, style});
  owners_.push_back(owner);
  // A mismatch still uses up its place in the script.
  return Expects(index) ? expected_[index].Reply : DefaultAnswer(style);
}

int UnscriptedAnswerer::Answer(QWidget*, const QString& text, const QString& caption, int style) {
  ADD_FAILURE() << "A message box with no scripted answer: " << Describe(text, caption, style);
  return DefaultAnswer(style);
}

}  // namespace zandorim
