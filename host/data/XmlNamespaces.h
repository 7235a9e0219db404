// Namespace resolution on parsed XML elements: prefixes to URIs through the xmlns declarations in scope,
// and the prefix to write for a URI.
#pragma once

#include <string>

namespace pugi {
class xml_document;
class xml_node;
}

namespace hostdata {

// Parses a whole document with one root element; false with the reason and its byte offset otherwise.
bool ParseDocument(pugi::xml_document& document, const std::string& bytes, std::wstring* problem);

// The part of a qualified name after its prefix, and the prefix (empty when there is none).
std::string LocalPart(const char* qualifiedName);
std::string PrefixPart(const char* qualifiedName);

// The URI bound to the prefix at the element ("" for the default namespace); empty when unbound.
std::string NamespaceOfPrefix(const pugi::xml_node& element, const std::string& prefix);
// The namespace URI of the element's own name.
std::string NamespaceOfElement(const pugi::xml_node& element);

// A prefix bound to `uri` in scope at the element; when there is none, `preferred` (or a variant of it that
// is still free) is declared on the element.
std::string PrefixForNamespace(pugi::xml_node& element, const std::string& uri, const std::string& preferred);

// The value of the attribute whose name is `localName` in the namespace `uri`, or null.
const char* AttributeInNamespace(const pugi::xml_node& element, const std::string& uri, const char* localName);

}  // namespace hostdata
