#include "core/level_manager.h"

#include <algorithm>
#include <string_view>

#include "board/grid_manager.h"
#include "core/game_manager.h"
#include "core/global_variables.h"
#include "core/level_board_builder.h"
#include "economy/day_management.h"
#include "economy/tools_manager.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "persistence/save_load.h"
#include "traffic/pooling_manager.h"

namespace town {
namespace {

// The level order text is split on this, as the tuning value writes it.
constexpr char kLevelSeparator = '/';

std::vector<std::string> SplitOrder(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(kLevelSeparator, start);
    pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return pieces;
    start = end + 1;
  }
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  return text.substr(first, last - first + 1);
}

// A record's rotation as authored; the zero quaternion (what a new record holds)
// means no rotation rather than a degenerate one.
engine::Quat BoardRotation(const LevelData& record) {
  const engine::Quat& q = record.OffSetRotation;
  const float length = glm::length(q);
  if (length == 0.0f) return engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
  return q / length;
}

}  // namespace

LevelManager::LevelManager(std::vector<LevelPatternData> catalogue, engine::Log* log)
    : defaultallLevels(std::move(catalogue)), log_(log) {}

int LevelManager::LevelIndexFor(int level, int count) {
  if (count <= 0) return 0;
  level = std::max(level, 1);
  return level <= count ? level - 1 : level % count;
}

std::string LevelManager::LevelLabel(bool isTutorial, int level) {
  return isTutorial ? "TUTORIAL" : "LEVEL " + std::to_string(level);
}

void LevelManager::Report(const std::string& line, bool error) const {
  if (!log_) return;
  if (error)
    log_->Error(line);
  else
    log_->Warning(line);
}

void LevelManager::Awake() {
  if (engine::GameObject* loading = LoadingUi.Get()) loading->SetActive(true);
  if (PoolingManager* pools = PoolingManager::Instance) {
    EarneadMoney = 0;
    pools->ResetPoolForEveryLevelEnd(PoolingManager::kCarKey);
    pools->ResetPoolForEveryLevelEnd(PoolingManager::kTruckKey);
  }
  IsHasRemoteLevelSettings = false;
  Instance = this;
  PlaceBottomPanel();

  SetLevelData();
  if (allLevels.empty()) {
    // Nothing to divide the level number by: stop here, on the loading screen.
    Report(
        "LevelManager: no level of the level order or of the built-in order is in the level catalogue; no level "
        "can start",
        true);
    return;
  }
  const int saved = SaveLoad::Fetch(SaveKeys::_level);
  if (saved < 1)
    Report("LevelManager: saved level number " + std::to_string(saved) + " is below 1; playing level 1", false);
  startLevel = std::max(saved, 1);
  IsTutorial = startLevel < 2;
  currentLevel = LevelIndexFor(startLevel, static_cast<int>(allLevels.size()));
  ActivateLevel(currentLevel);
  GameManager::Instance().isPlaying = true;
  _startLevel.SetValue(startLevel);
  _currentLevel.SetValue(currentLevel);
}

void LevelManager::PlaceBottomPanel() {
  engine::UiRect* panel = bottomPanel.Get();
  if (!panel) return;
  const RemoteConfigManager* tuning = GlobalVariables::RemoteConfig.get();
  const bool banner = tuning && tuning->BannerActive == 1;
  const bool adsShown = !prefs_ || prefs_->GetInt("AllAds", 1) == 1;
  panel->anchoredPosition.y = banner && adsShown ? kBottomPanelWithBanner : kBottomPanelWithoutBanner;
}

void LevelManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LevelManager::RebuildOrder(const std::string& pattern) {
  allLevels.clear();
  for (const std::string& name : SplitOrder(pattern)) SetLevel(name);
}

