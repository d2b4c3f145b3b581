/*
 * Checks the parts of the time client that need no socket: NTP timestamps to and from UTC, the
 * 48-byte request, the test on a reply and the parsing of a server's name. Good replies are laid
 * out with the request builder and then changed by one edit per case, so a refusal can be traced
 * to one rule. The parser and the function that words the refusal run on the same bytes and must
 * agree.
 */
#include "framework/time/NtpPacket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace MyLib::Time;
using namespace std::chrono;

DateTime Utc(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0, int ms = 0) {
  return DateTime{sys_days{year{y} / month{m} / day{d}}} + hours{hh} + minutes{mm} + seconds{ss} +
         milliseconds{ms};
}

TEST(NtpTimestampTest, DecodesSecondsAndFraction) {
  // 3913056000 is the 2208988800 s from 1900 to 1970 plus the 1704067200 s to 2024. The fraction
  // 2^31 out of 2^32 is half a second, so 500 ms.
  EXPECT_EQ(DecodeNtpTimestamp({3913056000u, 1u << 31}), Utc(2024, 1, 1, 0, 0, 0, 500));
}

// Seconds with the top bit clear count from 2036-02-07 06:28:16 UTC, not from 1900.
TEST(NtpTimestampTest, ReadsTheEraAfter2036) {
  EXPECT_EQ(DecodeNtpTimestamp({0, 0}), Utc(2036, 2, 7, 6, 28, 16));
  EXPECT_EQ(DecodeNtpTimestamp({16, 0}), Utc(2036, 2, 7, 6, 28, 32));
  // The top bit is set here, so this counts from 1900 and lands one second before {0, 0}: the two
  // eras meet without a gap.
  EXPECT_EQ(DecodeNtpTimestamp({0xFFFFFFFFu, 0}), Utc(2036, 2, 7, 6, 28, 15));
}

TEST(NtpTimestampTest, EncodesWhatItDecodes) {
  for (DateTime t :
       {Utc(1970, 1, 1), Utc(2024, 1, 1, 0, 0, 0, 500), Utc(2026, 12, 23, 17, 5, 9, 999),
        Utc(2036, 2, 7, 6, 28, 16), Utc(2040, 6, 30, 23, 59, 59, 1)}) {
    SCOPED_TRACE(t.time_since_epoch().count());
    // One millisecond is 4294967.296 units of the fraction, so cutting off the remainder both ways
    // would turn 1 ms into 0 and 999 into 998.
    EXPECT_EQ(DecodeNtpTimestamp(EncodeNtpTimestamp(t)), t);
  }
  EXPECT_EQ(EncodeNtpTimestamp(Utc(2024, 1, 1, 0, 0, 0, 500)).seconds, 3913056000u);
}

TEST(NtpRequestPacketTest, IsAVersion3ClientRequestCarryingItsTransmitTime) {
  const NtpPacket p = BuildNtpRequest({0x01020304u, 0xA0B0C0D0u});
  // In bits 0x1B is 00 011 011: leap 0, version 3, mode 3 (client).
  EXPECT_EQ(p[0], 0x1B);
  const std::vector<uint8_t> transmit(p.begin() + 40, p.end());
  EXPECT_EQ(transmit, (std::vector<uint8_t>{1, 2, 3, 4, 0xA0, 0xB0, 0xC0, 0xD0}));
  for (size_t i = 1; i < 40; ++i) EXPECT_EQ(p[i], 0) << i;
}

// A server's answer to a request that carried `sent`, changed by `edit`.
std::vector<uint8_t> Reply(NtpTimestamp sent, NtpTimestamp transmit,
                           const std::function<void(std::vector<uint8_t>&)>& edit) {
  std::vector<uint8_t> r(48, 0);
  r[0] = 0x24;  // leap 0, version 4, mode 4
  r[1] = 2;
  const NtpPacket echo = BuildNtpRequest(sent);  // its transmit field becomes our originate
  std::copy(echo.begin() + 40, echo.end(), r.begin() + 24);
  const NtpPacket t = BuildNtpRequest(transmit);
  std::copy(t.begin() + 40, t.end(), r.begin() + 40);
  // The plain case passes an empty function, and calling that would throw.
  if (edit) edit(r);
  return r;
}

