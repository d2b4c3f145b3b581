#pragma once
/// \file
/// Start-up hooks the program runs once, before it loads the first scene.

class InitializeEngineSettings {
 public:
  static constexpr const char* StartupAddress = "DontDestroyObject";

  // Builds the persistent "DontDestroyObject" (kept across scene loads), then
  // sets 60 frames per second and single-touch input. False, with the reason
  // logged, when the start-up object cannot be built.
  static bool Initialize();
};

class InitializeEditorChecker {
 public:
  // Only an editor build has anything to check.
  static void Initialize() {}
};
