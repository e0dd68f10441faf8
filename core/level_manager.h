#pragma once
// Level start: decides which level to play from the saved level number and the
// level order text, places that level's board, builds the grid over it and marks the
// game as playing; later fills the start-of-level labels. Also the catalogue checks
// isAnyLevel and isAnyWrongLevel. One per game scene; Instance is overwritten by the
// newest.
//
// Level index: with N levels in the order and the saved level L (below 1 counts as
// 1), L <= N plays index L - 1 and L > N plays L mod N, so after the last level the
// order comes round again from its second entry. Only L = 1 plays as the tutorial.
#include <memory>
#include <string>
#include <vector>

#include "core/generic_variable.h"
#include "core/level_pattern_data.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"

namespace engine {
class Log;
class Prefs;
}  // namespace engine

namespace town {

class LevelBoardBuilder;

// The start-of-level panel's labels (the panel's layout is authored elsewhere).
struct LevelStartLabels {
  engine::Ref<engine::Label> LevelText;
  engine::Ref<engine::Label> TargetMoneyText;
  engine::Ref<engine::Label> TargetHouseText;
  engine::Ref<engine::Label> TargetDayText;
  engine::Ref<engine::Label> FirstMoneyText;
};

class LevelManager : public engine::Component {
 public:
  // `catalogue`: every level the game ships (defaultallLevels), in catalogue order.
  explicit LevelManager(std::vector<LevelPatternData> catalogue, engine::Log* log = nullptr);

  static inline LevelManager* Instance = nullptr;

  // Heights of the play screen's bottom panel: raised clear of a banner advertisement
  // when banners are on and the player has not bought them away.
  static constexpr float kBottomPanelWithBanner = 371.0f;
  static constexpr float kBottomPanelWithoutBanner = 190.0f;

  // ---- pure rules, for level start and its tests ----
  // The index into an order of `count` levels (count above 0) for saved level `level`.
  static int LevelIndexFor(int level, int count);
  // "TUTORIAL" in the tutorial, else "LEVEL " + level.
  static std::string LevelLabel(bool isTutorial, int level);

  // ---- authored set-up ----
  engine::Ref<engine::GameObject> Levels;  // the board is placed under it
  engine::Ref<engine::GameObject> LoadingUi;
  LevelStartLabels Labels;
  engine::Ref<engine::UiRect> bottomPanel;
  // The preference store, for "AllAds" (1 until advertisements are bought away).
  void SetPrefs(const engine::Prefs* prefs) { prefs_ = prefs; }
  void SetBoardBuilder(std::shared_ptr<LevelBoardBuilder> builder) { boardBuilder_ = std::move(builder); }

  // ---- state ----
  std::vector<LevelPatternData> defaultallLevels;
  std::vector<LevelPatternData> allLevels;
  bool IsHasRemoteLevelSettings = false;
  bool IsTutorial = false;
  int startLevel = 1;
  int currentLevel = 1;
  IntVariable _startLevel{1};
  IntVariable _currentLevel{1};
  int EarneadMoney = 0;
  // False when no level could start (nothing of the order, nor of the built-in order,
  // is in the catalogue); the game then stops at the loading screen with an error.
  bool HasLevel() const { return !allLevels.empty(); }
  // The board placed for the running level; empty until a level started.
  engine::Ref<engine::GameObject> Board;

  // ---- operations ----
  void SetLevelData();  // rebuilds allLevels from the tuning object's RemoteLevelPattern
  void SetLevel(const std::string& levelName);
  void ActivateLevel(int levelNumber);
  void SetMainMenuUis();
  int GetCurrentLevel() { return _startLevel.Value(); }
  bool isAnyLevel(const std::string& levelName) const;
  bool isAnyWrongLevel(const std::string& levelPatternString) const;

  // The running level's catalogue entry; null before a level started.
  const LevelPatternData* CurrentLevel() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RebuildOrder(const std::string& pattern);
  void Report(const std::string& line, bool error) const;

  void PlaceBottomPanel();

  engine::Log* log_;
  const engine::Prefs* prefs_ = nullptr;
  std::shared_ptr<LevelBoardBuilder> boardBuilder_;
  int activeIndex_ = -1;
};

}  // namespace town
