#pragma once
/// \file
/// The UI canvas system: draw lists for the renderer, pointer raycasts for
/// the event system, and the hooks into the frame loop.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Canvas;
class Loop;

namespace UI {

using GraphicVisitor = std::function<void(Graphic&, const GraphicContext&, const GroupState&)>;
// Visits the enabled graphics under a canvas in draw order (hierarchy order,
// parents before children), with their screen rectangles and group states.
void ForEachGraphic(Canvas& canvas, const GraphicVisitor& visit);

// One list per enabled root canvas, bottom-most first.
std::vector<UiDrawList> BuildDrawLists();

// The top-most raycast target under a screen point (pixels, origin
// bottom-left), or null. Groups that do not block raycasts and masks that
// clip the point let it through.
GameObject* Raycast(glm::vec2 screenPoint);
// Every raycast target under the point, top-most first.
std::vector<GameObject*> RaycastAll(glm::vec2 screenPoint);

// Each frame, in the onRender slot, the draw lists go to the renderer's
// Renderer2D while Graphics is attached (images name their textures by
// address; the textures stay loaded until the runtime shuts down). A sink
// set here takes them instead (tests, tools); null goes back to Renderer2D.
using DrawSink = std::function<void(const std::vector<UiDrawList>&)>;
void SetDrawSink(DrawSink sink);
void DrawWithRenderer2D(const std::vector<UiDrawList>& lists);
void ReleaseTextures();
// The sprite an image's address names, loaded once like the images' own: "Atlas.atlas#Name" is
// a sprite of an atlas, any other address a whole texture; one that cannot be had is the
// placeholder, so a broken skin is seen at once.
Sprite SpriteAt(const std::string& address);

// Hooks event processing (after input, in onPollInput) and drawing (onRender) into the
// runtime.
void Attach(Loop& runtime);
// Empties the registries of canvases and event systems, drops the draw sink and releases the
// loaded textures: the end of a run (engine/runtime/EngineTypes.cpp).
void Reset();

}  // namespace UI
}  // namespace Engine
