/*
 * Answers message boxes from a list while it lives, installing itself on construction. Destruction
 * installs null, so an answerer that was there before does not come back. Calls and expectations
 * are paired by position, and each call is recorded, expected or not.
 */
#include "ScriptedAnswerer.h"

ScriptedAnswerer::ScriptedAnswerer() { InstallMessageAnswerer(this); }

ScriptedAnswerer::~ScriptedAnswerer() { InstallMessageAnswerer(nullptr); }

void ScriptedAnswerer::expect(const QString& text, const QString& caption, int style, int answer) {
  expected_.push_back({{text, caption, style}, answer});
}

bool ScriptedAnswerer::allAsked() const {
  if (calls_.size() != expected_.size()) return false;
  for (size_t i = 0; i < calls_.size(); ++i)
    if (!(calls_[i] == expected_[i].Asked)) return false;
  return true;
}

int ScriptedAnswerer::Answer(QWidget* owner, const QString& text, const QString& caption, int style) {
  const size_t index = calls_.size();
  calls_.push_back({text, caption, style});
  owners_.push_back(owner);
  // A call that does not match still uses up its place, so the next one is compared with the next
  // expectation.
  if (index < expected_.size() && calls_.back() == expected_[index].Asked) return expected_[index].Reply;
  // The low four bits of the style hold the set of buttons; icon and default button flags lie
  // above them.
  switch (style & 0x0F) {
    case MB_YESNO: return IDNO;
    case MB_YESNOCANCEL: return IDCANCEL;
    default: return IDOK;
  }
}
