#pragma once
// Save (command 2), Save As (command 3) and the question asked before changed work is
// dropped.
//
// Save writes the current net under CurrentFileName: the NET file and the picture file beside
// it, replaced together (WriteNetAndPicture), so that a failure leaves the old pair whole and says so in
// a message box. An untitled net is named first, as Save As does. Save As asks for the name in
// the save dialog ("Save File As", "NET files (*.NET)", default extension "net"), asks before
// a file is replaced, writes, and then the net goes by the new name: CurrentFileName, the
// titles of the open windows, the work-file names, and GraphBuilt with View and Continue,
// set by whether a GraphFile stands beside the new name.

#include <QString>
#include <functional>

namespace zandorim {

class TZanMainWindow;

// Whether the net was written.
bool SaveNet(TZanMainWindow& main);
bool SaveNetAs(TZanMainWindow& main);

// Before New, Open, Exit, closing the main window or the end of the session drops the net:
// when the net differs from the one last saved or opened, asks "Save changes to NAME?" (Yes,
// No, Cancel). Yes saves as Save does; No drops the changes. Whether the caller may go on:
// false after Cancel, and when the save was cancelled or failed.
bool MayDropChanges(TZanMainWindow& main);

// What the end of the desktop session lets the program do; the main window fills it from
// Qt's session manager.
struct SessionEnd {
  std::function<bool()> AllowsInteraction;  // waits for the turn to ask the user; false: none given
  std::function<void()> Release;            // the user was asked: the other programs may go on
  std::function<void()> Cancel;             // the session should not end
};

// At the end of the desktop session: nothing to do while the net is unchanged (no turn is asked
// for). Otherwise asks as MayDropChanges does; when the user may go on, releases the turn (after
// No the changes count as dropped, so that closing the main window at the end of the session
// does not ask again), and after Cancel or a failed save cancels the end of the session.
// Without a turn to ask, the changed work is kept: the end of the session is cancelled and no
// file is written.
void AnswerSessionEnd(TZanMainWindow& main, const SessionEnd& session);

// The texts of the questions and of the failure report.
QString SaveChangesQuestion(const QString& name);
QString ReplaceQuestion(const QString& name);
inline const QString SaveChangesCaption = QStringLiteral("ZANDORIM");
inline const QString SaveAsTitle = QStringLiteral("Save File As");

}  // namespace zandorim
