#pragma once
/// \file
/// The enciphered-text form of stored records and shipped tables: Base64 of a
/// 16-byte initialisation vector followed by the AES-128-CBC (PKCS#7) ciphertext.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Tovra::Utilities {

// Anything that stops a text from being enciphered or deciphered. The message
// never contains the key.
class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using CipherVector = std::array<uint8_t, 16>;

class TovraCipher {
 public:
  static constexpr size_t KeySize = 16;

  // The key text: $GATERUNNER_CIPHER_KEY when set, else the build's configured
  // key. Only its first 16 bytes count; a shorter key is refused.
  static std::string KeyText();

  // Enciphers with a fresh random vector, so equal texts give different results.
  static std::string Encrypt(const std::string& plain);
  // Enciphers with the given vector. Only for reproducible content builds: a
  // repeated vector lets a reader see which records are equal.
  static std::string EncryptWithVector(const std::string& plain, const CipherVector& iv);
  // Throws CipherError on bad Base64, a wrong length or bad padding. A wrong key or a
  // damaged block usually shows as bad padding; when it does not, the result is noise
  // that the caller's parse rejects (there is no integrity check in this format).
  static std::string Decrypt(const std::string& text);

  static std::string EncodeBase64(const std::string& bytes);
  // Strict: the standard alphabet, padded, no line breaks inside; whitespace
  // around the text is ignored. Throws CipherError.
  static std::string DecodeBase64(const std::string& text);
};

}  // namespace Tovra::Utilities
