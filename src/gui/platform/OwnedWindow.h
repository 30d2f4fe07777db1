#pragma once
// The window flags of a working window that the main window owns (the net editor, the
// analytic text window, the viewer): a separate top-level window that stays in front of the
// main window, with a title bar, system menu, minimise, maximise and close boxes. X11 window
// managers keep a window in front of its owner only when it is a dialog-type window (Qt
// gives other windows no WM_TRANSIENT_FOR), so an owned window is one, dressed as a normal
// window.

#include <Qt>

namespace zandorim {

inline constexpr Qt::WindowFlags OwnedWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                    Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                                    Qt::WindowCloseButtonHint;

// The flags of a dialog (the message boxes, the Rebuild dialog, the progress window): a title
// bar with a close box only, since a dialog is neither minimised nor maximised.
inline constexpr Qt::WindowFlags DialogWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

}  // namespace zandorim
