#pragma once
// The "About ZANDORIM" dialog: the program's picture (bitmap 1101) on a panel, and OK.

#include <QDialog>

namespace zandorim {

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent);
};

}  // namespace zandorim
