#include "host/geodatabase/XmlPropertySet.h"

#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "host/data/XmlText.h"
#include "host/geodatabase/Report.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"

namespace hostgeodatabase {

namespace {

constexpr const char* kRoot = "metadata";
constexpr const wchar_t* kSource = L"XmlPropertySet";

HRESULT Fail(HRESULT hr, const std::wstring& message) { return Report(kSource, IID_IXmlPropertySet2, hr, message); }

// The element names of a path "a/b/c"; false when it is empty or a part is not an XML name.
bool SplitPath(BSTR path, std::vector<std::string>* parts) {
  parts->clear();
  std::wstring text = path ? path : L"";
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(L'/', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring part = text.substr(start, end - start);
    if (!hostdata::IsXmlName(part.c_str())) return false;
    parts->push_back(platform::NarrowUtf8(part));
    start = end + 1;
  }
  return !parts->empty();
}

// Every element at the path below the root, in document order.
std::vector<pugi::xml_node> FindAll(pugi::xml_node root, const std::vector<std::string>& parts) {
  std::vector<pugi::xml_node> level{root};
  for (const std::string& part : parts) {
    std::vector<pugi::xml_node> next;
    for (pugi::xml_node node : level)
      for (pugi::xml_node child : node.children(part.c_str())) next.push_back(child);
    level = std::move(next);
  }
  return level;
}

// The first element at the path, created with its ancestors when missing; with `duplicate` the last
// element of the path is always new.
pugi::xml_node Ensure(pugi::xml_node root, const std::vector<std::string>& parts, bool duplicate) {
  pugi::xml_node node = root;
  for (size_t i = 0; i < parts.size(); ++i) {
    pugi::xml_node child = node.child(parts[i].c_str());
    if (!child || (duplicate && i + 1 == parts.size())) child = node.append_child(parts[i].c_str());
    node = child;
  }
  return node;
}

HRESULT TextOf(const VARIANT& value, std::string* text) {
  CComVariant converted;
  if (FAILED(VariantChangeType(&converted, &value, 0, VT_BSTR)))
    return Fail(DISP_E_TYPEMISMATCH, L"The value has no text form.");
  if (!hostdata::IsXmlText(converted.bstrVal)) return Fail(E_INVALIDARG, L"The value holds characters that XML cannot carry.");
  *text = platform::NarrowUtf8(converted.bstrVal ? converted.bstrVal : L"");
  return S_OK;
}

void CollectLeaves(pugi::xml_node node, const std::string& path, std::vector<std::pair<std::string, std::string>>* leaves) {
  bool hasChildElement = false;
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    hasChildElement = true;
    CollectLeaves(child, path.empty() ? child.name() : path + "/" + child.name(), leaves);
  }
  if (!hasChildElement && !path.empty() && *node.child_value()) leaves->emplace_back(path, node.child_value());
}

}  // namespace

XmlPropertySet::XmlPropertySet() : m_document(std::make_unique<pugi::xml_document>()) {}
XmlPropertySet::~XmlPropertySet() = default;

STDMETHODIMP XmlPropertySet::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  std::vector<std::pair<std::string, std::string>> leaves;
  if (pugi::xml_node root = m_document->document_element()) CollectLeaves(root, "", &leaves);
  *count = static_cast<LONG>(leaves.size());
  return S_OK;
}

STDMETHODIMP XmlPropertySet::GetProperty(BSTR name, VARIANT* value) {
  if (!value) return E_POINTER;
  VariantClear(value);
  std::vector<std::string> parts;
  if (!SplitPath(name, &parts)) return Fail(E_INVALIDARG, L"The property name is not an element path.");
  std::vector<pugi::xml_node> found = FindAll(m_document->document_element(), parts);
  if (found.empty()) return Report(kSource, IID_IPropertySet, E_FAIL, L"The metadata holds no element \"" + std::wstring(name) + L"\".");
  std::wstring text = platform::WidenUtf8(found.front().child_value());
  value->vt = VT_BSTR;
  value->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return S_OK;
}

