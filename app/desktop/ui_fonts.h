#pragma once
// Finds the UI's fonts on this system and loads them into the atlas. The fonts come
// from a Debian package (fonts-dejavu-core, installed by scripts/setup); other
// systems keep the same files elsewhere, and TOWNLINK_FONT_DIR names the one folder
// to look in instead. A missing font is logged once and the UI still works: text
// then shows as plain boxes.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Log;
}

namespace town {

class FontAtlas;

inline constexpr const char* kRegularFontFile = "DejaVuSans.ttf";
inline constexpr const char* kBoldFontFile = "DejaVuSans-Bold.ttf";

// Where to look, in order: $TOWNLINK_FONT_DIR alone when it is set, else the usual
// font folders.
std::vector<std::filesystem::path> FontFolders();

// Loads both faces; the log says which files were used or what is missing.
void LoadUiFonts(FontAtlas& atlas, engine::Log& log);

}  // namespace town
