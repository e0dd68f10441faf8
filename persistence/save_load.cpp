#include "persistence/save_load.h"

#include <system_error>

#include "engine/io.h"
#include "engine/log.h"
#include "persistence/sha256.h"

namespace town {
namespace {

// The document holds a handful of pairs; a file far larger is not one of ours.
constexpr std::uintmax_t kDocumentCap = 1024u * 1024u;

}  // namespace

void SaveLoad::Configure(const std::filesystem::path& dataFolder, engine::Log* log) {
  dataFolder_ = dataFolder.string();
  log_ = log;
}

void SaveLoad::ResetInMemory() {
  _dictionary.Clear();
  _savedInformation = SavedInformation{};
  isProgressLoaded = false;
}

std::filesystem::path SaveLoad::DataFolder() {
  return dataFolder_.empty() ? engine::DataFolder() : std::filesystem::path(dataFolder_);
}

void SaveLoad::Report(std::string_view line, bool warning) {
  if (!log_) return;
  if (warning)
    log_->Warning(line);
  else
    log_->Info(line);
}

// ---- values ----------------------------------------------------------------------------

const std::string* SaveLoad::StoredText(std::string_view key) {
  if (!isProgressLoaded) LoadProgress();
  return _dictionary.Find(key);
}

void SaveLoad::StoreText(std::string_view key, std::string text) {
  if (!isProgressLoaded) LoadProgress();
  _dictionary.Set(key, std::move(text));
}

void SaveLoad::ReportUndecodable(std::string_view key) {
  Report("Progress value \"" + std::string(key) + "\" cannot be read; using its default", true);
}

// ---- the document --------------------------------------------------------------------------

std::string SaveLoad::HashGenerator(std::string_view saveContent) { return Sha256Hex(saveContent); }

void SaveLoad::DictionaryToList() {
  _savedInformation._savedData.clear();
  for (const auto& [key, value] : _dictionary) _savedInformation._savedData.push_back({key, value});
}

void SaveLoad::ListToDictionary() {
  _dictionary.Clear();
  for (const DictionaryParsing& pair : _savedInformation._savedData) _dictionary.Set(pair._key, pair._value);
}

std::string SaveLoad::SavedJSON() {
  DictionaryToList();
  _savedInformation.hashValue = HashGenerator(PairListJson(_savedInformation._savedData));
  return DocumentJson(_savedInformation);
}

bool SaveLoad::SaveProgress() {
  const std::string text = SavedJSON();
  const std::filesystem::path path = GetPath();
  std::string error;
  if (!engine::EnsureFolder(path.parent_path()) || !engine::WriteFileAtomic(path, text, &error)) {
    Report("Progress could not be saved to " + path.string() + (error.empty() ? "" : ": " + error), true);
    return false;
  }
  return true;
}

void SaveLoad::LoadProgress() {
  const std::filesystem::path path = GetPath();
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored)) {
    std::string problem;
    std::optional<std::string> text = engine::ReadFile(path, kDocumentCap, &problem);
    std::optional<SavedInformation> document = text ? ParseDocument(*text, &problem) : std::nullopt;
    if (document && HashGenerator(PairListJson(document->_savedData)) != document->hashValue)
      problem = "the hash does not match the pairs";
    if (document && problem.empty()) {
      _savedInformation = std::move(*document);
    } else {
      // A document we cannot trust is treated as edited by hand: the progress and
      // the level snapshot beside it go, and a fresh empty document replaces them.
      Report("Progress document " + path.string() + ": " + problem, true);
      _savedInformation = SavedInformation{};
      DeleteProgress();
      SaveProgress();
      Report("File tampering detected. Resetting Progress", true);
    }
    Report("Game Load Successful: " + path.string(), false);
  } else {
    SaveProgress();
    Report("New Game Creation Successful: " + path.string(), false);
  }
  ListToDictionary();
  isProgressLoaded = true;
}

std::filesystem::path SaveLoad::GetPath() {
  return DataFolder() / (fileName + std::string(DataFiles::kProgressExtension));
}

std::filesystem::path SaveLoad::GetPath2() { return DataFiles::GameDataFile(DataFolder()); }

void SaveLoad::DeleteProgress() {
  std::error_code ignored;
  std::filesystem::remove(GetPath(), ignored);
  std::filesystem::remove(GetPath2(), ignored);
}

}  // namespace town
