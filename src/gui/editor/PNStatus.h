#pragma once
// PNStatus: the strip under the editor's canvas that names the current tool mode.

#include <cstdint>

#include <QWidget>

class PNStatus : public QWidget {
 public:
  // toolMode is the shared ToolMode, read at every paint.
  PNStatus(const int16_t& toolMode, QWidget* parent);

  // What the strip shows: the mode's text, or nothing for a number that is no mode.
  QString Text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const int16_t& toolMode_;
};
