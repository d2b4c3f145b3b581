/*
 * Walks a font's table directory and checks that the offsets, lengths and counts in it stay inside
 * the data. CheckFontTables first proves that each table fits and that the needed ones have a
 * minimum size; only then do CheckCmap and CheckGlyphs read fields from them. That order matters
 * because the Reader's number reads do no bounds checks of their own. The first failure stores its
 * reason in error and ends the check.
 */
#include "engine/render/FontCheck.h"

#include <cstdint>
#include <map>

namespace Engine {

namespace {

struct Table {
  uint32_t offset = 0, length = 0;
};

// Reads big-endian numbers, so the bytes 01 02 give 258. Callers must establish the range before
// calling U16 or U32.
class Reader {
 public:
  explicit Reader(std::string_view data) : _data(data) {}
  // The arguments are 64-bit, so the sum of two 32-bit values from the file cannot wrap round and
  // pass.
  bool Has(uint64_t offset, uint64_t size) const { return offset + size <= _data.size(); }
  uint32_t U16(uint64_t at) const { return Byte(at) << 8 | Byte(at + 1); }
  uint32_t U32(uint64_t at) const { return U16(at) << 16 | U16(at + 2); }

 private:
  uint32_t Byte(uint64_t at) const { return static_cast<unsigned char>(_data[at]); }
  std::string_view _data;
};

// The encoding subtable stb_truetype picks (Unicode BMP or full), as an offset into cmap.
bool CheckCmap(const Reader& r, const Table& cmap, std::string& error) {
  if (cmap.length < 4) return error = "the cmap table is too short", false;
  const uint32_t count = r.U16(cmap.offset + 2);
  // A 4-byte header is followed by 8 bytes per record, so three records need 28 bytes.
  if (4 + 8ull * count > cmap.length) return error = "the cmap records run past the table", false;
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t sub = cmap.offset + uint64_t{r.U32(cmap.offset + 4 + 8 * i + 4)};
    // Eight bytes cover the format, either form of the length and the segment count read below.
    if (sub + 8 > uint64_t{cmap.offset} + cmap.length)
      return error = "a cmap subtable lies outside the table", false;
    const uint32_t format = r.U16(sub);
    const uint64_t length = format >= 8 ? r.U32(sub + 4) : r.U16(sub + 2);
    if (sub + length > uint64_t{cmap.offset} + cmap.length)
      return error = "a cmap subtable runs past the table", false;
    // The field at 6 holds twice the segment count, and each segment takes 8 bytes: 8 segments
    // store 16 and need 16 + 64 = 80 bytes.
    if (format == 4 && (length < 16 || 16 + 4ull * r.U16(sub + 6) > length))
      return error = "a cmap segment list runs past its subtable", false;
    // The length test comes first, so the group count at 12 is read only when it lies inside the
    // subtable.
    if (format == 12 && (length < 16 || 16 + 12ull * r.U32(sub + 12) > length))
      return error = "a cmap group list runs past its subtable", false;
  }
  return true;
}

// Glyph outlines: every loca entry must point inside glyf.
bool CheckGlyphs(const Reader& r, const std::map<std::string, Table>& t, std::string& error) {
  const uint64_t glyphs = r.U16(t.at("maxp").offset + 4);
  const bool longOffsets = r.U16(t.at("head").offset + 50) != 0;
  const Table& loca = t.at("loca");
  // There is one entry more than there are glyphs, because a glyph ends where the next begins.
  // Three glyphs need 8 bytes with short offsets or 16 with long ones.
  if ((glyphs + 1) * (longOffsets ? 4 : 2) > loca.length)
    return error = "the loca table is shorter than the glyph count", false;
  const uint64_t glyf = t.at("glyf").length;
  for (uint64_t i = 0; i <= glyphs; ++i) {
    // Short entries store half the real offset, hence the doubling.
    const uint64_t at =
        longOffsets ? r.U32(loca.offset + 4 * i) : 2ull * r.U16(loca.offset + 2 * i);
    if (at > glyf) return error = "a glyph lies outside the glyf table", false;
  }
  const uint64_t metrics = r.U16(t.at("hhea").offset + 34);
  if (metrics == 0 || 4 * metrics > t.at("hmtx").length)
    return error = "the hmtx table is shorter than its metrics count", false;
  return true;
}

}  // namespace

bool CheckFontTables(std::string_view data, std::string& error) {
  const Reader r(data);
  if (!r.Has(0, 12)) return error = "too short for a font", false;
  const uint32_t version = r.U32(0);
  if (version != 0x00010000 && version != 0x74727565 /* true */)
    return error = "not a TrueType font", false;
  const uint32_t count = r.U16(4);
  if (!r.Has(12, 16ull * count)) return error = "the table directory runs past the end", false;
  std::map<std::string, Table> tables;
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t rec = 12 + 16ull * i;
    const Table t{r.U32(rec + 8), r.U32(rec + 12)};
    if (!r.Has(t.offset, t.length))
      return error = "the table '" + std::string(data.substr(rec, 4)) + "' runs past the end",
             false;
    tables[std::string(data.substr(rec, 4))] = t;
  }
  // The tables stb_truetype reads, with the fixed fields it reads from each.
  const std::pair<const char*, uint32_t> needed[] = {
      {"cmap", 4}, {"head", 54}, {"hhea", 36}, {"hmtx", 4}, {"loca", 2}, {"glyf", 0}, {"maxp", 6}};
  // The minimum sizes cover the fixed fields read later; hhea's 36 bytes, for example, include the
  // 16-bit metrics count at 34.
  for (const auto& [tag, size] : needed) {
    auto it = tables.find(tag);
    if (it == tables.end()) return error = std::string("no '") + tag + "' table", false;
    if (it->second.length < size)
      return error = std::string("the '") + tag + "' table is too short", false;
  }
  return CheckCmap(r, tables["cmap"], error) && CheckGlyphs(r, tables, error);
}

}  // namespace Engine
