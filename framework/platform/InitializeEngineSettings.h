#pragma once
// Start-up hooks the program runs once, before it loads the first scene.

class InitializeEngineSettings {
 public:
  // Builds the persistent "DontDestroyObject" (kept across scene loads), then
  // sets 60 frames per second and single-touch input.
  static void Initialize();
};

class InitializeEditorChecker {
 public:
  // Only an editor build has anything to check.
  static void Initialize() {}
};
