/*
 * Text helpers for compressing strings, parsing numbers, colours and layer names, and checking
 * characters and versions. Compression runs text through raw DEFLATE, Base64 and line wrapping,
 * and DeCompression undoes those steps in reverse. ToInt is the strict parser beneath both
 * ToIntList and CompareVersion, so its exceptions pass through them. Colours and layer names are
 * lenient instead: a bad colour becomes magenta and an unknown layer is skipped with a warning.
 */
#include "framework/storage/StringExtensions.h"

#include <fmt/format.h>
#include <iconv.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <regex>

#include "engine/core/Layers.h"
#include "engine/platform/Log.h"
#include "framework/storage/TovraCipher.h"

using Tovra::Utilities::TovraCipher;

namespace {

constexpr size_t Base64LineLength = 76;

std::string Deflate(const std::string& bytes) {
  z_stream z{};
  // Negative window bits: a raw DEFLATE stream, with no zlib or gzip wrapper.
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("The compressor cannot start.");
  // deflateBound gives the worst-case size, so one deflate call with Z_FINISH can write the whole
  // stream; the string is then cut to the bytes really written.
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("The text could not be compressed.");
  return out;
}

std::string Inflate(const std::string& bytes, size_t limit) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) throw std::runtime_error("The decompressor cannot start.");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  char chunk[16384];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    rc = inflate(&z, Z_NO_FLUSH);
    const size_t got = sizeof chunk - z.avail_out;
    // Z_OK with no output and no input left means the data ran out before the stream's end marker.
    // Empty input is rejected here too.
    if ((rc != Z_OK && rc != Z_STREAM_END) || (rc == Z_OK && got == 0 && z.avail_in == 0)) {
      inflateEnd(&z);
      throw std::runtime_error("The compressed text is damaged or cut short.");
    }
    // Checked before appending, so the result never grows past the limit; a text of exactly limit
    // bytes is accepted.
    if (out.size() + got > limit) {
      inflateEnd(&z);
      throw std::runtime_error(fmt::format("The compressed text inflates past {} bytes.", limit));
    }
    out.append(chunk, got);
  }
  inflateEnd(&z);
  return out;
}

// Breaks go between lines only, with none at the end: 100 characters at width 76 become 76, a
// CRLF, then 24. The width must be above zero or the loop would not advance.
std::string Wrap(const std::string& text, size_t width) {
  std::string out;
  for (size_t i = 0; i < text.size(); i += width) {
    if (i) out += "\r\n";
    out += text.substr(i, width);
  }
  return out;
}

