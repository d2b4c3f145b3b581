#pragma once
// The UI canvas system: draw lists for the renderer, pointer raycasts for
// the event system, and the hooks into the frame loop.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Canvas;
class Runtime;
class Texture;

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

// Where the draw lists go each frame, in the onRender slot. The renderer
// sets it after the runtime starts; without one nothing is built.
using DrawSink = std::function<void(const std::vector<UiDrawList>&)>;
void SetDrawSink(DrawSink sink);

// Sends every frame's draw lists to the renderer's Renderer2D and measures
// UI texts with its font. Images name their textures by address; `lookup`
// turns an address into the renderer's texture (null draws the colour alone).
// Fonts other than the default are not passed on yet.
using TextureLookup = std::function<const Texture*(const std::string& address)>;
void ConnectRenderer2D(TextureLookup lookup);

// Resets the UI registries and hooks event processing (after input, in
// onPollInput) and drawing (onRender) into the runtime.
void Attach(Runtime& runtime);

}  // namespace UI
}  // namespace Engine
