/*
 * Sets up a plain-text editor as a window of its own and inserts a net's textual description on
 * request.
 */
#include "TxtWindow.h"

#include <QIcon>

#include "OwnedWindow.h"
#include "SystemFont.h"
#include "ZanState.h"
#include "analytic/AnalyticText.h"

namespace zandorim {

TxtWindow::TxtWindow(QWidget* parent, const QString& title, int windowNumber)
    : QPlainTextEdit(parent), windowNumber_(windowNumber) {
  // Set here because the base constructor takes only a parent.
  setWindowFlags(OwnedWindowFlags);
  setObjectName(QStringLiteral("TxtWindow"));
  setWindowTitle(title);
  setWindowIcon(QIcon(QStringLiteral(":/icons/ICO2.png")));
  setFont(SystemFont());
  setLineWrapMode(QPlainTextEdit::NoWrap);
  move(WindowPositions[windowNumber]);
  resize(Width, Height);
}

// Inside, the namespace qualifier selects the free function; the bare name would mean this member.
void TxtWindow::WriteAnalyticText(const NetStructure& net) {
  // The control keeps each "\r\n" as one line end.
  insertPlainText(QString::fromStdString(zandorim::WriteAnalyticText(net)));
}

}  // namespace zandorim
