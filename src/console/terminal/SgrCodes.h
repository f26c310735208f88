// The Select Graphic Rendition parameter numbers the renderer sends.
#pragma once

namespace meridante::sgr {

inline constexpr int kReset = 0;
inline constexpr int kBold = 1;
inline constexpr int kBlink = 5;
inline constexpr int kReverse = 7;
inline constexpr int kNormalIntensity = 22;  // bold off
inline constexpr int kBlinkOff = 25;
inline constexpr int kReverseOff = 27;
inline constexpr int kForeground = 30;        // + ANSI color 0-7
inline constexpr int kBackground = 40;        // + ANSI color 0-7
inline constexpr int kBrightForeground = 90;  // + ANSI color 0-7, the bright eight
inline constexpr int kExtendedForeground = 38;
inline constexpr int kExtendedBackground = 48;
inline constexpr int kIndexedColor = 5;  // 38;5;n: entry n of the 256-color palette
inline constexpr int kRgbColor = 2;      // 38;2;r;g;b

}  // namespace meridante::sgr
