/*
 * Parses XML into a pugixml tree and resolves namespaces on it, since pugixml treats names such as
 * xsi:type as plain text. ParseDocument admits only a tree with one root and characters XML can
 * carry. The lookups rest on NamespaceOfPrefix, which climbs from an element through its ancestors
 * to the nearest declaration. Only PrefixForNamespace changes the tree.
 */
#include "host/data/XmlNamespaces.h"

#include <cstring>

#include <pugixml.hpp>

#include "host/data/XmlText.h"
#include "platform/Kernel.h"

namespace hostdata {

namespace {

bool CarriedText(const char* text) { return IsXmlText(platform::WidenUtf8(text ? text : "").c_str()); }

// Whether every name, value and attribute below the node holds only what XML can carry: the parser takes
// control characters as they come.
bool CarriedTree(const pugi::xml_node& node) {
  if (!CarriedText(node.name()) || !CarriedText(node.value())) return false;
  for (const pugi::xml_attribute& attribute : node.attributes())
    if (!CarriedText(attribute.name()) || !CarriedText(attribute.value())) return false;
  for (const pugi::xml_node& child : node.children())
    if (!CarriedTree(child)) return false;
  return true;
}

}  // namespace

// The document may hold a partial or rejected tree after a false return, so callers must not use
// it then. The problem text is set only on failure.
bool ParseDocument(pugi::xml_document& document, const std::string& bytes, std::wstring* problem) {
  pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
  pugi::xml_node root = document.document_element();
  // Pugixml accepts several top-level elements, so a second one has to be looked for here;
  // siblings of other kinds are passed over.
  pugi::xml_node second = root ? root.next_sibling() : pugi::xml_node();
  while (second && second.type() != pugi::node_element) second = second.next_sibling();
  const char* reason = !result ? result.description()
                       : !root ? "the document has no root element"
                       : second ? "the document has more than one root element"
                                : nullptr;
  if (!reason && CarriedTree(document)) return true;
  if (!reason) {
    *problem = L"The XML cannot be read: the document holds a character that XML cannot carry.";
    return false;
  }
  *problem = L"The XML cannot be read: " + platform::WidenUtf8(reason) + L" at byte " + std::to_wstring(result.offset) + L".";
  return false;
}

// Splits at the first colon: xs:string gives string, and a name without a colon comes back whole.
std::string LocalPart(const char* qualifiedName) {
  const char* colon = std::strchr(qualifiedName, ':');
  return colon ? std::string(colon + 1) : std::string(qualifiedName);
}

std::string PrefixPart(const char* qualifiedName) {
  const char* colon = std::strchr(qualifiedName, ':');
  return colon ? std::string(qualifiedName, colon) : std::string();
}

std::string NamespaceOfPrefix(const pugi::xml_node& element, const std::string& prefix) {
  // XML binds this prefix by definition, so documents need not declare it.
  if (prefix == "xml") return "http://www.w3.org/XML/1998/namespace";
  std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
  // The document node above the root is not an element, which ends the climb.
  for (pugi::xml_node node = element; node && node.type() == pugi::node_element; node = node.parent()) {
    pugi::xml_attribute declared = node.attribute(attribute.c_str());
    // The nearest declaration wins even when its value is empty, so xmlns="" cancels a default
    // namespace from further out.
    if (declared) return declared.value();
  }
  return {};
}

std::string NamespaceOfElement(const pugi::xml_node& element) {
  return NamespaceOfPrefix(element, PrefixPart(element.name()));
}

std::string PrefixForNamespace(pugi::xml_node& element, const std::string& uri, const std::string& preferred) {
  for (pugi::xml_node node = element; node && node.type() == pugi::node_element; node = node.parent()) {
    for (pugi::xml_attribute attribute : node.attributes()) {
      const char* name = attribute.name();
      // Only prefixed declarations count; a default namespace offers no prefix to return.
      if (std::strncmp(name, "xmlns:", 6) == 0 && uri == attribute.value()) {
        std::string prefix = name + 6;
        // A closer declaration of the same prefix for another URI hides this one.
        if (NamespaceOfPrefix(element, prefix) == uri) return prefix;
      }
    }
  }
  std::string prefix = preferred;
  // An empty result means the prefix is free. If p is bound to another URI and p1 is unbound, the
  // loop stops at p1.
  for (int n = 1; !NamespaceOfPrefix(element, prefix).empty(); ++n) prefix = preferred + std::to_string(n);
  element.append_attribute(("xmlns:" + prefix).c_str()) = uri.c_str();
  return prefix;
}

const char* AttributeInNamespace(const pugi::xml_node& element, const std::string& uri, const char* localName) {
  for (pugi::xml_attribute attribute : element.attributes()) {
    const char* name = attribute.name();
    const char* colon = std::strchr(name, ':');
    // An attribute without a prefix is in no namespace, even where a default namespace is
    // declared.
    if (!colon || std::strcmp(colon + 1, localName) != 0) continue;
    std::string prefix(name, colon);
    // Any prefix bound to the URI matches, so i:type is found when i stands for it. Excluding
    // xmlns keeps a declaration like xmlns:type from passing as the attribute. The returned
    // pointer refers to the tree's own text and is not a copy.
    if (prefix != "xmlns" && NamespaceOfPrefix(element, prefix) == uri) return attribute.value();
  }
  return nullptr;
}

}  // namespace hostdata