STDMETHODIMP XmlPropertySet::SetProperty(BSTR name, VARIANT value) {
  std::vector<std::string> parts;
  if (!SplitPath(name, &parts)) return Fail(E_INVALIDARG, L"The property name is not an element path.");
  std::string text;
  HRESULT hr = TextOf(value, &text);
  if (FAILED(hr)) return hr;
  pugi::xml_node root = m_document->document_element();
  if (!root) root = m_document->append_child(kRoot);
  Ensure(root, parts, false).text() = text.c_str();
  return S_OK;
}

STDMETHODIMP XmlPropertySet::RemoveProperty(BSTR name) {
  std::vector<std::string> parts;
  if (!SplitPath(name, &parts)) return Fail(E_INVALIDARG, L"The property name is not an element path.");
  std::vector<pugi::xml_node> found = FindAll(m_document->document_element(), parts);
  if (found.empty()) return Report(kSource, IID_IPropertySet, E_FAIL, L"The metadata holds no such element.");
  found.front().parent().remove_child(found.front());
  return S_OK;
}

STDMETHODIMP XmlPropertySet::GetAllProperties(VARIANT* names, VARIANT* values) {
  if (!names || !values) return E_POINTER;
  VariantClear(names);
  VariantClear(values);
  std::vector<std::pair<std::string, std::string>> leaves;
  if (pugi::xml_node root = m_document->document_element()) CollectLeaves(root, "", &leaves);
  SAFEARRAY* nameArray = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(leaves.size()));
  SAFEARRAY* valueArray = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(leaves.size()));
  for (LONG i = 0; i < static_cast<LONG>(leaves.size()); ++i) {
    CComBSTR name(platform::WidenUtf8(leaves[size_t(i)].first).c_str());
    CComVariant value(platform::WidenUtf8(leaves[size_t(i)].second).c_str());
    SafeArrayPutElement(nameArray, &i, name.m_str);
    SafeArrayPutElement(valueArray, &i, &value);
  }
  names->vt = VT_ARRAY | VT_BSTR;
  names->parray = nameArray;
  values->vt = VT_ARRAY | VT_VARIANT;
  values->parray = valueArray;
  return S_OK;
}

STDMETHODIMP XmlPropertySet::GetProperties(VARIANT names, VARIANT* values) {
  if (!values) return E_POINTER;
  VariantClear(values);
  if (names.vt != (VT_ARRAY | VT_BSTR) || !names.parray) return Fail(E_INVALIDARG, L"The names must be an array of texts.");
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(names.parray, 1, &lower);
  SafeArrayGetUBound(names.parray, 1, &upper);
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(upper - lower + 1));
  for (LONG i = lower; i <= upper; ++i) {
    CComBSTR name;
    SafeArrayGetElement(names.parray, &i, &name);
    CComVariant value;
    if (FAILED(GetProperty(name, &value))) SetErrorInfo(0, nullptr);
    LONG at = i - lower;
    SafeArrayPutElement(array, &at, &value);
  }
  values->vt = VT_ARRAY | VT_VARIANT;
  values->parray = array;
  return S_OK;
}

