#include "PointerButtons.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace zandorim {

namespace {

// Not owned: the installed object must stay alive until nullptr or another object replaces it.
PointerButtons* installed = nullptr;
constexpr uint32_t RightButton = 3;

xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// The X server's pointer query on the first screen's root window; nothing when the program
// does not run on X11.
std::optional<bool> RightButtonDownOnX11() {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return std::nullopt;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!screen) return std::nullopt;
  // xcb hands over the reply in malloc'd memory, hence std::free; waiting for it costs a round
  // trip to the server.
  const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr), &std::free);
  if (!reply) return std::nullopt;
  return (reply->mask & XCB_BUTTON_MASK_3) != 0;
}

}  // namespace

bool RightButtonDown() {
  if (installed) return installed->RightButtonDown();
  if (const std::optional<bool> down = RightButtonDownOnX11()) return *down;
  return (QGuiApplication::mouseButtons() & Qt::RightButton) != 0;
}

void InstallPointerButtons(PointerButtons* buttons) { installed = buttons; }

bool ScriptedPointerButtons::RightButtonDown() {
  // Counted before the search, so with {2, 3} the first call answers up and the next two down.
  ++polls_;
  return std::find(down_.begin(), down_.end(), polls_) != down_.end();
}

bool IsRightButtonPress(const QByteArray& eventType, const void* message) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit only marks events sent by another client, so it is masked off before comparing
  // types.
  const uint8_t type = event->response_type & 0x7F;
  if (type == XCB_BUTTON_PRESS) return static_cast<const xcb_button_press_event_t*>(message)->detail == RightButton;
  if (type != XCB_GE_GENERIC) return false;
  const auto* press = static_cast<const xcb_input_button_press_event_t*>(message);
  if (press->event_type != XCB_INPUT_BUTTON_PRESS || press->detail != RightButton) return false;
  // Extensions number their generic events independently, so the event type alone proves nothing;
  // the opcode that the server gave the input extension must match too.
  xcb_connection_t* connection = X11Connection();
  const xcb_query_extension_reply_t* input = connection ? xcb_get_extension_data(connection, &xcb_input_id) : nullptr;
  return input && input->present && press->extension == input->major_opcode;
}

}  // namespace zandorim
