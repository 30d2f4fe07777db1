#pragma once
// The program's widget style: Fusion, except that a grayed menu item can be highlighted
// (by keyboard and mouse, without being triggered), so that its status-line hint shows.

#include <QProxyStyle>

namespace zandorim {

class MenuStyle : public QProxyStyle {
 public:
  MenuStyle();
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
};

// Makes MenuStyle the application's style, once.
void InstallMenuStyle();

}  // namespace zandorim
