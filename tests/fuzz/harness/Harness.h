#pragma once
// The fuzzed entry points. Each takes one input, feeds it to the code under test
// the way the game meets such a file, and lets through only exceptions that code
// never promises to catch: an escaping exception or a broken promise aborts.
// The same functions run under libFuzzer (FuzzMain.cpp) and, for the kept
// regression inputs, in the ordinary test suite (RegressionInputsTest.cpp).
#include <string>

namespace Fuzz {

// Scene, template and data-asset files, with every layer's types registered.
void LoadContentFile(const std::string& input);
// A storage file as Main_Data and Settings_Data, read through the save recovery.
void LoadStorageFile(const std::string& input);
// The enciphered stage table, read by the master-data store.
void LoadStageTable(const std::string& input);
// A glTF binary model, a sound (as WAV and as Ogg Vorbis) and a PNG image, built by their
// asset loaders.
void LoadModelFile(const std::string& input);
void LoadSoundFile(const std::string& input);
void LoadImageFile(const std::string& input);

// Stops with a message when a promise of the code under test is broken.
[[noreturn]] void Broken(const std::string& what);

}  // namespace Fuzz
