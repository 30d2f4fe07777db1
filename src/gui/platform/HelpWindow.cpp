/*
 * Shows help pages in a window of their own. WinHelp looks for a help window among the direct
 * children of the asking top-level window or makes a new one, turns it to the key's page through
 * ShowTopic and HelpPageOf, and brings it to the front. Closing a help window deletes it, so the
 * next request builds a fresh one. Help made for a dialog with a parent moves to that parent's
 * window when the dialog finishes, since it would otherwise be destroyed along with the dialog.
 */
#include "HelpWindow.h"

#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "MessageBox.h"

namespace zandorim {

namespace {

struct HelpTopic {
  const char* Key;
  const char* Page;
};

constexpr HelpTopic HelpTopics[] = {
    {"", "qrc:/help/index.html"},
    {"Commands", "qrc:/help/commands.html"},
    {"Tool modes", "qrc:/help/tool-modes.html"},
    {"Rebuild dialog box", "qrc:/help/rebuild-dialog.html"},
    {"File formats", "qrc:/help/file-formats.html"},
    {"Keyboard", "qrc:/help/keyboard.html"},
    {"Procedures", "qrc:/help/procedures.html"},
    {"Using Help", "qrc:/help/using-help.html"},
};

}  // namespace

// Keys are compared whole and in their exact letter case: "Keyboard" finds its page, "keyboard"
// does not. ShowTopic takes the empty result as failure.
QString HelpPageOf(const QString& key) {
  for (const HelpTopic& topic : HelpTopics)
    if (key == QLatin1String(topic.Key)) return QString::fromLatin1(topic.Page);
  return {};
}

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("ZANDORIM.HLP"));
  setWindowTitle(QStringLiteral("ZANDORIM Help"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(520, 440);
  browser_ = new QTextBrowser(this);  // owned by the window
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(13);
  font.setBold(false);
  browser_->setFont(font);
  auto* tools = new QToolBar(this);  // owned by the window
  tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QAction* back = tools->addAction(QStringLiteral("Back"), browser_, &QTextBrowser::backward);
  back->setShortcut(QKeySequence::Back);
  // A new browser has no history; the connections below enable the two buttons once it has some.
  back->setEnabled(false);
  QAction* forward = tools->addAction(QStringLiteral("Forward"), browser_, &QTextBrowser::forward);
  forward->setShortcut(QKeySequence::Forward);
  forward->setEnabled(false);
  QAction* contents = tools->addAction(QStringLiteral("Contents"), this, [this] { ShowTopic(HelpIndexKey); });
  contents->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
  for (QAction* action : {back, forward, contents}) {
    action->setObjectName(action->text());
    action->setShortcutContext(Qt::WindowShortcut);  // the help window's own keys
  }
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tools);
  layout->addWidget(browser_);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool HelpWindow::ShowTopic(const QString& key) {
  const QString page = HelpPageOf(key);
  if (page.isEmpty()) return false;
  browser_->setSource(QUrl(page));
  return true;
}

QString HelpWindow::CurrentPage() const { return browser_->source().toString(); }

namespace {

// Only direct children count: a deeper search could return the help window of a dialog that hangs
// below this window.
HelpWindow* HelpWindowOf(QWidget* top) { return top->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly); }

// Help opened from a dialog outlives it: when the dialog ends, its help window passes to the
// dialog's owner, in place of the one the owner had.
void PassToOwnerAtEnd(QDialog* dialog, HelpWindow* help) {
  // With help as the context object, Qt drops the connection if the help window is deleted before
  // the dialog ends.
  QObject::connect(dialog, &QDialog::finished, help, [dialog, help] {
    QWidget* owner = dialog->parentWidget()->window();
    if (HelpWindow* old = HelpWindowOf(owner)) old->close();
    // setParent hides the window, so its place is saved first and it is shown again afterwards.
    // Passing the flags on keeps it a window; without them it would become a child widget inside
    // the owner.
    const QRect place = help->geometry();
    help->setParent(owner, help->windowFlags());
    help->setGeometry(place);
    help->show();
  });
}

}  // namespace

HelpWindow* WinHelp(QWidget* owner, const QString& key) {
  QWidget* top = owner->window();
  HelpWindow* help = HelpWindowOf(top);
  if (!help) {
    help = new HelpWindow(top);  // owned by the top-level window, deleted on close
    if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->parentWidget()) PassToOwnerAtEnd(dialog, help);
  }
  // A false answer leaves the browser's page as it was, so the index is loaded explicitly after
  // the message.
  if (!help->ShowTopic(key)) {
    MessageBox(owner, QStringLiteral("No help topic for \"%1\"").arg(key), QStringLiteral("Help"),
               MB_OK | MB_ICONEXCLAMATION);
    help->ShowTopic(HelpIndexKey);
  }
  help->show();
  help->raise();
  help->activateWindow();
  return help;
}

}  // namespace zandorim
