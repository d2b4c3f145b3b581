#pragma once
/// \file
/// The 2D list's drawing at present, batched by texture and clip.
#include "engine/render/Backend.h"

namespace Engine::Draw2DBatch {

void DrawAndClear(Backend& backend, glm::ivec2 screen);
// Drops the list and the batch mesh (the backend is going away).
void Reset();

}  // namespace Engine::Draw2DBatch
