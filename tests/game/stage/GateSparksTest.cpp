// A passed gate shows its sparks, which hide themselves once their particles and trails are done.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "framework/components/ParticleLifetime.h"
#include "game/CombatFixture.h"

namespace {

class GateSparksTest : public TestSupport::CombatFixture {};

TEST_F(GateSparksTest, PassingAGateShowsItsSparksForTheirLifetime) {
  LoadScene({{{"template", "Templates/GateSingle"}, {"position", {0, 0, 8}}}});
  auto* sparks = Find<ParticleDisabler>("Sparks");
  ASSERT_TRUE(sparks);
  EXPECT_FALSE(sparks->gameObject()->activeSelf());
  Tap("PlayButton");
  ASSERT_TRUE(runtime->RunUntil([&] { return sparks->gameObject()->activeSelf(); }, 300));
  auto* ps = sparks->gameObject()->GetComponent<Engine::ParticleSystem>();
  EXPECT_EQ(ps->sortingOrder, 12);
  EXPECT_FLOAT_EQ(sparks->Interval(), 0.6f + 0.2f + 0.2f);  // lifetime, trail, duration
  Frames(5);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_GT(ps->trailCount(), 0);
  Frames(60);  // past the second
  EXPECT_FALSE(sparks->gameObject()->activeSelf());
}

}  // namespace
