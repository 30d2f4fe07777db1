#pragma once
// The main window's own commands: opening and starting nets, their windows, the viewer of
// the reachability graph, information, help and the end of the program. Open, New and Exit
// first ask about changed work (MayDropChanges, SaveCommands.h). Each carries out
// the menu command of its name on the main window; the table in MainCommands.cpp lists them.

#include <QString>

namespace zandorim {

class TZanMainWindow;

namespace ShellCommands {

void Open(TZanMainWindow& main);
// Open once the file is chosen: the net of the path is loaded (with Open's messages) and shown.
void OpenFile(TZanMainWindow& main, const QString& path);
// A NET file dropped on a window of the program: the question about changed work, then
// OpenFile.
void OpenDropped(TZanMainWindow& main, const QString& path);
// The NET file named on the command line: OpenFile with its absolute path.
void OpenAtStart(TZanMainWindow& main, const QString& path);
void GetInfo(TZanMainWindow& main);
void Exit(TZanMainWindow& main);
void About(TZanMainWindow& main);
void New(TZanMainWindow& main);
void ViewEdit(TZanMainWindow& main);
void AnalyticView(TZanMainWindow& main);
void ViewReachGraph(TZanMainWindow& main);
void HelpIndex(TZanMainWindow& main);
// The help page of a key: "Keyboard", "Commands", "Procedures", "Using Help".
void HelpPage(TZanMainWindow& main, const QString& key);

}  // namespace ShellCommands

}  // namespace zandorim
