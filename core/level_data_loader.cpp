#include "core/level_data_loader.h"

namespace town {

std::optional<LevelData> LoadLevelData(const nlohmann::json& object, const std::string& file, const std::string& path,
                                       std::vector<ContentError>& errors) {
  using Need = ContentReader::Need;
  constexpr Need kRead = Need::Required;      // the game reads it
  constexpr Need kCarried = Need::Optional;  // nothing reads it
  const size_t errorsBefore = errors.size();
  ContentReader reader(object, file, path, errors);
  LevelData level;
  reader.Int("RoadCount", level.RoadCount, kRead, 0);
  reader.Int("DeleteCount", level.DeleteCount, kRead, 0);
  reader.Int("HouseCount", level.HouseCount, kRead, 0);
  reader.Int("GroceriesCount", level.GroceriesCount, kRead, 0);
  reader.Int("ElectronicsCount", level.ElectronicsCount, kRead, 0);
  reader.Int("ClothesCount", level.ClothesCount, kRead, 0);
  reader.Int("TargetDay", level.TargetDay, kRead, 0);
  reader.Int("TargetMoney", level.TargetMoney, kRead, 0);
  reader.Int("TargetHouse", level.TargetHouse, kRead, 0);
  reader.Int("BorrowMoney", level.BorrowMoney, kCarried);
  reader.Int("CurrentMoney", level.CurrentMoney, kRead, 0);
  reader.Bool("isZoomActivate", level.isZoomActivate, kCarried);
  reader.Bool("isCameraMovementActivate", level.isCameraMovementActivate, kCarried);
  reader.Float("min_height", level.min_height, kCarried);
  reader.Vector("min_x_range", level.min_x_range, kCarried);
  reader.Vector("min_z_range", level.min_z_range, kCarried);
  reader.Float("max_height", level.max_height, kCarried);
  reader.Vector("max_x_range", level.max_x_range, kCarried);
  reader.Vector("max_z_range", level.max_z_range, kCarried);
  reader.Float("happenesBarDelay", level.happenesBarDelay, kCarried);
  reader.Vector("Offset", level.Offset, kRead);
  reader.Rotation("OffSetRotation", level.OffSetRotation, kRead);
  reader.Bool("IsWideLevel", level.IsWideLevel, kCarried);
  reader.Bool("IsWideLevelTutorial", level.IsWideLevelTutorial, kCarried);
  reader.Vector("FirstPosition", level.FirstPosition, kCarried);
  reader.Vector("NextPosition", level.NextPosition, kCarried);
  reader.Int("GridRowCount", level.GridRowCount, kRead, 1, kMaxGridSide);
  reader.Int("GridColumnCount", level.GridColumnCount, kRead, 1, kMaxGridSide);
  reader.Bool("LevelHasAnyGrocery", level.LevelHasAnyGrocery, kRead);
  reader.Bool("LevelHasAnyElectronic", level.LevelHasAnyElectronic, kRead);
  reader.Bool("LevelHasAnyClothes", level.LevelHasAnyClothes, kRead);
  reader.RejectUnknownMembers();
  if (errors.size() != errorsBefore) return std::nullopt;
  return level;
}

}  // namespace town