STDMETHODIMP XmlPropertySet::SetProperties(VARIANT names, VARIANT values) {
  if (names.vt != (VT_ARRAY | VT_BSTR) || values.vt != (VT_ARRAY | VT_VARIANT) || !names.parray || !values.parray)
    return Fail(E_INVALIDARG, L"Names and values must be arrays.");
  LONG lower = 0, upper = -1, valueLower = 0, valueUpper = -1;
  SafeArrayGetLBound(names.parray, 1, &lower);
  SafeArrayGetUBound(names.parray, 1, &upper);
  SafeArrayGetLBound(values.parray, 1, &valueLower);
  SafeArrayGetUBound(values.parray, 1, &valueUpper);
  if (upper - lower != valueUpper - valueLower) return Fail(E_INVALIDARG, L"There must be as many values as names.");
  for (LONG i = 0; i <= upper - lower; ++i) {
    LONG nameAt = lower + i, valueAt = valueLower + i;
    CComBSTR name;
    CComVariant value;
    SafeArrayGetElement(names.parray, &nameAt, &name);
    SafeArrayGetElement(values.parray, &valueAt, &value);
    HRESULT hr = SetProperty(name, value);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

STDMETHODIMP XmlPropertySet::RemoveAll() {
  m_document->reset();
  return S_OK;
}

STDMETHODIMP XmlPropertySet::SetAttribute(BSTR elementPath, BSTR attributeName, VARIANT value, vexoXmlSetPropertyAction action) {
  std::vector<std::string> parts;
  if (!SplitPath(elementPath, &parts)) return Fail(E_INVALIDARG, L"The element path is not a path of XML names.");
  if (!hostdata::IsXmlName(attributeName)) return Fail(E_INVALIDARG, L"The attribute name is not an XML name.");
  std::string text;
  HRESULT hr = TextOf(value, &text);
  if (FAILED(hr)) return hr;
  std::string attribute = platform::NarrowUtf8(attributeName);
  pugi::xml_node root = m_document->document_element();
  std::vector<pugi::xml_node> existing = root ? FindAll(root, parts) : std::vector<pugi::xml_node>{};
  bool hasAttribute = !existing.empty() && existing.front().attribute(attribute.c_str());
  switch (action) {
    case vexoXSPAAddOrReplace:
    case vexoXSPAAddDuplicate: break;
    case vexoXSPAAddIfNotExists:
      if (hasAttribute) return S_FALSE;
      break;
    case vexoXSPAReplaceIfExists:
      if (!hasAttribute) return S_FALSE;
      break;
    default: return Fail(E_INVALIDARG, L"There is no such way to set an attribute.");
  }
  if (!root) root = m_document->append_child(kRoot);
  pugi::xml_node element = Ensure(root, parts, action == vexoXSPAAddDuplicate);
  pugi::xml_attribute target = element.attribute(attribute.c_str());
  if (!target) target = element.append_attribute(attribute.c_str());
  target = text.c_str();
  return S_OK;
}

STDMETHODIMP XmlPropertySet::GetAttribute(BSTR elementPath, BSTR attributeName, VARIANT* values) {
  if (!values) return E_POINTER;
  VariantClear(values);
  std::vector<std::string> parts;
  if (!SplitPath(elementPath, &parts)) return Fail(E_INVALIDARG, L"The element path is not a path of XML names.");
  if (!hostdata::IsXmlName(attributeName)) return Fail(E_INVALIDARG, L"The attribute name is not an XML name.");
  std::string attribute = platform::NarrowUtf8(attributeName);
  std::vector<std::wstring> found;
  if (pugi::xml_node root = m_document->document_element())
    for (pugi::xml_node element : FindAll(root, parts))
      if (pugi::xml_attribute a = element.attribute(attribute.c_str())) found.push_back(platform::WidenUtf8(a.value()));
  if (found.empty()) return S_FALSE;
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(found.size()));
  for (LONG i = 0; i < static_cast<LONG>(found.size()); ++i) {
    CComVariant text(found[size_t(i)].c_str());
    SafeArrayPutElement(array, &i, &text);
  }
  values->vt = VT_ARRAY | VT_VARIANT;
  values->parray = array;
  return S_OK;
}

STDMETHODIMP XmlPropertySet::IsNew(VARIANT_BOOL* isNew) {
  if (!isNew) return E_POINTER;
  *isNew = m_document->document_element() ? VARIANT_FALSE : VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP XmlPropertySet::GetXml(BSTR* xml) {
  if (!xml) return E_POINTER;
  std::ostringstream out;
  if (m_document->document_element()) m_document->save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  std::wstring text = platform::WidenUtf8(out.str());
  *xml = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return S_OK;
}

STDMETHODIMP XmlPropertySet::SetXml(BSTR xml) {
  auto document = std::make_unique<pugi::xml_document>();
  std::string text = platform::NarrowUtf8(xml ? xml : L"");
  pugi::xml_parse_result result = document->load_buffer(text.data(), text.size());
  if (!result || !document->document_element())
    return Fail(E_FAIL, L"The metadata is not an XML document: " +
                            platform::WidenUtf8(result ? "it has no root element" : result.description()) + L".");
  m_document = std::move(document);
  return S_OK;
}

}  // namespace hostgeodatabase
