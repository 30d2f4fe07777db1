/*
 * Shows UTF-8 text in a framed edit control, with "\r\n" turned into the "\n" that Qt uses.
 */
#include "NodeInfoPane.h"

namespace zandorim {

NodeInfoPane::NodeInfoPane(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("TOP"));
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setGeometry(10, 10, 100, 100);  // the viewer lays it out at once
}

void NodeInfoPane::ShowText(std::string_view text) {
  // The length is passed along because a string_view need not end in a null.
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setPlainText(shown);
}

}  // namespace zandorim
