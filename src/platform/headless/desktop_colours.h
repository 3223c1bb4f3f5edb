// The plain look of the desktop's own windows, 0x00RRGGBB.
#pragma once

#include <cstdint>

namespace headless::colours {

constexpr std::uint32_t kFace = 0xF0F0F0;  // menu and dialog background
constexpr std::uint32_t kText = 0x202020;
constexpr std::uint32_t kSystemText = 0x000000;  // the window-text colour
constexpr std::uint32_t kMenuBorder = 0x979797;
constexpr std::uint32_t kSeparator = 0xBDBDBD;
constexpr std::uint32_t kWindowFrame = 0xD4D0C8;
constexpr std::uint32_t kWindowOutline = 0x404040;
constexpr std::uint32_t kTitleBar = 0x1F4E99;
constexpr std::uint32_t kTitleText = 0xFFFFFF;
constexpr std::uint32_t kCloseBox = 0xD4D0C8;
constexpr std::uint32_t kButtonFace = 0xE1E1E1;
constexpr std::uint32_t kButtonBorder = 0xADADAD;
constexpr std::uint32_t kDefaultButtonBorder = 0x0078D7;

}  // namespace headless::colours
