#pragma once
/// \file
/// SNTP (RFC 4330) packets: the client request and the checks an answer must
/// pass before its time is believed. Times are milliseconds since 1970 (UTC).
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace MyLib::Time {

using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

constexpr size_t NtpPacketSize = 48;
using NtpPacket = std::array<uint8_t, NtpPacketSize>;

// An NTP timestamp: seconds since 1900 (modulo 2^32) and a binary fraction.
struct NtpTimestamp {
  uint32_t seconds = 0;
  uint32_t fraction = 0;
  bool operator==(const NtpTimestamp&) const = default;
};

// Seconds with the top bit clear belong to the era that starts in 2036.
DateTime DecodeNtpTimestamp(NtpTimestamp t);
NtpTimestamp EncodeNtpTimestamp(DateTime t);

// Version 3, mode 3 (client), carrying `transmit` for the server to echo.
NtpPacket BuildNtpRequest(NtpTimestamp transmit);

// Why `reply` is not believed as the answer to the request that carried `sent`,
// in plain words; empty when it is: at least 48 bytes, mode 4, synchronised
// (leap indicator not 3), stratum 1-15, a transmit time, and our transmit time
// as its originate.
std::string NtpReplyRefusal(const uint8_t* reply, size_t length, NtpTimestamp sent);
// The server's transmit time, when NtpReplyRefusal finds nothing to refuse.
std::optional<DateTime> ParseNtpReply(const uint8_t* reply, size_t length, NtpTimestamp sent);

// A time server as configuration names it: "host" or "host:port" (port 123 when left out).
struct NtpServer {
  static constexpr uint16_t DefaultPort = 123;
  std::string host;
  uint16_t port = DefaultPort;
  std::string ToString() const;
};
std::optional<NtpServer> ParseNtpServer(const std::string& text);

}  // namespace MyLib::Time
