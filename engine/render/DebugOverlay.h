#pragma once
/// \file
/// The frame-rate readout (`--debug`, toggled with F3 in the window): frames per second, where
/// the frame's time went, draw calls, triangles, live objects, the render scale and the scene's
/// resolution (the 3D's fraction of the window), then any lines other systems put up by name, in
/// the order their names first appeared.
#include <string>

namespace Engine {

class Loop;

namespace DebugOverlay {

// Draws the overlay over everything else each frame it is visible (hooks onRender).
void Attach(Loop& runtime, bool visible);
bool Visible();
void SetVisible(bool visible);

// Shows `text` on the named line until it is set again or removed.
void SetLine(const std::string& name, std::string text);
void RemoveLine(const std::string& name);

// The overlay's text as it would draw it now, one line per line.
std::string Text();

}  // namespace DebugOverlay
}  // namespace Engine
