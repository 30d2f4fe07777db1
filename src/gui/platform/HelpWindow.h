#pragma once
// The program's help: pages we write, bundled with the program, shown in a window of ours
// that opens at the index or at the page of a key such as "Rebuild dialog box". The window
// belongs to the top-level window of its owner (so that it can be used while that window is
// a modal dialog; when the dialog ends it passes to the dialog's owner and stays open) and is
// reused while it stays open. A small toolbar goes back, forward and to the contents, with
// the usual keys (Alt+Left, Alt+Right, Alt+Home); Escape closes the window.

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace zandorim {

inline const QString HelpIndexKey;  // the empty key: the index

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* owner);

  // Shows the page of the key; false, and nothing changed, when no page has that key.
  bool ShowTopic(const QString& key);
  // The resource path of the page shown.
  QString CurrentPage() const;
  QTextBrowser& Browser() { return *browser_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTextBrowser* browser_;
};

// The page of a key, as a resource path; empty when no page has the key.
QString HelpPageOf(const QString& key);

// Opens the help window of the owner's top-level window at the key's page and returns it.
// A key without a page gets a message, and the index.
HelpWindow* WinHelp(QWidget* owner, const QString& key);

}  // namespace zandorim
