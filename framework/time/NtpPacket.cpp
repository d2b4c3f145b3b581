#include "framework/time/NtpPacket.h"

#include <fmt/format.h>

#include <charconv>

namespace MyLib::Time {

namespace {

constexpr int64_t SecondsFrom1900To1970 = 2208988800LL;
constexpr int64_t Era = int64_t{1} << 32;

uint32_t ReadBig32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void WriteBig32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

NtpTimestamp ReadTimestamp(const uint8_t* p) {
  return {ReadBig32(p), ReadBig32(p + 4)};
}

// Byte offsets of the fields this client reads or writes.
constexpr size_t OriginateAt = 24;
constexpr size_t TransmitAt = 40;

}  // namespace

DateTime DecodeNtpTimestamp(NtpTimestamp t) {
  int64_t seconds = t.seconds;
  // Seconds of 0 thus become 4294967296 - 2208988800 = 2085978496 s after 1970, in February 2036,
  // and not the year 1900.
  if ((t.seconds & 0x80000000u) == 0) seconds += Era;
  // The product needs 64 bits; a fraction of 0x80000000 gives 500 ms.
  const int64_t fractionMs = static_cast<int64_t>((uint64_t{t.fraction} * 1000) >> 32);
  const int64_t ms = (seconds - SecondsFrom1900To1970) * 1000 + fractionMs;
  return DateTime{std::chrono::milliseconds{ms}};
}

NtpTimestamp EncodeNtpTimestamp(DateTime t) {
  const int64_t ms = t.time_since_epoch().count();
  // Division truncates toward zero, so a negative time takes one second less to keep rest within 0
  // to 999: -1 ms becomes second -1 and rest 999.
  const int64_t seconds = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
  const int64_t rest = ms - seconds * 1000;
  // Rounded up, so that decoding (which rounds down) gives the same millisecond.
  const uint64_t fraction = ((static_cast<uint64_t>(rest) << 32) + 999) / 1000;
  return {static_cast<uint32_t>((seconds + SecondsFrom1900To1970) % Era),
          static_cast<uint32_t>(fraction)};
}

NtpPacket BuildNtpRequest(NtpTimestamp transmit) {
  NtpPacket p{};
  p[0] = 0x1B;  // leap indicator 0, version 3, mode 3
  WriteBig32(&p[TransmitAt], transmit.seconds);
  WriteBig32(&p[TransmitAt + 4], transmit.fraction);
  return p;
}

std::string NtpReplyRefusal(const uint8_t* reply, size_t length, NtpTimestamp sent) {
  if (length < NtpPacketSize)
    return fmt::format("a short packet of {} bytes, not {}", length, NtpPacketSize);
  const int leap = reply[0] >> 6;
  const int mode = reply[0] & 7;
  const int stratum = reply[1];
  if (mode == 3) return "mode 3 (client), not a server's answer";
  if (mode == 5) return "mode 5 (broadcast), not an answer to this request";
  if (mode != 4) return fmt::format("mode {}, not a server's answer", mode);
  if (leap == 3) return "the server is unsynchronised (leap indicator 3)";
  if (stratum == 0) return "stratum 0 (unsynchronised, or the server asks us to stop)";
  if (stratum > 15) return fmt::format("stratum {} (unsynchronised)", stratum);
  if (ReadTimestamp(reply + TransmitAt) == NtpTimestamp{}) return "a zero transmit time";
  if (!(ReadTimestamp(reply + OriginateAt) == sent))
    return "its originate time is not this request's transmit time";
  return {};
}

std::optional<DateTime> ParseNtpReply(const uint8_t* reply, size_t length, NtpTimestamp sent) {
  if (!NtpReplyRefusal(reply, length, sent).empty()) return std::nullopt;
  return DecodeNtpTimestamp(ReadTimestamp(reply + TransmitAt));
}

std::string NtpServer::ToString() const {
  return port == DefaultPort ? host : host + ":" + std::to_string(port);
}

std::optional<NtpServer> ParseNtpServer(const std::string& text) {
  NtpServer s;
  const size_t colon = text.find(':');
  // Without a colon this takes the whole text.
  s.host = text.substr(0, colon);
  if (s.host.empty()) return std::nullopt;
  if (colon == std::string::npos) return s;
  const std::string port = text.substr(colon + 1);
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  // The number must fill the rest of the text: "host:", "host:12x" and "host:1:2" are all refused.
  if (ec != std::errc{} || end != port.data() + port.size() || value < 1 || value > 65535)
    return std::nullopt;
  s.port = static_cast<uint16_t>(value);
  return s;
}

}  // namespace MyLib::Time
