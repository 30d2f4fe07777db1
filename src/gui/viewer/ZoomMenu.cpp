/*
 * Builds the zoom popup from one constant table whose rows join a command number, a label, up to
 * three keys and a ReachWindow member function. The menu and the key lookup both take their keys
 * through KeysOf, so they agree for each command. A triggered action calls its row's function on
 * the pane.
 */
#include "ZoomMenu.h"

#include <QMenu>
#include <QMenuBar>
#include <array>

#include "ReachWindow.h"

namespace zandorim {

namespace {

// An item shows its first key after its name, as the program's menu does: "Zoom &In \t+".
struct ZoomItem {
  int Command;
  const char* Name;
  std::array<QKeyCombination, 3> Keys;  // Qt::Key_unknown where an item has fewer
  void (ReachWindow::*Run)();
};

constexpr ZoomItem ZoomItems[] = {
    {CmZoomIn, "Zoom &In", {Qt::Key_Plus, Qt::Key_Equal, Qt::KeypadModifier | Qt::Key_Plus},
     &ReachWindow::ZoomInAtCentre},
    {CmZoomOut, "Zoom &Out", {Qt::Key_Minus, Qt::KeypadModifier | Qt::Key_Minus}, &ReachWindow::ZoomOutAtCentre},
    {CmNormalSize, "&Normal Size", {Qt::CTRL | Qt::Key_0}, &ReachWindow::NormalSize},
    {CmFitToWindow, "&Fit to Window", {Qt::Key_Asterisk, Qt::KeypadModifier | Qt::Key_Asterisk},
     &ReachWindow::FitToWindow},
};

QList<QKeySequence> KeysOf(const ZoomItem& item) {
  QList<QKeySequence> keys;
  for (const QKeyCombination key : item.Keys)
    if (key.key() != Qt::Key_unknown) keys << QKeySequence(key);
  return keys;
}

}  // namespace

QList<QKeySequence> ZoomKeys(int command) {
  for (const ZoomItem& item : ZoomItems)
    if (item.Command == command) return KeysOf(item);
  return {};
}

QMenu* AddZoomMenu(QMenuBar& bar, ReachWindow& pane) {
  QMenu* menu = bar.addMenu(QStringLiteral("&Zoom"));
  menu->menuAction()->setData(ZoomPopupHint);
  for (const ZoomItem& item : ZoomItems) {
    const QList<QKeySequence> keys = KeysOf(item);
    // The first key becomes the text after the tab, so each table row needs at least one key.
    QAction* action = menu->addAction(QString::fromUtf8(item.Name) + QStringLiteral(" \t") +
                                      keys.first().toString(QKeySequence::PortableText));
    action->setData(item.Command);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // The pane is the connection's context: Qt drops the connection when the pane is destroyed, so
    // the captured reference is not used afterwards.
    QObject::connect(action, &QAction::triggered, &pane, [&pane, run = item.Run] { (pane.*run)(); });
  }
  return menu;
}

}  // namespace zandorim
