/*
 * Pushes a cursor onto Qt's override stack and pops it again, so nested uses unwind in order.
 */
#include "WaitCursor.h"

#include <QGuiApplication>

WaitCursor::WaitCursor(const QCursor& cursor) { QGuiApplication::setOverrideCursor(cursor); }

WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