// Drops CR and LF separately, so text whose CRLF breaks were turned into plain LF still decodes.
std::string WithoutLineBreaks(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

// UTF-8 to CP932 and back; nullopt when a character has no CP932 form.
std::optional<std::string> Convert(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv lacks CP932.");
  // Roomy enough for a single iconv call in either direction: a one-byte CP932 katakana grows to
  // three bytes in UTF-8, within the four allowed per input byte.
  std::string out(in.size() * 4 + 8, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  // Malformed or truncated input also ends here, not only characters the target lacks.
  if (rc == static_cast<size_t>(-1)) return std::nullopt;
  out.resize(out.size() - dstLeft);
  return out;
}

// Names must be entered in lower case, because the lookup lowers only the text it is given.
struct NamedColour {
  const char* name;
  glm::vec4 colour;
};

// The colour names the engine's HTML colour parser knows.
constexpr NamedColour Colours[] = {
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 160 / 255.f, 1}},
    {"lightblue", {173 / 255.f, 216 / 255.f, 230 / 255.f, 1}},
    {"purple", {128 / 255.f, 0, 128 / 255.f, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {192 / 255.f, 192 / 255.f, 192 / 255.f, 1}},
    {"grey", {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, 165 / 255.f, 0, 1}},
    {"brown", {165 / 255.f, 42 / 255.f, 42 / 255.f, 1}},
    {"maroon", {128 / 255.f, 0, 0, 1}},
    {"green", {0, 128 / 255.f, 0, 1}},
    {"olive", {128 / 255.f, 128 / 255.f, 0, 1}},
    {"navy", {0, 0, 128 / 255.f, 1}},
    {"teal", {0, 128 / 255.f, 128 / 255.f, 1}},
    {"aqua", {0, 1, 1, 1}},
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<glm::vec4> ParseHtmlColour(std::string_view s) {
  if (s.size() == 7 || s.size() == 9) {
    if (s[0] != '#') return std::nullopt;
    float ch[4] = {0, 0, 0, 1};
    for (size_t i = 1; i + 1 < s.size(); i += 2) {
      const int hi = Hex(s[i]), lo = Hex(s[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // Each pair fills one channel, with i / 2 mapping 1, 3, 5, 7 to 0, 1, 2, 3. "#FF8000" gives
      // 1, 128/255 and 0, and alpha keeps its preset 1 when there is no fourth pair.
      ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return glm::vec4(ch[0], ch[1], ch[2], ch[3]);
  }
  std::string lower(s);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes of non-ASCII text can be.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const NamedColour& n : Colours)
    if (lower == n.name) return n.colour;
  return std::nullopt;
}

}  // namespace

std::string StringExtensions::Compression(const std::string& str) {
  return Wrap(TovraCipher::EncodeBase64(Deflate(str)), Base64LineLength);
}

std::string StringExtensions::DeCompression(const std::string& str, size_t limit) {
  std::string bytes;
  try {
    bytes = TovraCipher::DecodeBase64(WithoutLineBreaks(str));
  } catch (const std::exception& e) {
    // Keeps the decoder's message but gives callers the same exception type that Inflate throws.
    throw std::runtime_error(std::string("The compressed text is not Base64: ") + e.what());
  }
  return Inflate(bytes, limit);
}

int StringExtensions::ToInt(std::string_view text) {
  // White space around the digits is allowed, as in an invariant integer parse: " 12" is 12.
  constexpr std::string_view White = " \t\n\v\f\r";
  std::string_view str = text;
  // For all-blank text the search returns npos, so min removes everything; below, npos + 1 wraps
  // to 0 and nothing more is removed.
  str.remove_prefix(std::min(str.find_first_not_of(White), str.size()));
  str.remove_suffix(str.size() - (str.find_last_not_of(White) + 1));
  int value = 0;
  const char* end = str.data() + str.size();
  // from_chars does not accept a leading plus, so one is stepped over here. The last test below
  // then refuses "+-5", which would otherwise read as -5.
  const char* begin = str.data() + (!str.empty() && str[0] == '+' ? 1 : 0);
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec == std::errc::result_out_of_range)
    throw std::out_of_range("'" + std::string(text) + "' is out of the int range.");
  if (ec != std::errc() || ptr != end || begin == end || (begin != str.data() && *begin == '-'))
    throw std::invalid_argument("'" + std::string(text) + "' is not an integer.");
  return value;
}

// No string gives an empty list, but an empty string or an empty item, as in "1,,2", throws from
// ToInt. Spaces around items are fine: "1, 2" gives 1 and 2.
std::vector<int> StringExtensions::ToIntList(const std::optional<std::string>& str) {
  std::vector<int> list;
  if (!str) return list;
  size_t start = 0;
  for (;;) {
    const size_t comma = str->find(',', start);
    list.push_back(ToInt(std::string_view(*str).substr(start, comma - start)));
    if (comma == std::string::npos) return list;
    start = comma + 1;
  }
}

glm::vec4 StringExtensions::ToColor(std::string_view str) {
  // Opaque magenta marks text that did not parse; the caller cannot tell it from a real magenta.
  return ParseHtmlColour(str).value_or(glm::vec4(1, 0, 1, 1));
}

int StringExtensions::ToLayer(const std::string& str) {
  return Engine::Layers::NameToLayer(str);
}

int StringExtensions::ToLayerMask(const std::string& str) {
  return ToLayerMask(std::vector<std::string>{str});
}

int StringExtensions::ToLayerMask(const std::vector<std::string>& names) {
  // Built unsigned so that setting bit 31 is well defined; layers 0 and 8 give 1 + 256 = 257, and
  // a mask with layer 31 comes back negative.
  uint32_t mask = 0;
  for (const std::string& name : names) {
    const int layer = ToLayer(name);
    // An unknown name (-1) would otherwise set bit 31, a real layer.
    if (layer < 0) {
      Engine::Log::Warning("No physics layer is named '{}'; it is left out of the mask.", name);
      continue;
    }
    mask |= 1u << (layer & 31);
  }
  return static_cast<int>(mask);
}

bool StringExtensions::CheckPictograph(const std::string& text) {
  const std::optional<std::string> sjis = Convert("CP932", "UTF-8", text);
  if (!sjis) return true;
  // A conversion can succeed by substituting a similar character, so the text must also come back
  // byte for byte. Empty text passes and returns false.
  return Convert("UTF-8", "CP932", *sjis) != text;
}

// The sign gives the order and missing parts count as 0: "1.10" against "1.9" gives 1, and "1.2"
// equals "1.2.0". Parts are parsed only up to the first difference, and a non-numeric one reached
// before that throws.
int StringExtensions::CompareVersion(const std::string& a, const std::string& b) {
  if (a == b) return 0;
  auto split = [](const std::string& s) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
      const size_t dot = s.find('.', start);
      parts.push_back(std::string_view(s).substr(start, dot - start));
      if (dot == std::string::npos) return parts;
      start = dot + 1;
    }
  };
  const auto pa = split(a), pb = split(b);
  for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
    // Held in 64 bits so that subtracting two extreme int values cannot overflow before the clamp.
    const int64_t x = i < pa.size() ? ToInt(pa[i]) : 0;
    const int64_t y = i < pb.size() ? ToInt(pb[i]) : 0;
    if (x != y)
      return static_cast<int>(std::clamp<int64_t>(x - y, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
  }
  return 0;
}

bool StringExtensions::IsVersion(const std::string& str) {
  static const std::regex pattern("[0-9]+\\.[0-9]+\\.[0-9]+");
  // A search, not a full match: "v1.2.3b" passes because it contains three dotted numbers, while
  // "1.2" does not.
  return std::regex_search(str, pattern);
}
