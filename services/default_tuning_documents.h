#pragma once
// The two built-in JSON documents among the tuning values: the per-level remote
// settings and the state theme table. Built on first use and kept for the process,
// so no static depends on another's construction.
#include <string>

namespace town {

// An object with one member per level number ("1" to "38", "1001" to "1010",
// "5001" to "5006"), each with the per-level members in their fixed order. No code
// of the game reads it; it is carried so that a remote source can replace it.
const std::string& DefaultLevelRemoteSettingsDocument();

// {"themeRemoteDatas": [...]}: the 32 state theme records (themeName, stateName,
// layer1, layer2, layer3) that the theme manager applies to the states.
const std::string& DefaultThemeDocument();

}  // namespace town
