#pragma once
/// \file
/// The kind of device the build runs on, fixed at compile time.
namespace Engine {

enum class DevicePlatform { Desktop, Android, IPhone };

constexpr DevicePlatform CurrentDevicePlatform() {
#if defined(__ANDROID__)
  return DevicePlatform::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
  return DevicePlatform::IPhone;
#else
  return DevicePlatform::Desktop;
#endif
}

}  // namespace Engine
