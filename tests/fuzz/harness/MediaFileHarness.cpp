// Models, sounds and images go through the loaders the asset system runs on
// such files: each either becomes an asset whose parts agree with one another,
// or fails with a message; never an exception, a crash or a sanitizer report.
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Model.h"
#include "engine/render/Texture.h"
#include "harness/Harness.h"
#include "harness/HarnessSupport.h"

namespace Fuzz {

namespace {

// Builds the input with the loader the asset system runs on a file of that suffix once it
// has read it; `check` sees the asset when one was built.
template <class T, class Check>
void LoadAs(const std::string& address, const std::string& input, Check check) {
  const std::string suffix = address.substr(address.rfind('.'));
  const Engine::AssetLoader load = Engine::Assets::FindLoader(suffix);
  if (!load) Broken("no loader for " + suffix);
  std::string error;
  const std::unique_ptr<Engine::Asset> asset = load(address, input, error);
  if (asset) {
    const T* built = dynamic_cast<const T*>(asset.get());
    if (!built) Broken(address + " loaded as another kind of asset");
    check(*built);
  } else if (error.empty()) {
    Broken(address + " failed without a reason");
  }
}

void CheckModel(const Engine::Model& model) {
  const Engine::Mesh& mesh = *model.mesh;
  for (uint32_t index : mesh.indices)
    if (index >= mesh.vertices.size()) Broken("a model's index names no vertex");
  if (model.skinned() && mesh.skin.size() != mesh.vertices.size())
    Broken("a skinned model's joints do not cover its vertices");
  for (size_t i = 0; i < model.nodes.size(); ++i)
    if (model.nodes[i].parent >= static_cast<int>(i)) Broken("a model's node precedes its parent");
  for (int joint : model.skin.joints)
    if (joint < 0 || joint >= static_cast<int>(model.nodes.size()))
      Broken("a model's joint names no node");
}

void CheckClip(const Engine::AudioClip& clip) {
  if (clip.channels() < 1 || clip.frequency() < 1) Broken("a clip without channels or a rate");
  if (clip.samples().size() % static_cast<size_t>(clip.channels()) != 0)
    Broken("a clip's samples do not fill its last frame");
}

void CheckTexture(const Engine::Texture& texture) {
  const size_t expected =
      static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) * 4;
  if (texture.width() < 1 || texture.height() < 1 || texture.pixels().size() != expected)
    Broken("an image's pixels do not match its size");
}

}  // namespace

void LoadModelFile(const std::string& input) {
  EnsureEngine();
  LoadAs<Engine::Model>("Fuzz/Input.glb", input, CheckModel);
}

void LoadSoundFile(const std::string& input) {
  EnsureEngine();
  LoadAs<Engine::AudioClip>("Fuzz/Input.wav", input, CheckClip);
  LoadAs<Engine::AudioClip>("Fuzz/Input.ogg", input, CheckClip);
}

void LoadImageFile(const std::string& input) {
  EnsureEngine();
  LoadAs<Engine::Texture>("Fuzz/Input.png", input, CheckTexture);
}

}  // namespace Fuzz
