#pragma once
// The net editor as the main window's New and View/Edit commands make it: a PNDskWindow
// owned by the main window, on the program's graph model and ToolMode, starting an empty
// net when StartWithNewNet is set. Its WindowTable slot empties itself when it goes.

#include <QString>

class QWidget;
class TZanMainWindow;

QWidget* MakeNetEditorWindow(TZanMainWindow& main, const QString& title);
