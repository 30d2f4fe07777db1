/*
 * Pushes a cursor on Qt's override stack and pops it on destruction, so uses can nest.
 */
#include "WaitCursor.h"

#include <QGuiApplication>

namespace zandorim {

WaitCursor::WaitCursor(const QCursor& cursor) { QGuiApplication::setOverrideCursor(cursor); }

WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace zandorim
