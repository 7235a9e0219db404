/*
 * Checks and formats each piece of XML, then sends it to the target stream at once through Emit,
 * so no document is held in memory. A stack of open elements supplies the end tag names and the
 * namespaces in scope. WriteTo must come first, and it resets the state for a new document; the
 * declaration is accepted only before any other output.
 */
#include "host/data/XMLWriter.h"

#include "host/data/XmlText.h"
#include "platform/Kernel.h"
#include "platform/StreamText.h"
#include "platform/atl/ComBSTR.h"

namespace hostdata {

HRESULT XMLWriter::Emit(const std::string& text) {
  if (!m_stream) return Error(L"The XML writer has no stream to write to.", IID_IXMLWriter, E_UNEXPECTED);
  // Set before the write, so even a failed attempt rules out a later XML declaration until WriteTo
  // is called again.
  m_started = true;
  return platform::WriteExact(m_stream, text.data(), static_cast<ULONG>(text.size()));
}

std::string XMLWriter::PrefixInScope(const std::wstring& uri) const {
  // Searches from the innermost element outwards, so the closest declaration for the URI is found
  // first.
  for (auto scope = m_open.rbegin(); scope != m_open.rend(); ++scope) {
    auto found = scope->prefixes.find(uri);
    if (found != scope->prefixes.end()) return found->second;
  }
  return {};
}

// Each scope stores the namespace in effect, inherited or declared, so looking at the innermost
// one is enough.
std::wstring XMLWriter::DefaultNamespace() const { return m_open.empty() ? std::wstring() : m_open.back().defaultNamespace; }

STDMETHODIMP XMLWriter::WriteTo(IStream* stream) {
  m_stream = stream;
  m_open.clear();
  m_started = false;
  return S_OK;
}

STDMETHODIMP XMLWriter::WriteXMLDeclaration() {
  if (m_started) return Error(L"The XML declaration must begin the document.", IID_IXMLWriter, E_UNEXPECTED);
  return Emit("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

STDMETHODIMP XMLWriter::WriteStartTag(BSTR localName, BSTR namespaceURI, IXMLAttributes* attributes, VARIANT_BOOL isEmpty) {
  if (!IsXmlName(localName)) return Error(L"The element name is not an XML name.", IID_IXMLWriter, E_INVALIDARG);
  Scope scope;
  scope.name = platform::NarrowUtf8(localName);
  std::wstring uri = namespaceURI ? namespaceURI : L"";
  if (!IsXmlText(uri.c_str())) return Error(L"The namespace holds characters that XML cannot carry.", IID_IXMLWriter, E_INVALIDARG);
  // The tag is assembled in memory and sent in one piece, so a rejected name or value leaves no
  // partial tag in the stream.
  std::string tag = "<" + scope.name;
  scope.defaultNamespace = uri;
  // Inside a parent in urn:a, a child in urn:a writes no declaration, while a child with no
  // namespace writes xmlns="" to leave the inherited one.
  if (uri != DefaultNamespace()) {
    tag += " xmlns=\"";
    AppendEscaped(tag, uri.c_str(), true);
    tag += "\"";
  }
  LONG count = 0;
  if (attributes) {
    HRESULT hr = attributes->get_Count(&count);
    if (FAILED(hr)) return hr;
  }
  int generated = 0;
  // Kept apart from the tag so that new prefix declarations come ahead of the attributes. On a
  // root element, a single attribute x in urn:b with value 1 gives xmlns:ns1="urn:b" ns1:x="1".
  std::string attributeText;
  for (LONG i = 0; i < count; ++i) {
    CComBSTR name, attributeUri, value;
    attributes->get_LocalName(i, &name);
    attributes->get_NamespaceURI(i, &attributeUri);
    attributes->get_Value(i, &value);
    if (!IsXmlName(name)) return Error(L"An attribute name is not an XML name.", IID_IXMLWriter, E_INVALIDARG);
    if (!IsXmlText(value) || !IsXmlText(attributeUri))
      return Error(L"An attribute holds characters that XML cannot carry.", IID_IXMLWriter, E_INVALIDARG);
    attributeText += " ";
    if (attributeUri.Length() > 0) {
      std::wstring key(attributeUri.View());
      std::string prefix = scope.prefixes.count(key) ? scope.prefixes[key] : PrefixInScope(key);
      if (prefix.empty()) {
        prefix = "ns" + std::to_string(++generated);
        scope.prefixes[key] = prefix;
        tag += " xmlns:" + prefix + "=\"";
        AppendEscaped(tag, attributeUri, true);
        tag += "\"";
      }
      attributeText += prefix + ":";
    }
    attributeText += platform::NarrowUtf8(name.m_str) + "=\"";
    AppendEscaped(attributeText, value, true);
    attributeText += "\"";
  }
  tag += attributeText;
  tag += isEmpty ? "/>" : ">";
  HRESULT hr = Emit(tag);
  // An empty element is already closed, so it is never pushed and must not get a WriteEndTag call.
  if (SUCCEEDED(hr) && !isEmpty) m_open.push_back(std::move(scope));
  return hr;
}

STDMETHODIMP XMLWriter::WriteEndTag() {
  if (m_open.empty()) return Error(L"No element is open.", IID_IXMLWriter, E_UNEXPECTED);
  HRESULT hr = Emit("</" + m_open.back().name + ">");
  // If the write fails, the element stays open.
  if (SUCCEEDED(hr)) m_open.pop_back();
  return hr;
}

STDMETHODIMP XMLWriter::WriteText(BSTR text) {
  if (!IsXmlText(text)) return Error(L"The text holds characters that XML cannot carry.", IID_IXMLWriter, E_INVALIDARG);
  std::string escaped;
  AppendEscaped(escaped, text, false);
  return Emit(escaped);
}

// Goes through Emit, so a line break also counts as the start of the document.
STDMETHODIMP XMLWriter::WriteNewLine() { return Emit("\n"); }

}  // namespace hostdata
