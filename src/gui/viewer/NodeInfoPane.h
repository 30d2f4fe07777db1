#pragma once
// NodeInfoPane: the viewer's text pane, a bordered multi-line edit control that describes the
// node last pointed at in the graph pane. It is empty until then.

#include <QPlainTextEdit>
#include <string_view>

namespace zandorim {

class NodeInfoPane : public QPlainTextEdit {
 public:
  explicit NodeInfoPane(QWidget* parent);

  // Replaces the text; "\r\n" ends a line.
  void ShowText(std::string_view text);
};

}  // namespace zandorim
