/*
 * Wraps Qt's Fusion style and answers a single style hint itself, passing the others through.
 */
#include "MenuStyle.h"

#include <QApplication>
#include <QStyleFactory>

namespace zandorim {

MenuStyle::MenuStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
  if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void InstallMenuStyle() {
  // A later call finds the style in place and leaves it, so no second instance is made.
  if (dynamic_cast<MenuStyle*>(QApplication::style())) return;
  QApplication::setStyle(new MenuStyle);  // the application owns its style
}

}  // namespace zandorim
