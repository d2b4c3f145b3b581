#pragma once
// A UDP socket bound to a free port of 127.0.0.1, and a port where nothing listens.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace TestSupport {

// The socket, with its port in `port`; -1 if none could be had.
inline int BindLoopbackUdp(uint16_t& port) {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    return -1;
  port = ntohs(a.sin_port);
  return fd;
}

// A port that was free a moment ago: closed, so a datagram sent there is refused.
inline uint16_t FreeLoopbackPort() {
  uint16_t port = 0;
  const int fd = BindLoopbackUdp(port);
  if (fd >= 0) close(fd);
  return port;
}

}  // namespace TestSupport
