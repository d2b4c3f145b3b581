/*
 * Supplies the cipher's key text: a non-empty environment variable wins at run time, otherwise the
 * value built in is used.
 */
#include <cstdlib>

#include "framework/storage/TovraCipher.h"

#ifndef GATERUNNER_CIPHER_KEY
#error "GATERUNNER_CIPHER_KEY must be defined by the build"
#endif

namespace Tovra::Utilities {

std::string TovraCipher::KeyText() {
  if (const char* env = std::getenv("GATERUNNER_CIPHER_KEY"); env && *env) return env;
  return GATERUNNER_CIPHER_KEY;
}

}  // namespace Tovra::Utilities
