/*
 * Empty defaults: an override replaces just the hooks it needs, the rest stay inert.
 */
#include "WindowFactory.h"

QWidget* WindowFactory::MakeNetEditor(TZanMainWindow&, const QString&) { return nullptr; }

QWidget* WindowFactory::MakeViewer(TZanMainWindow&, const QString&) { return nullptr; }

void WindowFactory::Rebuild(TZanMainWindow&) {}

void WindowFactory::Continue(TZanMainWindow&) {}
