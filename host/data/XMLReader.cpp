/*
 * Loads a stream whole into a pugixml tree and answers questions about one current element.
 * ReadFrom must succeed first; until then the getters and moves end in NoDocument's error. The
 * moves return S_FALSE and stay put when there is nowhere to go, so a loop over siblings can end
 * on that and still close the parent. m_current points into the tree that m_document owns, so the
 * two are set and cleared together.
 */
#include "host/data/XMLReader.h"

#include <cstring>

#include <pugixml.hpp>

#include "host/data/XMLAttributes.h"
#include "host/data/XmlNamespaces.h"
#include "host/data/XmlText.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"

namespace hostdata {

namespace {

// The node given counts too, so callers pass the first candidate; a null node comes back when no
// element is left.
pugi::xml_node FirstElement(pugi::xml_node node) {
  while (node && node.type() != pugi::node_element) node = node.next_sibling();
  return node;
}

}  // namespace

HRESULT ReadRemainingBytes(IStream* stream, std::string* bytes) {
  if (!stream) return E_POINTER;
  char buffer[65536];
  for (;;) {
    ULONG got = 0;
    HRESULT hr = stream->Read(buffer, sizeof buffer, &got);
    if (FAILED(hr)) return hr;
    bytes->append(buffer, got);
    // A read that does not fill the buffer is taken as the end; content of exactly 65536 bytes
    // takes a second read that returns 0.
    if (got < sizeof buffer) return S_OK;
  }
}

// Constructor and destructor are defined here, where pugi::xml_document is complete, because
// unique_ptr needs the full type to delete it.
XMLReader::XMLReader() = default;
XMLReader::~XMLReader() = default;

HRESULT XMLReader::NoDocument() { return Error(L"The XML reader holds no document.", IID_IXMLReader, E_UNEXPECTED); }

STDMETHODIMP XMLReader::ReadFrom(IStream* stream) {
  // The old document goes before anything can fail, so a failed load leaves the reader empty, not
  // on the earlier document.
  m_document.reset();
  m_current = nullptr;
  if (!stream) return E_POINTER;
  std::string bytes;
  HRESULT hr = ReadRemainingBytes(stream, &bytes);
  if (FAILED(hr)) return hr;
  auto document = std::make_unique<pugi::xml_document>();
  std::wstring problem;
  if (!ParseDocument(*document, bytes, &problem)) return Error(problem.c_str(), IID_IXMLReader, E_FAIL);
  pugi::xml_node root = document->document_element();
  // Moving the unique_ptr does not move the tree, so the pointer taken here stays valid.
  m_current = root.internal_object();
  m_document = std::move(document);
  return S_OK;
}

STDMETHODIMP XMLReader::get_LocalName(BSTR* localName) {
  if (!localName) return E_POINTER;
  *localName = nullptr;
  if (!m_current) return NoDocument();
  *localName = AllocUtf8(LocalPart(pugi::xml_node(m_current).name()));
  return S_OK;
}

STDMETHODIMP XMLReader::get_NamespaceURI(BSTR* namespaceURI) {
  if (!namespaceURI) return E_POINTER;
  *namespaceURI = nullptr;
  if (!m_current) return NoDocument();
  *namespaceURI = AllocUtf8(NamespaceOfElement(pugi::xml_node(m_current)));
  return S_OK;
}

STDMETHODIMP XMLReader::get_Attributes(IXMLAttributes** attributes) {
  if (!attributes) return E_POINTER;
  *attributes = nullptr;
  if (!m_current) return NoDocument();
  CComPtr<IXMLAttributes> list;
  HRESULT hr = XMLAttributes::CreateInstance(&list);
  if (FAILED(hr)) return hr;
  pugi::xml_node element(m_current);
  for (pugi::xml_attribute attribute : element.attributes()) {
    const char* name = attribute.name();
    if (std::strcmp(name, "xmlns") == 0 || std::strncmp(name, "xmlns:", 6) == 0) continue;
    std::string prefix = PrefixPart(name);
    // An attribute without a prefix has no namespace, even under a default xmlns; the default
    // applies to elements only.
    std::string uri = prefix.empty() ? std::string() : NamespaceOfPrefix(element, prefix);
    CComBSTR local(platform::WidenUtf8(LocalPart(name)).c_str());
    CComBSTR ns(platform::WidenUtf8(uri).c_str());
    CComBSTR value(platform::WidenUtf8(attribute.value()).c_str());
    hr = list->AddAttribute(local, ns, value);
    if (FAILED(hr)) return hr;
  }
  *attributes = list.Detach();
  return S_OK;
}

STDMETHODIMP XMLReader::get_Text(BSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  if (!m_current) return NoDocument();
  std::string content;
  for (pugi::xml_node child : pugi::xml_node(m_current).children())
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) content += child.value();
  *text = AllocUtf8(content);
  return S_OK;
}

STDMETHODIMP XMLReader::OpenElement() {
  if (!m_current) return NoDocument();
  pugi::xml_node child = FirstElement(pugi::xml_node(m_current).first_child());
  if (!child) return S_FALSE;
  m_current = child.internal_object();
  return S_OK;
}

STDMETHODIMP XMLReader::NextElement() {
  if (!m_current) return NoDocument();
  pugi::xml_node next = FirstElement(pugi::xml_node(m_current).next_sibling());
  if (!next) return S_FALSE;
  m_current = next.internal_object();
  return S_OK;
}

STDMETHODIMP XMLReader::CloseElement() {
  if (!m_current) return NoDocument();
  pugi::xml_node parent = pugi::xml_node(m_current).parent();
  // The root's parent is the document node, not an element, so the cursor cannot climb above the
  // root.
  if (!parent || parent.type() != pugi::node_element) return S_FALSE;
  m_current = parent.internal_object();
  return S_OK;
}

}  // namespace hostdata
