#pragma once
// Files of the game: where the data folder is, reading with a size cap, and
// replacing a file atomically so a crash mid-write never leaves half a save.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The data folder: `override` when not empty (from --data-dir), else $TOWNLINK_DATA,
// else $XDG_DATA_HOME/townlink, else ~/.local/share/townlink, and with no home at all
// "townlink-data" in the working folder. An empty variable counts as unset, and a
// relative $XDG_DATA_HOME is ignored, as the base-directory rules ask. Not created here.
std::filesystem::path DataFolder(const std::filesystem::path& override = {});
// Creates the folder (and parents) when missing; false when it cannot.
bool EnsureFolder(const std::filesystem::path& folder);

inline constexpr std::uintmax_t kDefaultReadCap = 64u * 1024u * 1024u;

// The whole file, or nothing when it is missing, unreadable or larger than `cap`;
// `error` (when given) receives one line, "<file>: <reason>", the reason being
// "missing", "not a regular file", "too large (N bytes, limit M)" or "read error (...)".
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::uintmax_t cap = kDefaultReadCap,
                                    std::string* error = nullptr);

// Writes a temporary file beside `file`, flushes and fsyncs it, renames it over
// `file` and fsyncs the folder. On failure the old file is untouched, the temporary
// file is removed and `error` (when given) receives "<file>: <what failed> (<why>)".
// Creates no folders: call EnsureFolder first.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

}  // namespace engine
