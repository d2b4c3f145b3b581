#pragma once
/// \file
/// Who drives the frames. The desktop calls `frame` back to back until it
/// returns false, then returns. The browser calls it once per animation frame
/// and this call never returns: the page stays on the loop, and the caller's
/// locals stay alive for it.
#include <functional>

namespace Engine {

void RunFrameLoop(std::function<bool()> frame);

}  // namespace Engine
