/*
 * Builds a read-only text window and fills it with a structure report, all within the constructor
 * and on the calling thread. The analysis is made in two steps, structure first and then
 * behaviour, and turned into text once.
 */
#include "StructAnalysisWindow.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "OwnedWindow.h"
#include "ZanState.h"
#include "analysis/StructureAnalysis.h"
#include "net/NetStructure.h"

namespace zandorim {

StructAnalysisWindow::StructAnalysisWindow(QWidget* parent, const QString& title, int windowNumber,
                                           const NetStructure& net)
    : QWidget(parent, OwnedWindowFlags) {
  setObjectName(QStringLiteral("StructAnalysisWindow"));
  setWindowTitle(title);
  if (parent) setWindowIcon(parent->windowIcon());
  resize(Width, Height);
  // Window numbers past the end of the table start again at its first position.
  move(WindowPositions[size_t(windowNumber) % WindowPositions.size()]);

  report_ = new QPlainTextEdit(this);  // owned by the window
  report_->setReadOnly(true);
  report_->setLineWrapMode(QPlainTextEdit::NoWrap);
  report_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));  // the report aligns its columns
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(report_);

  StructureAnalysis analysis = AnalyseStructure(net, false);
  GlobalPropertiesOptions options;
  // Caps the exploration at 64 << 20 = 67108864 bytes.
  options.MemoryLimit = MemoryLimit;
  // Adds to the same analysis object, so it has to come before the report text is made.
  AddBehaviour(analysis, net, options);
  report_->setPlainText(QString::fromStdString(StructureReportText(analysis, NodeNames{})));
}

QString StructAnalysisWindow::ReportText() const { return report_->toPlainText(); }

}  // namespace zandorim
