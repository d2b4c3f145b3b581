/*
 * Checks the text helpers and the JSON list and map records on fixed inputs with exact results.
 * Bad input is tested beside good, because the helpers answer it differently: number parsing and
 * unpacking throw, colours fall back to magenta, and layer masks skip the name with a warning.
 * Packed text is checked against a stored sample and against zlib called directly, so that packing
 * and unpacking cannot agree on a wrong format unnoticed.
 */
#include "framework/storage/StringExtensions.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Layers.h"
#include "engine/platform/Log.h"
#include "framework/storage/Serialization.h"
#include "framework/storage/TovraCipher.h"
#include "framework/storage/TovraStorageManager.h"

namespace {

// Reads in binary mode so that line ends stay as they are. A missing file gives an empty text and
// no error, which is why the gzip test first checks that the plain text is not empty.
std::string ReadData(const std::string& name) {
  std::ifstream in(std::filesystem::path(GATERUNNER_TEST_DATA) / "text" / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(StringExtensionsTest, CompareVersionOrdersByNumericParts) {
  const struct {
    const char *a, *b;
    // The difference of the first unequal parts, not just a sign: 1.2.3 against 1.10.0 gives 2 -
    // 10 = -8. It is held to the range of int, so 2147483647 against -2147483648 gives the largest
    // int and not a wrapped value.
    int result;
  } cases[] = {
      {"1.2.3", "1.10.0", -8},
      {"2.0", "2.0", 0},
      {"1.3", "1.2.9", 1},
      {"1.2", "1.2.0", 0},
      {"1.2", "1.2.1", -1},
      {"1.2.1", "1.2", 1},                                             // a missing part is 0
      {"2147483647", "-2147483648", std::numeric_limits<int>::max()},  // no overflow
      {"-2147483648", "2147483647", std::numeric_limits<int>::min()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringExtensions::CompareVersion(c.a, c.b), c.result) << c.a << " " << c.b;
  // A part that is no number and a part too large for int are told apart by the exception type.
  EXPECT_THROW(StringExtensions::CompareVersion("1.x", "1.2"), std::invalid_argument);
  EXPECT_THROW(StringExtensions::CompareVersion("1.99999999999", "1.2"), std::out_of_range);
  // Three numeric parts are needed, with other text allowed around them. Two parts are not enough
  // here, although CompareVersion takes them.
  EXPECT_TRUE(StringExtensions::IsVersion("v1.20.3-beta"));
  EXPECT_FALSE(StringExtensions::IsVersion("1.2"));
}

TEST(StringExtensionsTest, IntegersAndIntegerLists) {
  EXPECT_EQ(StringExtensions::ToIntList(std::string("1,2,3")), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(StringExtensions::ToIntList(std::string("-7")), (std::vector<int>{-7}));
  // No text at all is an empty list, while an empty text or a gap between commas is a bad integer
  // and throws.
  EXPECT_TRUE(StringExtensions::ToIntList(std::nullopt).empty());
  EXPECT_THROW(StringExtensions::ToIntList(std::string("")), std::invalid_argument);
  EXPECT_THROW(StringExtensions::ToIntList(std::string("1,,2")), std::invalid_argument);
  EXPECT_EQ(StringExtensions::ToInt("+42"), 42);
  // White space around the digits is allowed, as in an invariant integer parse.
  EXPECT_EQ(StringExtensions::ToInt(" 12"), 12);
  EXPECT_EQ(StringExtensions::ToInt("\t-7\r\n"), -7);
  EXPECT_EQ(StringExtensions::ToIntList(std::string("1, 2 ,3")), (std::vector<int>{1, 2, 3}));
  // White space may surround a number but not split it or follow its sign, and only one sign is
  // allowed.
  for (const char* bad : {"", " ", "4 2", "- 1", "0x10", "1.5", "+-1", "--1"})
    EXPECT_THROW(StringExtensions::ToInt(bad), std::invalid_argument) << bad;
  // One more than the largest int.
  EXPECT_THROW(StringExtensions::ToInt("2147483648"), std::out_of_range);
}

TEST(StringExtensionsTest, ColoursFromHtmlTexts) {
  const glm::vec4 magenta(1, 0, 1, 1);
  // Each pair of hex digits is divided by 255, so 80 becomes 128 / 255. Six digits leave alpha at
  // 1; eight give it in the last pair.
  EXPECT_EQ(StringExtensions::ToColor("#FF8000"), glm::vec4(1, 128 / 255.f, 0, 1));
  EXPECT_EQ(StringExtensions::ToColor("#00000080"), glm::vec4(0, 0, 0, 128 / 255.f));
  EXPECT_EQ(StringExtensions::ToColor("Red"), glm::vec4(1, 0, 0, 1));
  // Refused are a wrong number of digits, digits that are not hex, a missing # and a word that
  // only begins with a colour name.
  for (const char* bad : {"", "#12345", "#GG0000", "FF8000", "reddish"})
    EXPECT_EQ(StringExtensions::ToColor(bad), magenta) << bad;
}

TEST(StringExtensionsTest, CharactersOutsideShiftJisAreFound) {
  const struct {
    const char* text;
    // True if at least one character has no place in Shift JIS, wherever it stands in the text.
    // The circled digit counts as inside, the trade mark sign as outside.
    bool outside;
  } cases[] = {{"abc", false}, {"日本語のテキスト", false}, {"①", false},
               {"😀", true},    {"Level 😀 up", true},        {"\xE2\x84\xA2", true}};  // ™
  for (const auto& c : cases)
    EXPECT_EQ(StringExtensions::CheckPictograph(c.text), c.outside) << c.text;
}

TEST(StringExtensionsTest, LayerMasksSkipUnknownNames) {
  // The layer table is global. It is cleared first so that the names come from this project file
  // alone, and again at the end so that later tests do not see them.
  Engine::Layers::Reset();
  ASSERT_TRUE(Engine::Layers::Load(std::filesystem::path(GATERUNNER_CONTENT_DIR) / "project.json"));
  const int player = Engine::Layers::NameToLayer("Player");
  const int gate = Engine::Layers::NameToLayer("Gate");
  // The number is used as a shift count below, and a negative shift is undefined.
  ASSERT_GE(player, 0);
  EXPECT_EQ(StringExtensions::ToLayer("Player"), player);
  EXPECT_EQ(StringExtensions::ToLayerMask("Player"), 1 << player);
  // Drops anything logged so far, so that the one warning counted below comes from the unknown
  // name.
  Engine::Log::ClearCaptured();
  EXPECT_EQ(StringExtensions::ToLayerMask({"Player", "NoSuchLayer", "Gate"}),
            (1 << player) | (1 << gate));  // not bit 31
  EXPECT_EQ(Engine::Log::Warnings().size(), 1u);
  Engine::Layers::Reset();
}

TEST(StringExtensionsTest, CompressedTextFromGzipReadsBack) {
  const std::string plain = ReadData("plain.txt");
  ASSERT_FALSE(plain.empty());
  // A stream that Compression did not make, so reading is tested apart from writing.
  EXPECT_EQ(StringExtensions::DeCompression(ReadData("deflate-gzip.b64")), plain);
}

TEST(StringExtensionsTest, CompressionIsRawDeflateIn76ColumnBase64) {
  // The added characters take more than one byte each in UTF-8.
  const std::string plain = ReadData("plain.txt") + "ÄÖÜ ß ✓";
  const std::string packed = StringExtensions::Compression(plain);
  std::istringstream lines(packed);
  std::vector<std::string> rows;
  for (std::string row; std::getline(lines, row);) {
    // Splitting at the line feed can leave a carriage return, which does not count towards the 76
    // columns.
    if (!row.empty() && row.back() == '\r') row.pop_back();
    rows.push_back(row);
  }
  // With a single row the width check below would have nothing to look at.
  ASSERT_GT(rows.size(), 1u);
  for (size_t i = 0; i + 1 < rows.size(); ++i) EXPECT_EQ(rows[i].size(), 76u) << i;
  EXPECT_LE(rows.back().size(), 76u);

  // zlib's own inflate, told to expect a raw stream, reads it.
  std::string joined;
  for (const auto& r : rows) joined += r;
  const std::string bytes = Tovra::Utilities::TovraCipher::DecodeBase64(joined);
  z_stream z{};
  // Negative window bits make zlib expect a bare deflate stream with no header or checksum; 15 is
  // the largest window, 32 KB.
  ASSERT_EQ(inflateInit2(&z, -15), Z_OK);
  // The 16 spare bytes let output that is too long show up as a wrong text and not just as a full
  // buffer.
  std::string out(plain.size() + 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  inflateEnd(&z);
  EXPECT_EQ(out, plain);
  EXPECT_EQ(StringExtensions::DeCompression(packed), plain);
  EXPECT_EQ(StringExtensions::DeCompression(StringExtensions::Compression("")), "");
}

TEST(StringExtensionsTest, DeCompressionRefusesDamageAndOversizedOutput) {
  // 1048576 equal letters pack into fewer than 2000 characters, so the packed size says little
  // about the output. That is why the limit applies to the unpacked bytes.
  const std::string bomb = StringExtensions::Compression(std::string(1 << 20, 'a'));
  EXPECT_LT(bomb.size(), 2000u);
  EXPECT_THROW(StringExtensions::DeCompression(bomb, 4096), std::runtime_error);
  EXPECT_EQ(StringExtensions::DeCompression(bomb).size(), size_t{1} << 20);
  std::string packed = StringExtensions::Compression(ReadData("plain.txt"));
  EXPECT_THROW(StringExtensions::DeCompression(packed.substr(0, packed.size() / 2)),
               std::runtime_error);  // cut short
  EXPECT_THROW(StringExtensions::DeCompression("not base64!"), std::runtime_error);
}

// A record with what the XML helpers use: DataContractName for the root element, and ToJson and
// FromJson for the members. It has a text, a number, a flag and a list, to cover each kind.
struct Profile {
  static constexpr const char* DataContractName = "Profile";
  std::string name;
  float speed = 0;
  bool active = false;
  std::vector<std::string> tags;
  // The order of these lines is the order of the members in the output, which the XML test checks
  // with name before speed.
  void ToJson(OrderedJson& j) const {
    j["name"] = name;
    j["speed"] = JsonFields::FromFloat(speed);
    j["active"] = active;
    j["tags"] = tags;
  }
  void FromJson(const OrderedJson& j) {
    JsonFields::Read(j, "name", name);
    JsonFields::Read(j, "speed", speed);
    JsonFields::Read(j, "active", active);
    // A record without tags throws here, as at does not accept a missing key.
    tags = j.at("tags").get<std::vector<std::string>>();
  }
};

TEST(StringExtensionsTest, RecordsGoToXmlAndBack) {
  // The name holds characters that XML must escape and one outside ASCII. 2.5 is exact in binary,
  // so the speed can be compared for equality.
  const Profile p{"Zoë <&> \"x\"", 2.5f, true, {"a", "b"}};
  const std::string xml = StringExtensions::DataToXML(p);
  EXPECT_EQ(xml.rfind("<Profile", 0), 0u) << xml;
  EXPECT_LT(xml.find("<name"), xml.find("<speed"));  // members in order
  const std::optional<Profile> back = StringExtensions::XMLToData<Profile>(xml);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, p.name);
  EXPECT_EQ(back->speed, p.speed);
  EXPECT_EQ(back->active, true);
  EXPECT_EQ(back->tags, p.tags);
  // A well-formed document with another root gives no value; broken XML throws instead.
  EXPECT_FALSE(StringExtensions::XMLToData<Profile>("<Other type=\"object\"/>"));
  EXPECT_THROW(StringExtensions::XMLToData<Profile>("<Profile"), std::runtime_error);
}

TEST(SerializationTest, ListsAndMapsAsStoredJson) {
  OrderedJson j = OrderedJson::object();
  // 0.8f widened to double would print as 0.800000011920929, so the short form shows that floats
  // are written with their own precision.
  Serialization<float>{{0.8f, 1.5f}}.ToJson(j);
  EXPECT_EQ(j.dump(), R"({"target":[0.8,1.5]})");
  const auto list =
      TovraStorageManager::Deserialize<Serialization<std::string>>(R"({"target":["a","b"]})");
  EXPECT_EQ(TovraStorageManager::SerializationToList(list), (std::vector<std::string>{"a", "b"}));
  // The number 1 is not accepted as true.
  EXPECT_THROW(TovraStorageManager::Deserialize<Serialization<bool>>(R"({"target":[1]})"),
               std::runtime_error);

  Serialization<std::string, float> map;
  // The map sorts its keys, so a comes out first, and each value keeps the position of its key.
  map.target = {{"b", 2}, {"a", 1}};
  OrderedJson m = OrderedJson::object();
  map.ToJson(m);
  EXPECT_EQ(m.dump(), R"({"keys":["a","b"],"values":[1.0,2.0]})");
  // Only the first min(keys, values) pairs are kept.
  const auto read = TovraStorageManager::Deserialize<Serialization<std::string, float>>(
      R"({"keys":["x","y","z"],"values":[1,2]})");
  // The key z has no value beside it and is dropped.
  EXPECT_EQ(read.ToDictionary(), (std::map<std::string, float>{{"x", 1}, {"y", 2}}));
}

}  // namespace
