/*
 * Enciphers text into Base64 of a vector plus ciphertext, and deciphers it again. Encrypt draws a
 * random vector and hands over to EncryptWithVector; Decrypt splits the vector off again, and both
 * directions share Run, which fetches the key anew on each call. The Base64 pair works on plain
 * bytes and needs no key. Failures detected here are thrown as CipherError.
 */
#include "framework/storage/TovraCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <vector>

namespace Tovra::Utilities {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string Key() {
  std::string key = TovraCipher::KeyText();
  // OpenSSL reads exactly 16 key bytes from a bare pointer, so a shorter string would be read past
  // its end.
  if (key.size() < TovraCipher::KeySize)
    throw CipherError("The cipher key is shorter than 16 bytes.");
  key.resize(TovraCipher::KeySize);
  return key;
}

const unsigned char* Bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// Runs one whole AES-128-CBC pass; `iv` is 16 bytes. Throws on failure.
std::string Run(bool encrypt, const unsigned char* iv, const unsigned char* in, size_t size) {
  const std::string key = Key();
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), iv,
                                encrypt ? 1 : 0) != 1)
    throw CipherError("The cipher could not be set up.");
  // Padding adds 1 to 16 bytes when enciphering: 5 bytes become 16, and 16 become 32. One spare
  // block covers both directions.
  std::string out(size + 16, '\0');
  int written = 0;
  int last = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  // Final must write right behind what Update wrote. When deciphering, it is also the step that
  // checks and strips the padding.
  if (EVP_CipherUpdate(ctx.get(), dst, &written, in, static_cast<int>(size)) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1)
    throw CipherError(encrypt ? "The text could not be enciphered."
                              : "The text could not be deciphered (bad padding or wrong key).");
  out.resize(static_cast<size_t>(written + last));
  return out;
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

std::string TrimSurroundingWhitespace(const std::string& s) {
  constexpr const char* Whitespace = " \t\r\n\f\v";
  const size_t first = s.find_first_not_of(Whitespace);
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(Whitespace) - first + 1);
}

}  // namespace

std::string TovraCipher::Encrypt(const std::string& plain) {
  CipherVector iv;
  if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1)
    throw CipherError("No random initialisation vector could be drawn.");
  return EncryptWithVector(plain, iv);
}

std::string TovraCipher::EncryptWithVector(const std::string& plain, const CipherVector& iv) {
  // The vector goes in front unenciphered, because Decrypt needs it to start. A 5-byte text gives
  // 16 + 16 = 32 bytes, or 44 Base64 characters.
  std::string stored(reinterpret_cast<const char*>(iv.data()), iv.size());
  stored += Run(true, iv.data(), Bytes(plain), plain.size());
  return EncodeBase64(stored);
}

std::string TovraCipher::Decrypt(const std::string& text) {
  const std::string raw = DecodeBase64(text);
  // The minimum is the vector plus one block, since padding gives even an empty text a full block.
  if (raw.size() < 32 || raw.size() % 16 != 0)
    throw CipherError("The enciphered text has a wrong length.");
  return Run(false, Bytes(raw), Bytes(raw) + 16, raw.size() - 16);
}

std::string TovraCipher::EncodeBase64(const std::string& bytes) {
  // Four characters per started group of three bytes, plus one for the terminating NUL that
  // EVP_EncodeBlock writes but leaves out of its count.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes),
                                static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string TovraCipher::DecodeBase64(const std::string& stored) {
  // An editor may add a final newline (or spaces) around a shipped table; any
  // other whitespace or misplaced padding, which EVP_DecodeBlock would let
  // through, is damage.
  const std::string text = TrimSurroundingWhitespace(stored);
  if (text.size() % 4 != 0) throw CipherError("The text is not valid Base64 (length).");
  // At most two padding signs are counted; a third stays in the part checked below and is refused
  // there.
  size_t pad = 0;
  while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
  for (size_t i = 0; i + pad < text.size(); ++i)
    if (!IsBase64Char(text[i])) throw CipherError("The text is not valid Base64.");
  std::string out(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text),
                                static_cast<int>(text.size()));
  if (n < 0) throw CipherError("The text is not valid Base64.");
  // EVP_DecodeBlock counts padding as zero bytes: "QQ==" decodes to 3 bytes, and taking off 2
  // leaves "A".
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

}  // namespace Tovra::Utilities
