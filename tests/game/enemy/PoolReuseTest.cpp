// Over ten attempts, zombies, shots and effects come from their pools and go back to them;
// none is destroyed while an attempt runs.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/CombatFixture.h"
#include "game/weapon/GunBase.h"
#include "game/weapon/ShotBase.h"

namespace {

using Project::Game::Enemy::ZombieGroup;
using Project::Game::Enemy::ZombieUnit;
using Project::Game::Weapon::GunBase;
using Project::Game::Weapon::ShotBase;

// Walks a player past two zombie groups ten times and uses weak references to prove that the
// objects it meets outlive the walk. An attempt reloads the scene, initialises the gun, then moves
// the player from z 0 to 170 in 680 steps of one frame. After each frame the new units, shots and
// effects are added to the lists, so an object destroyed later shows up as an empty reference at
// the end.
class PoolReuseTest : public TestSupport::CombatFixture {
 protected:
  void LoadAttempt() {
    const nlohmann::json fields = {{"_areaLength", 4.5f},
                                   {"_number", 10},
                                   {"_level", 50},
                                   {"_parameter", "Tests/ZombieStill"}};
    LoadScene(
        {Group("a", 50, fields),
         Group("b", 140, fields),
         {{"name", "Gun"},
          {"components",
           {{{"type", "GunBase"},
             {"fields",
              {{"_parameter", "Tests/Weapon3"},
               {"_type", 0},
               {"_muzzles", {{{"ref", "muzzle"}}}}}}}}},
          {"children", {{{"name", "Muzzle"}, {"id", "muzzle"}, {"position", {-3.0, 0.7, 0}}}}}}});
  }

  template <class T>
  static void Remember(std::vector<Engine::WeakRef<T>>& seen) {
    // The true argument brings in inactive objects too, so one already resting in its pool is
    // still recorded. The lookup by pointer keeps a reused object from being counted twice.
    for (T* t : Engine::FindObjectsOfType<T>(true))
      if (std::find(seen.begin(), seen.end(), t) == seen.end()) seen.emplace_back(t);
  }
};

TEST_F(PoolReuseTest, PooledObjectsAreReusedNeverDestroyed) {
  size_t firstShots = 0;
  for (int attempt = 0; attempt < 10; ++attempt) {
    SCOPED_TRACE(attempt);
    LoadAttempt();
    auto* gun = Find<GunBase>("Gun");
    gun->Init(10);
    std::vector<Engine::WeakRef<ZombieUnit>> zombies;
    std::vector<Engine::WeakRef<ShotBase>> shots;
    std::vector<Engine::WeakRef<Engine::ParticleSystem>> effects;
    bool fired = false;
    for (float z = 0; z < 170; z += 0.25f) {
      PlacePlayer(z);
      if (!fired && z >= 20) {
        gun->Fire(Find<ZombieGroup>("ZombieGroup"));
        fired = true;
      }
      Frames(1);
      Remember(zombies);
      Remember(shots);
      Remember(effects);
    }
    EXPECT_EQ(zombies.size(), 10u);  // the second group took the first group's units
    for (const auto& z : zombies) EXPECT_TRUE(z);
    for (const auto& s : shots) EXPECT_TRUE(s);
    for (const auto& e : effects) EXPECT_TRUE(e);
    // With empty lists the loops above would pass without checking anything.
    EXPECT_FALSE(shots.empty());
    EXPECT_FALSE(effects.empty());
    if (attempt == 0) firstShots = shots.size();
    // Attempt 0 compares with itself; later ones must need the same number of shot objects.
    EXPECT_EQ(shots.size(), firstShots);
    EXPECT_TRUE(Engine::Log::Errors().empty());
  }
}

}  // namespace
