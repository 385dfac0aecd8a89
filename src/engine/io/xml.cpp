/*
 * Parses XML with pugixml and copies the result into a tree of XmlElement values that own their
 * strings, so the pugixml document can go when Parse returns. XmlBuilder does the recursive copy
 * and turns failures into DataError with origin and line. The lookups return pointers into the
 * finished tree.
 */
#include "engine/io/xml.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>

#include "engine/base/error.h"

inline namespace engine {

struct XmlBuilder {
  static constexpr int MAX_DEPTH = 128;

  XmlElement Build(const pugi::xml_node& node, int depth) const {
    // The document is depth 0 and the top element depth 1, so 128 nested elements pass and the
    // next one fails.
    if (depth > MAX_DEPTH) Fail(node.offset_debug(), "nested too deeply");
    XmlElement element;
    element.m_Name = node.name();
    for (const pugi::xml_attribute& attribute : node.attributes()) {
      element.m_Attributes.emplace_back(attribute.name(), attribute.value());
    }
    for (const pugi::xml_node& child : node.children()) {
      if (child.type() == pugi::node_element) {
        // Text is appended in the order met, so <a>x<b>y</b>z</a> gives "xyz" for a and "y" for b.
        element.m_Text += element.m_Children.emplace_back(Build(child, depth + 1)).m_Text;
      } else {
        element.m_Text += child.value();
      }
    }
    return element;
  }

  [[noreturn]] void Fail(std::ptrdiff_t offset, std::string_view problem) const {
    const auto line = 1 + std::ranges::count(text.substr(0, offset), '\n');
    throw DataError(fmt::format("{}:{}: {}", origin, line, problem));
  }

  std::string_view text;
  std::string_view origin;
};

XmlElement XmlElement::Parse(std::string_view text, std::string_view origin) {
  const XmlBuilder builder{text, origin};
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
  if (!result) builder.Fail(result.offset, result.description());
  return builder.Build(document, 0);
}

std::string XmlElement::Attribute(std::string_view name) const {
  for (const auto& [key, value] : m_Attributes) {
    if (key == name) return value;
  }
  return "";
}

const XmlElement* XmlElement::Child(std::string_view name) const {
  const auto found = std::ranges::find(m_Children, name, &XmlElement::m_Name);
  return found == m_Children.end() ? nullptr : &*found;
}

std::string XmlElement::ChildText(std::string_view name) const {
  const XmlElement* child = Child(name);
  return child ? child->m_Text : "";
}

std::vector<const XmlElement*> XmlElement::FindAll(std::string_view name) const {
  std::vector<const XmlElement*> found;
  for (const XmlElement& child : m_Children) {
    if (child.m_Name == name) found.push_back(&child);
    // Adding a child before its descendants gives document order. The element searched is not
    // itself a candidate.
    std::ranges::copy(child.FindAll(name), std::back_inserter(found));
  }
  return found;
}

}  // namespace engine
