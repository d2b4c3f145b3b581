#pragma once
/// \file
/// The user's vibration switch (stored as "Vibration" in Settings_Data) in
/// front of the native vibration calls: requests reach the platform only while
/// it is on.
#include "framework/platform/VibrationType.h"
#include "framework/runtime/SingletonBehaviour.h"

class VibrationManager : public MyLib::SingletonBehaviour<VibrationManager> {
 public:
  // Setting it stores nothing; SaveEnable does.
  bool IsEnable = true;

  void SaveEnable(bool enable);

  void PlayVibrationOnce();
  void PlayVibrationOnceStrong();
  void PlayVibrationOnceWeak();
  void PlayVibrationDoubleStrong();
  void PlayVibrationDoubleWeak();
  void PlayVibrationTriple();
  void PlayVibration(VibrationType type);

  void Awake() override;
};
