#include "GuiTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

bool WaitFor(const std::function<bool()>& condition, int milliseconds) {
  return QTest::qWaitFor(condition, milliseconds);
}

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
    if (modal) action(modal);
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
