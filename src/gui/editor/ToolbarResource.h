#pragma once
// RCDATA 20, the editor's toolbar, as 16-bit little-endian words:
//   head    10 14 44 44 2 8       the last word is the number of buttons
//   buttons 8 11 500, 9 12 501, 1 14 502, 1 13 503, 1 15 504, 1 16 505, 1 17 506, 1 18 507
//           one (style, bitmap, command) triple per button, first to last
//   end     0
// The toolbar takes the first head word as the left margin and the third as the distance
// from one button to the next; the style words and the other head words change nothing.

#include <cstdint>

namespace zandorim {

inline constexpr uint8_t kToolbarResource20[] = {
    10, 0, 14, 0, 44, 0, 44, 0, 2, 0, 8, 0,               //
    8, 0, 11, 0, 0xF4, 0x01, 9, 0, 12, 0, 0xF5, 0x01,      // 500, 501
    1, 0, 14, 0, 0xF6, 0x01, 1, 0, 13, 0, 0xF7, 0x01,      // 502, 503
    1, 0, 15, 0, 0xF8, 0x01, 1, 0, 16, 0, 0xF9, 0x01,      // 504, 505
    1, 0, 17, 0, 0xFA, 0x01, 1, 0, 18, 0, 0xFB, 0x01,      // 506, 507
    0, 0,
};

}  // namespace zandorim
