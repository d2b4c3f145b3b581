#pragma once
/// \file
/// The engine's own types that content may name, and the subsystems attached to each runtime.
namespace Engine {

// Registers the engine's component and asset types (once per process) and attaches input,
// the UI and the animator to the current runtime's slots.
void RegisterEngineTypes();

}  // namespace Engine
