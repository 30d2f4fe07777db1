#pragma once
// PNStatus: the strip under the editor's canvas that names the current tool mode.

#include <cstdint>

#include <QWidget>

namespace zandorim {

class PNStatus : public QWidget {
 public:
  // toolMode is the shared ToolMode, read at every paint.
  PNStatus(const int16_t& toolMode, QWidget* parent);

  // What the strip shows: the mode's text followed by the detail, or nothing for a number
  // that is no mode.
  QString Text() const;
  // What the strip adds after the mode's text, such as the token game's history.
  void SetDetail(const QString& detail);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const int16_t& toolMode_;
  QString detail_;
};

}  // namespace zandorim
