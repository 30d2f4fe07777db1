/*
 * Takes a net file through reading, the user's consent, layout and writing, and returns true only
 * when all four succeed. Each step depends on the one before, so the write is reached only with a
 * finished layout.
 */
#include "AutomaticPictureOffer.h"

#include <QFile>
#include <QFileInfo>

#include "AutomaticPicture.h"
#include "MessageBox.h"
#include "editor/PictureFile.h"
#include "net/NetFile.h"
#include "net/WorkFileNames.h"

namespace zandorim {

namespace {

const QString Caption = QStringLiteral("Automatic layout");

// Only the last part of the path is shown: "/nets/a.net" becomes "a.net".
QString Shown(const std::string& file) {
  return QFileInfo(QFile::decodeName(QByteArray::fromStdString(file))).fileName();
}

// The constant false lets a caller show the reason and leave in one return statement.
bool Refused(QWidget* owner, const QString& why) {
  MessageBox(owner, why, Caption, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace

bool OfferAutomaticPicture(QWidget* owner, const std::string& netFile) {
  // Only a net that reads can be laid out; the message already shown says enough otherwise.
  const Result<std::unique_ptr<NetStructure>> net = ReadNetFile(netFile);
  if (!net) return false;
  const std::string pictureFile = PictureFileName(netFile);
  const QString question = QStringLiteral("%1 has no picture. Lay the net out automatically and save its picture as %2?")
                               .arg(Shown(netFile), Shown(pictureFile));
  if (MessageBox(owner, question, Caption, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  // The first star opens the Result, the second the unique_ptr in it; the check of net above makes
  // the first one valid.
  const Result<AutomaticPicture> laid = LayOutPicture(**net);
  if (!laid) return Refused(owner, QString::fromStdString("No picture: " + laid.Error().Message + "."));
  if (const Result<> written = zandorim::WritePictureOfNet(netFile, pictureFile, laid->Elements); !written)
    return Refused(owner, QString::fromStdString(written.Error().Message));
  return true;
}

}  // namespace zandorim