struct ReplyCase {
  std::string name;
  std::function<void(std::vector<uint8_t>&)> edit;
  std::string refusal;  // words of the reason it is refused; empty when it is believed
};

TEST(NtpReplyTest, OnlyASynchronisedServersAnswerToThisRequestIsBelieved) {
  // The fraction matters: r[31] ^= 1 below makes 12345 into 12344, which a match on the seconds
  // alone would let through.
  const NtpTimestamp sent{3913056000u, 12345u};
  const NtpTimestamp transmit{3913056000u, 1u << 31};
  // Byte 0 holds leap, version and mode in 2, 3 and 3 bits: 0x64 is leap 1, which is believed,
  // 0xE4 is leap 3, which is not.
  const std::vector<ReplyCase> cases = {
      {"a plain answer", {}, ""},
      {"longer, with an extension", [](auto& r) { r.resize(68, 0); }, ""},
      {"leap second announced", [](auto& r) { r[0] = 0x64; }, ""},
      {"stratum 15", [](auto& r) { r[1] = 15; }, ""},
      {"47 bytes", [](auto& r) { r.resize(47); }, "a short packet of 47 bytes"},
      {"empty", [](auto& r) { r.clear(); }, "a short packet of 0 bytes"},
      {"our own request echoed (mode 3)", [](auto& r) { r[0] = 0x1B; }, "mode 3 (client)"},
      {"broadcast (mode 5)", [](auto& r) { r[0] = 0x25; }, "mode 5 (broadcast)"},
      {"unsynchronised (leap indicator 3)", [](auto& r) { r[0] = 0xE4; },
       "unsynchronised (leap indicator 3)"},
      {"kiss-o'-death (stratum 0)", [](auto& r) { r[1] = 0; }, "stratum 0"},
      {"stratum 16", [](auto& r) { r[1] = 16; }, "stratum 16 (unsynchronised)"},
      {"no transmit time", [](auto& r) { std::fill(r.begin() + 40, r.end(), 0); },
       "a zero transmit time"},
      {"another request's originate", [](auto& r) { r[31] ^= 1; }, "originate time is not"},
      {"no originate", [](auto& r) { std::fill(r.begin() + 24, r.begin() + 32, 0); },
       "originate time is not"},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> r = Reply(sent, transmit, c.edit);
    const auto t = ParseNtpReply(r.data(), r.size(), sent);
    const std::string refusal = NtpReplyRefusal(r.data(), r.size(), sent);
    EXPECT_EQ(t.has_value(), c.refusal.empty());
    if (c.refusal.empty()) {
      EXPECT_EQ(refusal, "");
    } else {
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
    }
    if (t) {
      EXPECT_EQ(*t, Utc(2024, 1, 1, 0, 0, 0, 500));
    }
  }
}

TEST(NtpServerTest, ParsesHostAndOptionalPort) {
  struct Case {
    std::string text;
    bool ok;
    std::string host;
    uint16_t port;
  };
  // Ports run from 1 to 65535. 65536 would become 0 in 16 bits, so the range has to be judged
  // before the value is narrowed to uint16_t.
  const std::vector<Case> cases = {
      {"time.example", true, "time.example", 123},
      {"127.0.0.1:12323", true, "127.0.0.1", 12323},
      {"h:1", true, "h", 1},
      {"h:65535", true, "h", 65535},
      {"", false, "", 0},
      {":123", false, "", 0},
      {"h:", false, "", 0},
      {"h:0", false, "", 0},
      {"h:65536", false, "", 0},
      {"h:12a", false, "", 0},
      {"h:-1", false, "", 0},
      {"::1", false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto s = ParseNtpServer(c.text);
    ASSERT_EQ(s.has_value(), c.ok);
    if (!s) continue;
    EXPECT_EQ(s->host, c.host);
    EXPECT_EQ(s->port, c.port);
    EXPECT_EQ(s->ToString(), c.port == 123 ? c.host : c.text);
  }
}

}  // namespace
