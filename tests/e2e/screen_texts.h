// Texts by which the pseudo-terminal tests know the screen the program shows.
#pragma once

namespace e2e {

inline constexpr char kMenuTitle[] = "V  E  S  K  A  R";
inline constexpr char kHelpTitle[] = "VESKAR V1.0 - Hilfe";
inline constexpr char kExitQuestion[] = "VESKAR V1.0 wirklich beenden? J/N";
inline constexpr char kTooSmall[] = "Das Fenster ist zu klein";

}  // namespace e2e
