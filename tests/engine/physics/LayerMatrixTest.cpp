/*
 * Checks that the layer pairs listed in a project file stop both trigger events and solid
 * contacts, and that other pairs still meet. The fixture writes the file to a temporary folder and
 * starts the engine on it, so the names and pairs come through normal loading. Each case builds
 * its own two objects, runs 90 frames and destroys them, so that nothing is left in the way of the
 * next.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace TestSupport;

namespace {

// A content folder whose project file keeps "Player" apart from "Gate" and
// "Enemy" apart from "Obstacle".
class LayerMatrixTest : public EngineFixture {
 protected:
  std::filesystem::path ContentDir() const override { return content; }
  // The folder and file must exist before the base class starts the engine. The stream is a
  // temporary, so the file is closed and complete at the end of its statement.
  void SetUp() override {
    content = MakeTempDir("content");
    std::ofstream(content / "project.json") << R"({
      "layers": {"8": "Player", "9": "Enemy", "10": "Gate", "11": "Obstacle"},
      "ignoreCollisions": [["Player", "Gate"], ["Enemy", "Obstacle"]]
    })";
    EngineFixture::SetUp();
  }
  // Reverse order of the setup: the engine is shut down before its content folder is deleted.
  void TearDown() override {
    EngineFixture::TearDown();
    std::filesystem::remove_all(content);
  }
  std::filesystem::path content;
};

TEST_F(LayerMatrixTest, SeparatedLayersNeverMeet) {
  struct Case {
    const char* vehicleLayer;
    const char* gateLayer;
    bool meet;
  };
  // The third case takes one layer from each listed pair: Enemy and Gate are each kept apart from
  // something, but not from each other.
  const Case cases[] = {{"Player", "Gate", false}, {"Player", "Obstacle", true}, {"Enemy", "Gate", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.vehicleLayer) + " through " + c.gateLayer);
    auto* gate = MakeBox("Gate", {0, 0, 3}, {4, 2, 1}, true);
    gate->layer = Layers::NameToLayer(c.gateLayer);
    auto* log = gate->AddComponent<ContactLog>();
    auto* vehicle = MakeBox("Vehicle", {0, 0, 0}, {1, 1, 1}, false);
    vehicle->layer = Layers::NameToLayer(c.vehicleLayer);
    AddBody(vehicle, true);
    vehicle->AddComponent<Mover>()->velocity = {0, 0, 6};
    // In 1.5 s at speed 6 the vehicle travels about 9, well past z 4 where it clears the gate, so
    // a meeting gives two events, enter and exit.
    Frames(90);
    EXPECT_EQ(log->events.size(), c.meet ? 2u : 0u);
    DestroyImmediate(gate);
    DestroyImmediate(vehicle);
  }
}

TEST_F(LayerMatrixTest, SeparatedSolidsPassThroughEachOther) {
  // A falling box lands on the floor unless the matrix keeps their layers apart.
  for (bool separated : {false, true}) {
    SCOPED_TRACE(separated ? "separated" : "colliding");
    auto* floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10}, false);
    floor->layer = Layers::NameToLayer("Obstacle");
    auto* crate = MakeBox("Crate", {0, 1, 0}, {1, 1, 1}, false);
    crate->layer = Layers::NameToLayer(separated ? "Enemy" : "Player");
    AddBody(crate, false);
    auto* log = crate->AddComponent<ContactLog>();
    Frames(90);
    if (separated) {
      EXPECT_LT(crate->transform()->position().y, -2.0f);
      EXPECT_TRUE(log->events.empty());
    } else {
      // The crate's half height above the floor's top at y 0. It starts at 1, so it drops 0.5 and
      // rests, with a single hit logged.
      EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
      EXPECT_EQ(log->events, std::vector<std::string>{"hit Floor"});
    }
    DestroyImmediate(floor);
    DestroyImmediate(crate);
  }
}

}  // namespace
