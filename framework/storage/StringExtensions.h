#pragma once
/// \file
/// Text functions: records to XML and back, compact compressed text (raw DEFLATE
/// in 76-column Base64), and small conversions (integers, colours, physics
/// layers, versions, characters outside Shift_JIS).
#include <glm/glm.hpp>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/storage/JsonRecord.h"

// A record that can be written as XML: a JSON record with a root element name.
template <class T>
concept XmlRecord = JsonRecord<T> && requires {
  T::DataContractName;
};

class StringExtensions {
 public:
  // Inflated text larger than this is refused: compressed text may come from outside.
  static constexpr size_t DefaultDecompressLimit = size_t{16} << 20;

  // <Name type="object"><member type="...">…</member>…</Name>, members in order.
  template <XmlRecord T>
  static std::string DataToXML(const T& data, bool isShorten = false) {
    OrderedJson j = OrderedJson::object();
    data.ToJson(j);
    return JsonToXml(T::DataContractName, j);
  }
  // None when the root element is not the record's; malformed XML throws std::runtime_error.
  template <XmlRecord T>
  static std::optional<T> XMLToData(const std::string& xml) {
    std::optional<OrderedJson> j = XmlToJson(T::DataContractName, xml);
    if (!j) return std::nullopt;
    T data{};
    data.FromJson(*j);
    return data;
  }

  static std::string Compression(const std::string& str);
  // Throws std::runtime_error on bad Base64, a damaged stream or output past `limit` bytes.
  static std::string DeCompression(const std::string& str, size_t limit = DefaultDecompressLimit);

  // Whole decimal integers only; throws std::invalid_argument or std::out_of_range.
  static int ToInt(std::string_view str);
  // Split at every ","; empty parts are kept, so they fail to parse.
  static std::vector<int> ToIntList(const std::optional<std::string>& str);
  // "#RRGGBB", "#RRGGBBAA" or a colour name; magenta when it cannot be read.
  static glm::vec4 ToColor(std::string_view str);
  static int ToLayer(const std::string& str);
  // Unknown names are skipped with a warning.
  static int ToLayerMask(const std::string& str);
  static int ToLayerMask(const std::vector<std::string>& names);
  // True when the text does not survive a Shift_JIS (CP932) round trip.
  static bool CheckPictograph(const std::string& text);
  // By dot-separated parts as integers; a missing part counts as 0. The result's
  // sign orders the versions; it is the first differing parts' difference, clamped.
  static int CompareVersion(const std::string& a, const std::string& b);
  static bool IsVersion(const std::string& str);

 private:
  static std::string JsonToXml(const char* rootName, const OrderedJson& j);
  static std::optional<OrderedJson> XmlToJson(const char* rootName, const std::string& xml);
};
