/*
 * Reads the stored switch at start and checks it on every request before calling NativeUtils;
 * requests made while it is off are dropped, not kept for later.
 */
#include "framework/sound/VibrationManager.h"

#include "framework/platform/Const.h"
#include "framework/platform/NativeUtils.h"
#include "framework/storage/TovraStorageManager.h"

void VibrationManager::Awake() {
  if (CheckInstance()) return;
  // With nothing stored, vibration is on until the user turns it off.
  IsEnable = TovraStorageManager::LoadOrDefault<bool>(TovraStorageFilename::Settings_Data,
                                                      Const::VibrationTag, true);
}

// Writes the setting and updates the switch together, so the change counts for the next request as
// well as the next start.
void VibrationManager::SaveEnable(bool enable) {
  TovraStorageManager::Save(TovraStorageFilename::Settings_Data, Const::VibrationTag, enable);
  IsEnable = enable;
}

void VibrationManager::PlayVibrationOnce() {
  if (IsEnable) NativeUtils::PlayVibrationOnce();
}
void VibrationManager::PlayVibrationOnceStrong() {
  if (IsEnable) NativeUtils::PlayVibrationOnceStrong();
}
void VibrationManager::PlayVibrationOnceWeak() {
  if (IsEnable) NativeUtils::PlayVibrationOnceWeak();
}
void VibrationManager::PlayVibrationDoubleStrong() {
  if (IsEnable) NativeUtils::PlayVibrationDoubleStrong();
}
void VibrationManager::PlayVibrationDoubleWeak() {
  if (IsEnable) NativeUtils::PlayVibrationDoubleWeak();
}
void VibrationManager::PlayVibrationTriple() {
  if (IsEnable) NativeUtils::PlayVibrationTriple();
}
// The caller picks the pattern by value here, behind the same switch as the named calls.
void VibrationManager::PlayVibration(VibrationType type) {
  if (IsEnable) NativeUtils::PlayVibration(type);
}
