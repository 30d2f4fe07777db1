#pragma once
// Shows the wait cursor for the lifetime of the object and puts the previous cursor back.

#include <QCursor>

namespace zandorim {

class WaitCursor {
 public:
  explicit WaitCursor(const QCursor& cursor);
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace zandorim
