#include "app/desktop/ui_fonts.h"

#include <cstdlib>
#include <optional>

#include "app/desktop/font_atlas.h"
#include "engine/io.h"
#include "engine/log.h"

namespace town {
namespace {

// A UI font file is a few hundred kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxFontBytes = 16u * 1024u * 1024u;

std::string FolderList(const std::vector<std::filesystem::path>& folders) {
  std::string text;
  for (const std::filesystem::path& folder : folders) text += (text.empty() ? "" : ", ") + folder.string();
  return text;
}

// Loads the first copy of `file` that is a font; true when one was.
bool LoadFace(FontAtlas& atlas, FontFace face, const char* file, engine::Log& log) {
  const std::vector<std::filesystem::path> folders = FontFolders();
  for (const std::filesystem::path& folder : folders) {
    const std::filesystem::path path = folder / file;
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) continue;
    std::string error;
    const std::optional<std::string> bytes = engine::ReadFile(path, kMaxFontBytes, &error);
    if (!bytes) {
      log.Warning("townlink: UI font " + error);
      continue;
    }
    if (atlas.LoadFace(face, std::vector<unsigned char>(bytes->begin(), bytes->end()), error)) {
      log.Info("townlink: UI font " + path.string());
      return true;
    }
    log.Warning("townlink: UI font " + path.string() + " skipped: " + error);
  }
  return false;
}

}  // namespace

std::vector<std::filesystem::path> FontFolders() {
  if (const char* dir = std::getenv("TOWNLINK_FONT_DIR"); dir && *dir) return {dir};
  return {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
          "/usr/local/share/fonts"};
}

void LoadUiFonts(FontAtlas& atlas, engine::Log& log) {
  const std::string where = " (looked in " + FolderList(FontFolders()) + "; install fonts-dejavu-core)";
  if (!LoadFace(atlas, FontFace::Regular, kRegularFontFile, log)) {
    log.Warning(std::string("townlink: UI font ") + kRegularFontFile + " not found" + where +
                ": text shows as plain boxes");
    return;
  }
  if (!LoadFace(atlas, FontFace::Bold, kBoldFontFile, log))
    log.Warning(std::string("townlink: UI font ") + kBoldFontFile + " not found" + where +
                ": bold text uses the regular face");
}

}  // namespace town
