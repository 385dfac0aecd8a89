#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline namespace engine {

// An element of an XML document, with all below it.
class XmlElement {
 public:
  // The document itself: a nameless element around the top one. Throws DataError, naming `origin`
  // and the line.
  static XmlElement Parse(std::string_view text, std::string_view origin = "XML");

  const std::string& Name() const { return m_Name; }
  // All the text inside, that of descendants included.
  const std::string& Text() const { return m_Text; }
  // Empty when there is none.
  std::string Attribute(std::string_view name) const;

  const std::vector<XmlElement>& Children() const { return m_Children; }
  // The first of that name; null when there is none.
  const XmlElement* Child(std::string_view name) const;
  // Empty when there is no such child.
  std::string ChildText(std::string_view name) const;
  // At any depth, in document order.
  std::vector<const XmlElement*> FindAll(std::string_view name) const;

 private:
  friend struct XmlBuilder;

  std::string m_Name;
  std::string m_Text;
  std::vector<std::pair<std::string, std::string>> m_Attributes;
  std::vector<XmlElement> m_Children;
};

}  // namespace engine
