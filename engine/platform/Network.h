#pragma once
/// \file
/// Network reachability as a desktop sees it: some interface other than the
/// loopback is up and has an address. Phones answer through their bridge
/// (AndroidBridge::NetworkReachable) instead.
namespace Engine {

bool HasActiveNetworkInterface();

}  // namespace Engine
