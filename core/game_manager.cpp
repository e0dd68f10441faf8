#include "core/game_manager.h"

namespace town {

GameManager& GameManager::Instance() {
  if (!instance) instance.reset(new GameManager());  // the constructor is private
  return *instance;
}

void GameManager::Reset() { instance.reset(); }

}  // namespace town
