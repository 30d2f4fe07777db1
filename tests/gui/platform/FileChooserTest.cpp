/*
 * Checks two ways of answering a request for a file to open: the real Qt dialog and a scripted
 * chooser that replays prepared answers. ChooseFileToOpen blocks while the dialog is up, so a
 * dialog test first gives WhenModal a callback that inspects the dialog and ends it with accept or
 * reject, and makes the call afterwards. What the callback saw is carried out in captured locals
 * and checked once the call has returned.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QTest>

#include "FileChooser.h"
#include "GuiTest.h"
#include "TestFiles.h"

namespace zandorim {

namespace {

const OpenFileRequest kOpenRequest{"Open a File", "NET files (*.NET)", "net", "*.net"};

class QtFileChooserTest : public testing::Test {
 protected:
  TempDir dir;
  QtFileChooser chooser;
  QWidget owner;
};

TEST_F(QtFileChooserTest, ShowsTheRequestAndReturnsTheChosenPath) {
  const std::string net = dir.Write("DEMO.NET", "NET 0 0");
  QFileDialog* seen = nullptr;
  WhenModal([&](QWidget* modal) {
    seen = dynamic_cast<QFileDialog*>(modal);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->windowTitle(), "Open a File");
    EXPECT_EQ(seen->nameFilters(), QStringList{"NET files (*.NET)"});
    EXPECT_EQ(seen->defaultSuffix(), "net");
    EXPECT_EQ(seen->parentWidget(), &owner);
    seen->selectFile(QString::fromStdString(net));
    // QFileDialog makes accept() protected, while QDialog has it public; the call through the base
    // still reaches the file dialog's own version.
    static_cast<QDialog*>(seen)->accept();
  });
  OpenFileRequest request = kOpenRequest;
  request.InitialName = QString::fromStdString(dir.File("last.net"));
  EXPECT_EQ(chooser.ChooseFileToOpen(&owner, request), QString::fromStdString(net));
  // An ASSERT in the callback leaves the callback only, so the pointer is checked again here. It
  // is compared and not followed, because the dialog may be gone by now.
  EXPECT_NE(seen, nullptr);
}

TEST_F(QtFileChooserTest, TheFilterMatchesNetFilesInAnyLetterCase) {
  dir.Write("upper.NET", "");
  dir.Write("lower.net", "");
  dir.Write("mixed.Net", "");
  dir.Write("other.txt", "");
  const QString folder = QString::fromStdString(dir.Path().string());
  QStringList listed;
  WhenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(folder);
    // The dialog's own model, with the filter applied.
    auto* view = dialog->findChild<QAbstractItemView*>("listView");
    ASSERT_NE(view, nullptr);
    // The file list is filled in the background. Waiting for at least three rows, not exactly
    // three, lets a wrongly listed fourth file show up in the comparison below.
    WaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 3; });
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
      listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
    static_cast<QDialog*>(dialog)->reject();
  });
  EXPECT_EQ(chooser.ChooseFileToOpen(&owner, kOpenRequest), std::nullopt);
  listed.sort();
  EXPECT_EQ(listed, (QStringList{"lower.net", "mixed.Net", "upper.NET"}));
}

TEST_F(QtFileChooserTest, StartsWithThePatternInTheNameFieldAndColumnsThatReadWhole) {
  dir.Write("a-net-with-a-rather-long-name-for-its-folder.net", "NET 0 0");
  QString nameField;
  WhenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    // These object names belong to the widgets Qt builds for its own dialog; a native dialog of
    // the platform would not have them.
    nameField = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
    auto* details = dialog->findChild<QTreeView*>("treeView");
    ASSERT_NE(details, nullptr);
    details->setVisible(true);
    const QHeaderView* header = details->header();
    // Whether name, size and type are shown whole, for every file listed.
    auto readWhole = [&] {
      // Without rows the loop below would have nothing to refuse, so an unfilled list must count
      // as not ready and be tried again.
      if (details->model()->rowCount(details->rootIndex()) < 1) return false;
      for (int column : {0, 1, 2}) {
        // A column fails if it is hidden, narrower than its heading, or runs past the right edge:
        // one that starts at 200 and is 150 wide needs a viewport of at least 350.
        if (header->isSectionHidden(column) || header->sectionSize(column) < header->sectionSizeHint(column) ||
            header->sectionViewportPosition(column) + header->sectionSize(column) > details->viewport()->width())
          return false;
        for (int row = 0; row < details->model()->rowCount(details->rootIndex()); ++row) {
          // Taking the font from the view makes the width hint match the text as the view draws
          // it.
          QStyleOptionViewItem option;
          option.initFrom(details);
          const QModelIndex item = details->model()->index(row, column, details->rootIndex());
          if (header->sectionSize(column) < details->itemDelegate()->sizeHint(option, item).width()) return false;
        }
      }
      return true;
    };
    EXPECT_TRUE(WaitFor(readWhole));
    static_cast<QDialog*>(dialog)->reject();
  });
  OpenFileRequest request = kOpenRequest;
  request.InitialName = QString::fromStdString(dir.File("*.net"));
  EXPECT_EQ(chooser.ChooseFileToOpen(&owner, request), std::nullopt);
  EXPECT_EQ(nameField, "*.net");
}

TEST(ScriptedFileChooser, AnswersInOrderAndCancelsWhenItRunsOut) {
  ScriptedFileChooser chooser;
  chooser.choose(QStringLiteral("/nets/a.net"));
  // A scripted cancel and an exhausted script give the same answer, so the third call below is the
  // one that tests running out. It is still recorded as a request.
  chooser.choose(std::nullopt);
  EXPECT_EQ(chooser.ChooseFileToOpen(nullptr, kOpenRequest), QStringLiteral("/nets/a.net"));
  EXPECT_EQ(chooser.ChooseFileToOpen(nullptr, kOpenRequest), std::nullopt);
  EXPECT_EQ(chooser.ChooseFileToOpen(nullptr, kOpenRequest), std::nullopt);
  ASSERT_EQ(chooser.requests().size(), 3u);
  EXPECT_EQ(chooser.requests()[0], kOpenRequest);
}

}  // namespace

}  // namespace zandorim
