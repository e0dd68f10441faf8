#pragma once
// The scene's way to the game's one seeded random source. The front end (or a test)
// hands its engine::Random in with Use; until then the scene draws from a source of
// its own seeded with 1, so a run without a handed-in source is still reproducible.
// Vehicles draw their lane choice and emoji picks from it.
#include "engine/random.h"
#include "engine/scene.h"

namespace town {

class SceneRandom final : public engine::SceneSystem {
 public:
  explicit SceneRandom(engine::Scene&) {}

  // `source` outlives the scene (the front end owns it).
  void Use(engine::Random& source) { source_ = &source; }
  engine::Random& Source() { return source_ ? *source_ : own_; }

  // The scene's source, for callers that only have a component at hand.
  static engine::Random& Of(engine::Scene& scene) { return scene.System<SceneRandom>().Source(); }

 private:
  engine::Random own_{1};
  engine::Random* source_ = nullptr;
};

}  // namespace town
