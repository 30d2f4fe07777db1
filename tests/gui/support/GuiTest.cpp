#include "GuiTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

namespace zandorim {

bool WaitFor(const std::function<bool()>& condition, int milliseconds) {
  return QTest::qWaitFor(condition, milliseconds);
}

namespace {

// Runs the action on the modal window; if the window is still up afterwards (the action
// failed an assertion half-way, or forgot to end it), it is closed so that the exec() that
// waits for it returns and the test goes on to report, instead of hanging.
void EndAfter(QWidget* modal, const std::function<void(QWidget*)>& action) {
  QPointer<QWidget> window(modal);
  const bool failedBefore = testing::Test::HasFailure();
  action(modal);
  if (!window || !window->isVisible()) return;
  if (!testing::Test::HasFailure() || failedBefore)
    ADD_FAILURE() << "The modal window \"" << window->windowTitle().toStdString()
                  << "\" was left open by the test's action; closed it.";
  if (auto* dialog = qobject_cast<QDialog*>(window.data()))
    dialog->reject();
  else
    window->close();
}

}  // namespace

void WhenModal(std::function<void(QWidget*)> action, int milliseconds) {
  auto* timer = new QTimer;  // deletes itself once it has fired or given up
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, clock, action = std::move(action), milliseconds] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal && clock->elapsed() < milliseconds) return;
    timer->stop();
    timer->deleteLater();
    if (modal) EndAfter(modal, action);
  });
  timer->start();
}

bool Activate(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
  return WaitFor([window] { return QApplication::activeWindow() == window; });
}

bool StaysInFrontOf(const QWidget* window, const QWidget* owner) {
  const Qt::WindowFlags flags = window->windowFlags();
  return window->isWindow() && window->windowType() == Qt::Dialog && window->windowHandle() != nullptr &&
         window->windowHandle()->transientParent() == owner->windowHandle() &&
         flags.testFlags(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
}

bool HasDialogDecorationsOnly(const QWidget* window) {
  const Qt::WindowFlags flags = window->windowFlags();
  return window->isWindow() && window->windowType() == Qt::Dialog &&
         flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) &&
         !flags.testAnyFlags(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
}

NoNewPainterThreads::NoNewPainterThreads() {
  QThreadPool* pool = QThreadPool::globalInstance();
  maxThreads_ = pool->maxThreadCount();
  expiry_ = pool->expiryTimeout();
  // With one thread at most, a task finds that thread busy and waits in the queue, or finds it
  // idle; the pool starts a new one only when it has none. The task run here makes sure it
  // has one, which then never expires.
  pool->setExpiryTimeout(-1);
  pool->setMaxThreadCount(1);
  QSemaphore ran;
  pool->start([&ran] { ran.release(); });
  ran.acquire();
}

NoNewPainterThreads::~NoNewPainterThreads() {
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setMaxThreadCount(maxThreads_);
  pool->setExpiryTimeout(expiry_);
}

}  // namespace zandorim
