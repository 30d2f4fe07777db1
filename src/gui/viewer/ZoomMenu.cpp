/*
 * Builds the zoom popup from one table: a row's command number becomes the action's data and finds
 * its keys in ZoomKeys, and its member pointer is what the action calls on the pane.
 */
#include "ZoomMenu.h"

#include <QMenu>
#include <QMenuBar>

#include "ReachWindow.h"

namespace {

struct ZoomItem {
  int Command;
  const char* Text;
  void (ReachWindow::*Run)();
};

// The text after the tab is only shown; the working keys come from ZoomKeys, so change both
// together.
constexpr ZoomItem ZoomItems[] = {
    {CmZoomIn, "Zoom &In \t+", &ReachWindow::ZoomInAtCentre},
    {CmZoomOut, "Zoom &Out \t-", &ReachWindow::ZoomOutAtCentre},
    {CmNormalSize, "&Normal Size \tCtrl+0", &ReachWindow::NormalSize},
    {CmFitToWindow, "&Fit to Window \t*", &ReachWindow::FitToWindow},
};

}  // namespace

QList<QKeySequence> ZoomKeys(int command) {
  switch (command) {
    case CmZoomIn: return {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)};
    case CmZoomOut: return {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)};
    case CmNormalSize: return {QKeySequence(Qt::CTRL | Qt::Key_0)};
    case CmFitToWindow: return {QKeySequence(Qt::Key_Asterisk), QKeySequence(Qt::KeypadModifier | Qt::Key_Asterisk)};
    default: return {};
  }
}

QMenu* AddZoomMenu(QMenuBar& bar, ReachWindow& pane) {
  QMenu* menu = bar.addMenu(QStringLiteral("&Zoom"));
  menu->menuAction()->setData(ZoomPopupHint);
  for (const ZoomItem& item : ZoomItems) {
    QAction* action = menu->addAction(QString::fromUtf8(item.Text));
    action->setData(item.Command);
    action->setShortcuts(ZoomKeys(item.Command));
    action->setShortcutContext(Qt::WindowShortcut);
    // With the pane as context the connection ends when the pane is destroyed, so the captured
    // reference is not used after that.
    QObject::connect(action, &QAction::triggered, &pane, [&pane, run = item.Run] { (pane.*run)(); });
  }
  return menu;
}
