#pragma once
// The message-box answerer of tests: it installs itself for its lifetime, expects the
// questions in order with the answer to give, and records every call. A call that was not
// expected is recorded and answered IDOK (IDNO for a yes-or-no question, IDCANCEL when the
// question offers Cancel), so that the test goes on instead of blocking on a dialog, and
// fails the test when the answerer goes (at the end of the test, with the fixture): no test
// passes over a message nobody expected.
// Outside a ScriptedAnswerer's lifetime the test programs of windows answer every message
// box with UnscriptedAnswerer, which fails the test at once.

#include <QString>
#include <vector>

#include "MessageBox.h"

namespace zandorim {

class ScriptedAnswerer : public MessageAnswerer {
 public:
  struct Call {
    QString Text;
    QString Caption;
    int Style;
    bool operator==(const Call&) const = default;
  };

  ScriptedAnswerer();
  ~ScriptedAnswerer() override;
  ScriptedAnswerer(const ScriptedAnswerer&) = delete;
  ScriptedAnswerer& operator=(const ScriptedAnswerer&) = delete;

  void expect(const QString& text, const QString& caption, int style, int answer = IDOK);
  // Every expected call came, in order, and no other.
  bool allAsked() const;
  const std::vector<Call>& calls() const { return calls_; }
  // The calls that did not come where the script expected them, in order.
  std::vector<Call> unexpected() const;
  // The owner windows of the calls, in order.
  const std::vector<QWidget*>& owners() const { return owners_; }

  int Answer(QWidget* owner, const QString& text, const QString& caption, int style) override;

 private:
  struct Expected {
    Call Asked;
    int Reply;
  };
  bool Expects(size_t index) const;

  std::vector<Expected> expected_;
  std::vector<Call> calls_;
  std::vector<QWidget*> owners_;
  MessageAnswerer* replaced_;
};

// Answers a message box that no script awaits: the test fails, naming the text; the answer
// is IDOK (IDNO for a question).
class UnscriptedAnswerer : public MessageAnswerer {
 public:
  int Answer(QWidget* owner, const QString& text, const QString& caption, int style) override;
};

}  // namespace zandorim
