#pragma once
/// \file
/// The platform services the game reaches through the engine: the Android
/// bridge, analytics and app events. Never null: Runtime opens them at start-up
/// with their default forms and closes them at shutdown; a test or the app may
/// put another form in place.
///   bridge:     the desktop emulation (API level 34), rumble on a controller when windowed
///   analytics:  do nothing when headless; JSON lines in the data directory otherwise
///   app events: the same
#include <memory>
#include <string>

#include "engine/platform/Analytics.h"
#include "engine/platform/AndroidBridge.h"

namespace Engine::Services {

void Open(bool headless, const std::string& dataDir);
void Close();

AndroidBridge& Android();
Engine::Analytics& Analytics();
Engine::AppEvents& AppEvents();

void Provide(std::unique_ptr<AndroidBridge> bridge);
void Provide(std::unique_ptr<Engine::Analytics> analytics);
void Provide(std::unique_ptr<Engine::AppEvents> events);

}  // namespace Engine::Services
