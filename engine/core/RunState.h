#pragma once
/// \file
/// What a run keeps in statics rather than in a Runtime member: caches of its content
/// (layer lookups, the storage files), callbacks into its scenes, flags of its game. Each
/// layer lists its own in one clear function and adds it once, from its type registration
/// (RegisterEngineTypes and its siblings); Runtime's shutdown runs them all, last layer
/// first, after every scene has gone, and then resets the clocks and the application state.
/// The next Runtime thus starts from what a fresh process has.
namespace Engine::RunState {

using ClearFunction = void (*)();

// Adding the same function again changes nothing.
void AddClear(ClearFunction clear);

// Runtime's shutdown calls it; nothing else should.
void ClearAll();

}  // namespace Engine::RunState
