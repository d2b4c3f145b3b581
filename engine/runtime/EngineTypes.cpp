// Every engine component type that content files may name, in one place,
// and the engine subsystems that hook into each new runtime's frame loop.
#include "engine/runtime/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/RunState.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/CrowdRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/InstancedMeshRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/VirtualCamera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontMaterial.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/PressedLook.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UI.h"

namespace Engine {

namespace {

// The engine's part of a run kept in statics beyond the subsystems opened and closed with
// each Runtime (see engine/core/RunState.h). The UI lets go of its textures while Graphics
// still holds the backend they were made on.
void ClearEngineRunState() {
  // Reached from Runtime::Shutdown through RunState::ClearAll, after the scenes have been
  // destroyed and Assets has shut down.
  UI::Reset();
  Input::Reset();
  Screen::Reset();
  Graphics::Reset();
}

// The first Runtime of the process fills the registry and later ones return at once, so tests that
// make one runtime per case share the same registrations. The flag is a plain bool, so the first
// call must not race with another thread. A new component type that content should be able to name
// belongs in this list.
void RegisterTypesOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  // Kept under the same guard as the types, so the hook is added once however many runtimes
  // follow.
  RunState::AddClear(ClearEngineRunState);

  // Audio.
  Registry::RegisterComponent<AudioSource>("AudioSource");

  // Physics.
  Registry::RegisterComponent<BoxCollider>("BoxCollider");
  // The string is what content files write, and it is separate from the C++ name: renaming a class
  // is free, but changing its string breaks content that uses the old one.
  Registry::RegisterComponent<SphereCollider>("SphereCollider");
  Registry::RegisterComponent<CapsuleCollider>("CapsuleCollider");
  Registry::RegisterComponent<Rigidbody>("Rigidbody");

  // Rendering.
  Registry::RegisterComponent<Camera>("Camera");
  Registry::RegisterComponent<Light>("Light");
  Registry::RegisterComponent<Atmosphere>("Atmosphere");
  Registry::RegisterComponent<InstancedMeshRenderer>("InstancedMeshRenderer");
  Registry::RegisterComponent<VirtualCamera>("VirtualCamera");
  Registry::RegisterComponent<CameraBrain>("CameraBrain");
  Registry::RegisterComponent<MeshFilter>("MeshFilter");
  Registry::RegisterComponent<MeshRenderer>("MeshRenderer");
  Registry::RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  Registry::RegisterComponent<SpriteRenderer>("SpriteRenderer");
  Registry::RegisterComponent<TextMesh>("TextMesh");
  Registry::RegisterComponent<LineRenderer>("LineRenderer");
  Registry::RegisterComponent<TrailRenderer>("TrailRenderer");
  Registry::RegisterComponent<ParticleSystem>("ParticleSystem");
  Registry::RegisterComponent<CrowdRenderer>("CrowdRenderer");
  Registry::RegisterComponent<CrowdInstance>("CrowdInstance");

  // Animation.
  Registry::RegisterComponent<Animator>("Animator");
  Registry::RegisterComponent<PlayableDirector>("PlayableDirector");
  // A timeline is not a component that sits on an object, so it is registered as data instead.
  Registry::RegisterData<TimelineAsset>("TimelineAsset");

  // UI canvas.
  Registry::RegisterComponent<RectTransform>("RectTransform");
  Registry::RegisterComponent<Canvas>("Canvas");
  Registry::RegisterComponent<CanvasScaler>("CanvasScaler");
  Registry::RegisterComponent<CanvasGroup>("CanvasGroup");
  Registry::RegisterComponent<RectMask2D>("RectMask2D");
  Registry::RegisterComponent<Image>("Image");
  Registry::RegisterComponent<Text>("Text");
  Registry::RegisterComponent<Button>("Button");
  Registry::RegisterComponent<Toggle>("Toggle");
  Registry::RegisterComponent<Slider>("Slider");
  Registry::RegisterComponent<PressedLook>("PressedLook");
  Registry::RegisterComponent<ScrollRect>("ScrollRect");
  Registry::RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
  Registry::RegisterComponent<RawImage>("RawImage");
  Registry::RegisterComponent<EventSystem>("EventSystem");
}

// A loader takes the address, the file's bytes and an error string, and returns the asset, or null
// with the error set. Each is chosen by file extension. The Runtime constructor calls Assets::Init
// before it gets here, which matters because the asset system's reset drops loaders.
void RegisterLoaders() {
  RegisterTextureLoader();
  Assets::RegisterLoader(".mat", &MaterialAsset::Load);
  Assets::RegisterLoader(".atlas", &SpriteAtlas::Load);
  Assets::RegisterLoader(".fontmat", &FontMaterial::Load);
  RegisterModelLoader();
  Assets::RegisterLoader(".controller", &AnimatorController::Load);
  // Wrapped in a lambda because AnimationClip::Parse fills an existing clip from parsed JSON and
  // so does not have a loader's signature.
  Assets::RegisterLoader(".anim",
                         [](const std::string& address, const std::string& bytes,
                            std::string& error) -> std::unique_ptr<Asset> {
                           auto clip = std::make_unique<AnimationClip>();
                           // The null callback and the false turn off exceptions: malformed text
                           // yields a discarded value, tested next, instead of throwing out of the
                           // loader.
                           nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
                           // The comma expression sets the error and then returns null. A broken
                           // file at "run.anim" reports "run.anim: not valid JSON".
                           if (j.is_discarded())
                             return error = address + ": not valid JSON", nullptr;
                           // Parse writes its own message into `error`; the right-hand side is
                           // built from it before the assignment, so the address ends up in front
                           // of the original text. The half-filled clip is freed on return.
                           if (!AnimationClip::Parse(j, *clip, error))
                             return error = address + ": " + error, nullptr;
                           return clip;
                         });
}

}  // namespace

void RegisterEngineTypes() {
  // Types come before loaders and subsystems, and only this step is skipped on later calls.
  RegisterTypesOnce();
  // Loaders are reset with the asset system, and the subsystems' slots live
  // on the runtime, so both are set again for every runtime. Input first:
  // the UI reads the pointer in the same slot.
  RegisterLoaders();
  // Called from the Runtime constructor's body, so the Loop base exists but the runtime is not
  // fully open: layers, stored settings, services and audio are set up after this returns. The
  // Attach functions below must not depend on them.
  Runtime& runtime = Runtime::Current();
  Input::Attach(runtime);
  UI::Attach(runtime);
  Animator::Attach(runtime);
}

}  // namespace Engine
