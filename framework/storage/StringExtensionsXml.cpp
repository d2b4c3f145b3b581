// Records as XML: each JSON value becomes an element whose "type" attribute
// says how to read its text back; array elements are named "item".
#include <pugixml.hpp>

#include <sstream>

#include "framework/storage/StringExtensions.h"

namespace {

// Walks the value depth first and sets "type" on each element before its content. Read depends on
// that attribute, since the element text alone cannot tell the string "1" from the number 1.
void Write(pugi::xml_node node, const OrderedJson& v) {
  if (v.is_object()) {
    node.append_attribute("type") = "object";
    for (const auto& [key, member] : v.items()) Write(node.append_child(key.c_str()), member);
  } else if (v.is_array()) {
    node.append_attribute("type") = "array";
    for (const auto& e : v) Write(node.append_child("item"), e);
  } else if (v.is_string()) {
    node.append_attribute("type") = "string";
    node.text().set(v.get<std::string>().c_str());
  } else {
    node.append_attribute("type") = v.is_null() ? "null" : v.is_boolean() ? "bool" : "number";
    // dump gives the JSON literal, such as true, 0.8 or null, which Read hands back to the JSON
    // parser.
    node.text().set(v.dump().c_str());
  }
}

OrderedJson Read(const pugi::xml_node& node) {
  const std::string type = node.attribute("type").value();
  if (type == "object") {
    OrderedJson j = OrderedJson::object();
    // Nodes other than elements, such as comments, are passed over. When a name repeats, the later
    // element replaces the earlier value.
    for (const pugi::xml_node& child : node.children())
      if (child.type() == pugi::node_element) j[child.name()] = Read(child);
    return j;
  }
  if (type == "array") {
    OrderedJson j = OrderedJson::array();
    for (const pugi::xml_node& child : node.children("item")) j.push_back(Read(child));
    return j;
  }
  if (type == "string") return node.text().get();
  if (type == "number" || type == "bool" || type == "null") {
    // The final false turns parse exceptions off, so bad text comes back as a discarded value.
    // Quoted strings, arrays and objects parse well but are refused, as they have their own types.
    OrderedJson j = OrderedJson::parse(node.text().get(), nullptr, false);
    if (j.is_discarded() || j.is_structured() || j.is_string())
      throw std::runtime_error(std::string("The XML element '") + node.name() +
                               "' has a bad value.");
    return j;
  }
  throw std::runtime_error(std::string("The XML element '") + node.name() + "' has no known type.");
}

}  // namespace

// Raw format adds no indentation: {"_stg":1} under root R becomes <R type="object"><_stg
// type="number">1</_stg></R>.
std::string StringExtensions::JsonToXml(const char* rootName, const OrderedJson& j) {
  pugi::xml_document doc;
  Write(doc.append_child(rootName), j);
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

std::optional<OrderedJson> StringExtensions::XmlToJson(const char* rootName,
                                                       const std::string& xml) {
  pugi::xml_document doc;
  const pugi::xml_parse_result ok = doc.load_buffer(xml.data(), xml.size());
  if (!ok) throw std::runtime_error(std::string("Malformed XML: ") + ok.description());
  const pugi::xml_node root = doc.document_element();
  // A different root gives nullopt, so a caller can try another record type; damage deeper inside
  // still throws from Read.
  if (std::string(root.name()) != rootName ||
      std::string(root.attribute("type").value()) != "object")
    return std::nullopt;
  return Read(root);
}
