#include "engine/platform/Network.h"

#if !defined(__EMSCRIPTEN__)
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace Engine {

bool HasActiveNetworkInterface() {
#if defined(__EMSCRIPTEN__)
  return false;  // a page has no UDP sockets, so no time server is reachable from it
#else
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* i = list; i && !found; i = i->ifa_next) {
    const unsigned flags = i->ifa_flags;
    found = i->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found;
#endif
}

}  // namespace Engine
