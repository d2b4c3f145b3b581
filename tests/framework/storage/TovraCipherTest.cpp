#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/storage/TovraCipher.h"

namespace {

using Tovra::Utilities::CipherError;
using Tovra::Utilities::CipherVector;
using Tovra::Utilities::TovraCipher;

// Sets $GATERUNNER_CIPHER_KEY for one scope.
struct KeyOverride {
  explicit KeyOverride(const char* key) { setenv("GATERUNNER_CIPHER_KEY", key, 1); }
  ~KeyOverride() { unsetenv("GATERUNNER_CIPHER_KEY"); }
};

// What a reader gets from a text: its plain text, or "(refused)" when the cipher throws.
std::string ReadOrRefused(const std::string& text) {
  try {
    return TovraCipher::Decrypt(text);
  } catch (const CipherError&) {
    return "(refused)";
  }
}

TEST(TovraCipher, FreshVectorEveryTimeAndBothDecipher) {
  const std::string plain = R"({"_ver":"1.0.0","_stg":3})";
  const std::string a = TovraCipher::Encrypt(plain);
  const std::string b = TovraCipher::Encrypt(plain);
  EXPECT_NE(a, b);
  EXPECT_EQ(TovraCipher::Decrypt(a), plain);
  EXPECT_EQ(TovraCipher::Decrypt(b), plain);
  // 16-byte vector + two blocks of ciphertext, Base64 without line breaks.
  EXPECT_EQ(a.size(), 64u);
  EXPECT_EQ(a.find('\n'), std::string::npos);
}

TEST(TovraCipher, FixedVectorIsStoredInFront) {
  CipherVector iv{};
  for (size_t i = 0; i < iv.size(); ++i) iv[i] = static_cast<uint8_t>(i);
  const std::string text = TovraCipher::EncryptWithVector("", iv);
  EXPECT_EQ(text, TovraCipher::EncryptWithVector("", iv));
  EXPECT_EQ(TovraCipher::DecodeBase64(text).substr(0, 16),
            std::string(reinterpret_cast<const char*>(iv.data()), 16));
  EXPECT_EQ(TovraCipher::Decrypt(text), "");
}

TEST(TovraCipher, Base64IsStandardAndPadded) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xFB\xFF", "+/8="}};
  for (auto [bytes, text] : cases) {
    EXPECT_EQ(TovraCipher::EncodeBase64(bytes), text);
    EXPECT_EQ(TovraCipher::DecodeBase64(text), bytes);
  }
}

TEST(TovraCipher, KeyComesFromTheEnvironmentWhenSet) {
  const std::string text = TovraCipher::Encrypt("secret record");
  {
    KeyOverride other("AnotherKey123456");
    EXPECT_EQ(TovraCipher::KeyText(), "AnotherKey123456");
    const std::string mine = TovraCipher::Encrypt("secret record");
    EXPECT_EQ(TovraCipher::Decrypt(mine), "secret record");
    // Another key mostly shows as bad padding; about one text in 256 still ends in valid
    // padding and reads as noise, which the caller's parse rejects. Never the plain text.
    EXPECT_NE(ReadOrRefused(text), "secret record");
  }
  {
    KeyOverride tooShort("short");
    EXPECT_THROW(TovraCipher::Encrypt("x"), CipherError);
  }
}

TEST(TovraCipher, LongerKeyCountsOnlyItsFirst16Bytes) {
  std::string text;
  {
    KeyOverride k("AnotherKey123456 and more");
    text = TovraCipher::Encrypt("x");
  }
  KeyOverride k("AnotherKey123456");
  EXPECT_EQ(TovraCipher::Decrypt(text), "x");
}

TEST(TovraCipher, DamagedTextsFailCleanly) {
  CipherVector iv{};
  const std::string good = TovraCipher::EncryptWithVector("some plain text here", iv);
  std::string flipped = good;
  flipped[30] = flipped[30] == 'A' ? 'B' : 'A';
  std::string lastBlock = good;
  lastBlock[good.size() - 6] = lastBlock[good.size() - 6] == 'A' ? 'B' : 'A';
  const std::string cases[] = {
      "",
      "abc",
      "====",
      "A===",
      "Zg=a",
      "Zm9v\n",
      " Zm9v",
      "Zm9v!m9v",
      TovraCipher::EncodeBase64(std::string(16, 'a')),   // vector only
      TovraCipher::EncodeBase64(std::string(33, 'a')),   // not whole blocks
      TovraCipher::EncodeBase64(std::string(48, '\0')),  // bad padding
      good.substr(0, good.size() - 4),                   // truncated
      good.substr(0, 20) + "\n" + good.substr(20),       // whitespace inside
      good + "\n=",
      lastBlock,
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW(TovraCipher::Decrypt(text), CipherError);
  }
  // A flipped byte in an earlier block garbles the text but may keep valid
  // padding; it must not crash, and the caller's JSON parse rejects it.
  EXPECT_NE(ReadOrRefused(flipped), "some plain text here");
}

TEST(TovraCipher, ErrorsNeverShowTheKey) {
  const std::string key = TovraCipher::KeyText();
  for (const char* text : {"", "AAAA", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"}) {
    try {
      TovraCipher::Decrypt(text);
    } catch (const CipherError& e) {
      EXPECT_EQ(std::string(e.what()).find(key), std::string::npos);
    }
  }
}

}  // namespace

TEST(TovraCipher, WhitespaceAroundTheTextIsIgnored) {
  const std::string good = TovraCipher::Encrypt("a shipped table");
  for (const std::string& text : {good + "\n", good + "\r\n", "  " + good + "\t\n", "\n" + good}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TovraCipher::Decrypt(text), "a shipped table");
  }
  EXPECT_EQ(TovraCipher::DecodeBase64(" Zm9v\n"), "foo");
}
