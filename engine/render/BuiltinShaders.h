#pragma once
/// \file
/// The shaders the engine ships, for Shader::Find.
#include <vector>

#include "engine/render/Shader.h"

namespace Engine {

std::vector<Shader> BuiltinShaders();

}  // namespace Engine
