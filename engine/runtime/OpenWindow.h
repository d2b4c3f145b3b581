#pragma once
/// \file
/// Opens the desktop window for a runtime: Graphics draws through a GL backend on it and
/// presents with its swap, its events are polled first in each frame, and closing, focus
/// and minimising reach Application.
#include <memory>
#include <string>

#include "engine/platform/Window.h"

namespace Engine {

class Runtime;

// Null (with `error`) when SDL, the GL context or the built-in shaders cannot be had.
std::unique_ptr<Window> OpenWindow(Runtime& runtime, const Window::Options& options,
                                   std::string& error);

}  // namespace Engine
