#pragma once
// TxtWindow: the analytic text window, one editable multi-line text control over the whole
// window, owned by the main window and kept in WindowTable slot 0. Its text is a snapshot of
// the net taken when it opens; the user may edit it, and nothing is kept.

#include <QPlainTextEdit>

namespace zandorim {

class NetStructure;

class TxtWindow : public QPlainTextEdit {
  Q_OBJECT

 public:
  static constexpr int Width = 320;
  static constexpr int Height = 410;

  // Placed at the default position of its window number.
  TxtWindow(QWidget* parent, const QString& title, int windowNumber);

  int WindowNumber() const { return windowNumber_; }
  // Inserts the description M = (P,T,I,O,µ) of the net at the caret.
  void WriteAnalyticText(const NetStructure& net);

 private:
  int windowNumber_;
};

}  // namespace zandorim