void LevelManager::SetLevelData() {
  const RemoteConfigManager* tuning = GlobalVariables::RemoteConfig.get();
  const RemoteConfigManager defaults;  // the built-in values, when start-up made no tuning object
  const RemoteConfigManager& config = tuning ? *tuning : defaults;
  RebuildOrder(config.RemoteLevelPattern);
  if (!allLevels.empty()) return;
  Report("LevelManager: no name of the level order \"" + config.RemoteLevelPattern +
             "\" is in the level catalogue; using the built-in order \"" + config.DefaultLevelPattern + "\"",
         false);
  RebuildOrder(config.DefaultLevelPattern);
}

void LevelManager::SetLevel(const std::string& levelName) {
  const auto found = std::find_if(defaultallLevels.begin(), defaultallLevels.end(),
                                  [&](const LevelPatternData& entry) { return entry.levelName == levelName; });
  if (found != defaultallLevels.end()) allLevels.push_back(*found);
}

void LevelManager::ActivateLevel(int levelNumber) {
  if (levelNumber < 0 || levelNumber >= static_cast<int>(allLevels.size())) {
    Report("LevelManager: no level at index " + std::to_string(levelNumber), true);
    return;
  }
  activeIndex_ = levelNumber;
  const LevelPatternData& level = allLevels[static_cast<size_t>(levelNumber)];
  const LevelData& record = level.levelScriptable;
  if (ToolsManager* tools = ToolsManager::Instance)
    tools->SetLevelSettings(record);
  else
    Report("LevelManager: no construction tools in the scene to take the level's budgets", false);
  engine::GameObject* parentObject = Levels.Get();
  engine::Transform* parent = parentObject ? &parentObject->GetTransform() : nullptr;
  engine::GameObject& root = GetScene().CreateObject(level.levelName, parent);
  root.GetTransform().SetPosition(record.Offset);
  root.GetTransform().SetRotation(BoardRotation(record));
  Board = engine::Ref<engine::GameObject>(&root);
  if (boardBuilder_) boardBuilder_->BuildBoard(level, root);

  GridManager* grid = GridManager::Instance;
  if (!grid) {
    Report("LevelManager: no grid in the scene, so the board has no cells", true);
    return;
  }
  grid->SetInitialRoad(level.levelPrefab->Road.StartPoint, level.levelPrefab->Road.EndPoint);
  grid->InitGrid(record.GridRowCount, record.GridColumnCount);
}

void LevelManager::SetMainMenuUis() {
  if (engine::GameObject* loading = LoadingUi.Get()) loading->SetActive(false);
  const auto set = [](engine::Ref<engine::Label>& label, std::string text) {
    if (engine::Label* shown = label.Get()) shown->text = std::move(text);
  };
  set(Labels.LevelText, LevelLabel(IsTutorial, startLevel));
  const DayManagement* day = DayManagement::Instance;
  if (!day) return;  // the values come from the day cycle; without it the labels keep their text
  set(Labels.TargetMoneyText, std::to_string(day->MaxCost) + "$");
  set(Labels.TargetDayText, std::to_string(day->MaxDay));
  set(Labels.FirstMoneyText, std::to_string(day->CurrentMoney) + "$");
  set(Labels.TargetHouseText, std::to_string(day->TargetHouse));
}

bool LevelManager::isAnyLevel(const std::string& levelName) const {
  const std::string_view wanted = Trimmed(levelName);
  return std::any_of(defaultallLevels.begin(), defaultallLevels.end(),
                     [&](const LevelPatternData& entry) { return Trimmed(entry.levelName) == wanted; });
}

bool LevelManager::isAnyWrongLevel(const std::string& levelPatternString) const {
  for (const std::string& piece : SplitOrder(levelPatternString))
    if (!isAnyLevel(piece)) return true;
  return false;
}

const LevelPatternData* LevelManager::CurrentLevel() const {
  if (activeIndex_ < 0 || activeIndex_ >= static_cast<int>(allLevels.size())) return nullptr;
  return &allLevels[static_cast<size_t>(activeIndex_)];
}

}  // namespace town
