/*
 * Writes and reads the child elements of one XML element as typed values. The Add methods append a
 * child to the tree and to m_children, and the Get methods look it up there by index; xsi:type
 * carries the value's type and xsi:nil its absence. Objects nest: AddObject gives an object its
 * own XMLSerializeData over a new child, which the object fills and must name with a type, and
 * LoadObject turns that type back into a class and lets a new instance read the element. The
 * nested data objects share the document, which keeps their raw node pointers valid.
 */
#include "host/data/XMLSerializeData.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include <pugixml.hpp>

#include "host/data/XmlNamespaces.h"
#include "host/data/XmlText.h"
#include "host/data/XmlTypeRegistry.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"

namespace hostdata {

namespace {

// How a VARIANT type is written: an XML Schema type, or a value type of the host namespace for the types
// that XML Schema has no exact counterpart for.
struct ValueType {
  VARTYPE vt;
  // True when the name belongs to the XML Schema namespace, false when it belongs to kXmlNsVexo.
  bool schema;
  const char* name;
};
// Each vt and each pair of schema flag and name occurs once, so the table can be searched both
// ways. VT_I4 and VT_INT have the same text form but different names, so a value read back has
// exactly the type it was written with. A new row also needs a case in ValueText and ParseValue.
constexpr ValueType kValueTypes[] = {
    {VT_I1, true, "byte"},          {VT_UI1, true, "unsignedByte"}, {VT_I2, true, "short"},
    {VT_UI2, true, "unsignedShort"}, {VT_I4, true, "int"},           {VT_UI4, true, "unsignedInt"},
    {VT_I8, true, "long"},          {VT_UI8, true, "unsignedLong"}, {VT_R4, true, "float"},
    {VT_R8, true, "double"},        {VT_BOOL, true, "boolean"},     {VT_BSTR, true, "string"},
    {VT_INT, false, "Int"},         {VT_UINT, false, "UnsignedInt"}, {VT_ERROR, false, "ErrorCode"},
    {VT_DATE, false, "Date"},       {VT_CY, false, "Currency"},
};
// Type name for a null object pointer. It keeps such a pointer apart from VT_NULL, which is
// written as nil without a type.
constexpr const char* kNullObjectType = "anyType";

// Compares the whole vt, so arrays, objects, VT_EMPTY and VT_NULL give null; AddVariant handles
// the ones it supports apart from this table.
const ValueType* ValueTypeOf(VARTYPE vt) {
  for (const ValueType& type : kValueTypes)
    if (type.vt == vt) return &type;
  return nullptr;
}

// Null means no scalar type has that name. Outside the XML Schema namespace, GetVariant then takes
// the name for that of an object class.
const ValueType* ValueTypeNamed(const std::string& ns, const std::string& name) {
  bool schema = ns == kXsNamespace;
  if (!schema && ns != platform::NarrowUtf8(kXmlNsVexo)) return nullptr;
  for (const ValueType& type : kValueTypes)
    if (type.schema == schema && name == type.name) return &type;
  return nullptr;
}

// Strips the four characters XML counts as white space. Blank text becomes empty, which the number
// and boolean parsers reject; strings are read without this step and keep their blanks.
std::string Trimmed(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

// Uses the XML Schema spellings for NaN and the infinities. For other values to_chars gives the
// shortest digits that read back to the same double, whatever the locale: 0.1 becomes 0.1, not a
// longer expansion.
std::string DoubleText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool ParseDouble(const std::string& raw, double* value) {
  std::string text = Trimmed(raw);
  if (text == "INF" || text == "+INF") return *value = HUGE_VAL, true;
  if (text == "-INF") return *value = -HUGE_VAL, true;
  if (text == "NaN") return *value = std::nan(""), true;
  const char* begin = text.c_str();
  // from_chars does not accept a leading plus sign, which XML Schema allows.
  if (*begin == '+') ++begin;
  const char* end = text.c_str() + text.size();
  if (begin == end) return false;
  auto result = std::from_chars(begin, end, *value);
  // The number must take up the whole text: 12.5 passes, while 12.5kg stops early and fails.
  return result.ec == std::errc() && result.ptr == end;
}

// Takes the whole trimmed text or fails: +42 gives 42, while 42x, blank text and a number outside
// Integer's range are refused.
template <class Integer>
bool ParseInteger(const std::string& raw, Integer* value) {
  std::string text = Trimmed(raw);
  const char* begin = text.c_str();
  if (*begin == '+') ++begin;
  const char* end = text.c_str() + text.size();
  if (begin == end) return false;
  auto result = std::from_chars(begin, end, *value);
  return result.ec == std::errc() && result.ptr == end;
}

// Accepts the four XML Schema forms, in lower case only, so True is refused.
bool ParseBoolean(const std::string& raw, VARIANT_BOOL* value) {
  std::string text = Trimmed(raw);
  if (text == "true" || text == "1") return *value = VARIANT_TRUE, true;
  if (text == "false" || text == "0") return *value = VARIANT_FALSE, true;
  return false;
}

// Joins the element's own text and CDATA parts in order, because a comment or CDATA section splits
// the text into several nodes. Text inside nested elements is not included.
std::string ElementText(const pugi::xml_node& element) {
  std::string text;
  for (pugi::xml_node child : element.children())
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  return text;
}

bool IsNil(const pugi::xml_node& element) {
  const char* nil = AttributeInNamespace(element, kXsiNamespace, "nil");
  return nil && (std::strcmp(nil, "true") == 0 || std::strcmp(nil, "1") == 0);
}

void SetNil(pugi::xml_node element) {
  // The prefix that comes back is used, not a fixed xsi, since the document may bind the namespace
  // to another one.
  std::string prefix = PrefixForNamespace(element, kXsiNamespace, "xsi");
  element.append_attribute((prefix + ":nil").c_str()) = "true";
}

// The recorded xsi:type of an element; false when it has none.
bool ReadType(const pugi::xml_node& element, std::string* ns, std::string* name) {
  const char* type = AttributeInNamespace(element, kXsiNamespace, "type");
  if (!type) return false;
  // The value is a qualified name, so its prefix means whatever the declarations around this
  // element say, not a fixed namespace.
  std::string prefix = PrefixPart(type);
  *name = LocalPart(type);
  *ns = NamespaceOfPrefix(element, prefix);
  return true;
}

// The text form of a scalar value of one of kValueTypes.
std::string ValueText(const VARIANT& value) {
  switch (value.vt) {
    case VT_I1: return std::to_string(static_cast<int>(value.cVal));
    case VT_UI1: return std::to_string(static_cast<unsigned>(value.bVal));
    case VT_I2: return std::to_string(value.iVal);
    case VT_UI2: return std::to_string(value.uiVal);
    case VT_I4: case VT_INT: case VT_ERROR: return std::to_string(value.lVal);
    case VT_UI4: case VT_UINT: return std::to_string(value.ulVal);
    // Currency is written as its raw 64-bit integer, which counts ten-thousandths: an amount of
    // 1.5 is written as 15000.
    case VT_I8: case VT_CY: return std::to_string(value.llVal);
    case VT_UI8: return std::to_string(value.ullVal);
    // The float is widened to double first, so the digits are those of the exact double; narrowing
    // in ParseValue gives the same float again.
    case VT_R4: return DoubleText(value.fltVal);
    // A date is written as its day number, not as a calendar date.
    case VT_R8: case VT_DATE: return DoubleText(value.dblVal);
    case VT_BOOL: return value.boolVal ? "true" : "false";
    default: return {};
  }
}

// Parses into the wide Integer, narrows to the field and checks that the value survived. For an
// unsigned 8-bit field, 300 narrows to 44, which differs from 300, so it fails; 200 stays 200 and
// passes.
template <class Integer, class Field>
bool ParseInto(const std::string& text, Field* field) {
  Integer parsed{};
  if (!ParseInteger(text, &parsed)) return false;
  *field = static_cast<Field>(parsed);
  return static_cast<Integer>(*field) == parsed;
}

// Parses the text of a scalar of type vt into `value`.
bool ParseValue(VARTYPE vt, const std::string& text, VARIANT* value) {
  // Filled apart from the caller's variant, which is assigned only on success and so never holds
  // half a value.
  VARIANT parsed{};
  parsed.vt = vt;
  bool ok;
  switch (vt) {
    case VT_I1: ok = ParseInto<int64_t>(text, &parsed.cVal); break;
    case VT_UI1: ok = ParseInto<uint64_t>(text, &parsed.bVal); break;
    case VT_I2: ok = ParseInto<int64_t>(text, &parsed.iVal); break;
    case VT_UI2: ok = ParseInto<uint64_t>(text, &parsed.uiVal); break;
    case VT_I4: case VT_INT: case VT_ERROR: ok = ParseInto<int64_t>(text, &parsed.lVal); break;
    case VT_UI4: case VT_UINT: ok = ParseInto<uint64_t>(text, &parsed.ulVal); break;
    case VT_I8: case VT_CY: ok = ParseInteger(text, &parsed.llVal); break;
    case VT_UI8: ok = ParseInteger(text, &parsed.ullVal); break;
    case VT_R4: {
      double d = 0;
      ok = ParseDouble(text, &d);
      parsed.fltVal = static_cast<float>(d);
      break;
    }
    case VT_R8: case VT_DATE: ok = ParseDouble(text, &parsed.dblVal); break;
    case VT_BOOL: ok = ParseBoolean(text, &parsed.boolVal); break;
    default: ok = false;
  }
  if (ok) *value = parsed;
  return ok;
}

// Creates the class of an XML type and has it read itself from the element.
HRESULT LoadObject(const std::shared_ptr<pugi::xml_document>& document, pugi::xml_node element,
                   const std::wstring& ns, const std::wstring& type, IUnknown** object) {
  CLSID clsid;
  // The type name from the document only selects a class through ClassIdForXmlType; a type it does
  // not resolve ends here, before anything is created.
  HRESULT hr = ClassIdForXmlType(ns, type, &clsid);
  if (FAILED(hr)) return hr;
  CComPtr<IXMLSerialize> serialize;
  hr = platform::CreateAndRun(clsid, IID_IXMLSerialize, reinterpret_cast<void**>(&serialize));
  if (FAILED(hr)) {
    std::wstring message = L"The class of the XML type " + type + L" cannot be created as a serializable object.";
    return platform::ReportErrorText(L"XMLSerializeData", IID_IXMLSerializeData, hr, message.c_str());
  }
  CComPtr<IXMLSerializeData> data;
  hr = XMLSerializeData::Create(document, element.internal_object(), &data);
  if (SUCCEEDED(hr)) hr = serialize->Deserialize(data);
  if (FAILED(hr)) return hr;
  // The caller receives its own reference; the one in `serialize` is released on return.
  return serialize->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(object));
}

}  // namespace

// Wraps an element that is already in the document's tree. The caller gets one reference in
// `data`, and the shared document lives at least as long as this object.
HRESULT XMLSerializeData::Create(std::shared_ptr<pugi::xml_document> document, pugi::xml_node_struct* element,
                                 IXMLSerializeData** data) {
  CComObject<XMLSerializeData>* created = nullptr;
  HRESULT hr = CComObject<XMLSerializeData>::CreateInstance(&created);
  if (FAILED(hr)) return hr;
  created->m_document = std::move(document);
  created->m_element = element;
  // Elements already present are listed in document order, so reading can start at once; text and
  // comments get no index.
  for (pugi::xml_node child : pugi::xml_node(element).children())
    if (child.type() == pugi::node_element) created->m_children.push_back(child.internal_object());
  *data = created;
  created->AddRef();
  return S_OK;
}

HRESULT XMLSerializeData::Fail(HRESULT hr, const wchar_t* message) {
  return platform::ReportErrorText(L"XMLSerializeData", IID_IXMLSerializeData, hr, message);
}

// Adds the child to the tree and to m_children together, so list positions and document order stay
// in step. Callers check their values before this call, so that a refused value leaves no empty
// element behind.
HRESULT XMLSerializeData::NewElement(BSTR name, pugi::xml_node_struct** element) {
  if (!IsXmlName(name)) return Fail(E_INVALIDARG, L"The element name is not an XML name.");
  pugi::xml_node child = pugi::xml_node(m_element).append_child(platform::NarrowUtf8(name).c_str());
  if (!child) return E_OUTOFMEMORY;
  m_children.push_back(child.internal_object());
  *element = child.internal_object();
  return S_OK;
}

HRESULT XMLSerializeData::ElementAt(LONG index, pugi::xml_node_struct** element) {
  if (index < 0 || static_cast<size_t>(index) >= m_children.size()) return Fail(E_INVALIDARG, L"There is no element at that index.");
  *element = m_children[size_t(index)];
  return S_OK;
}

// Writes or replaces the element's xsi:type. With a namespace the value is prefixed, for example
// typens:Name if that prefix is the one returned; without one it is the bare name.
void XMLSerializeData::WriteType(pugi::xml_node_struct* raw, const std::wstring& ns, const std::wstring& name) {
  pugi::xml_node element(raw);
  std::string xsi = PrefixForNamespace(element, kXsiNamespace, "xsi");
  std::string value = platform::NarrowUtf8(name);
  if (!ns.empty()) value = PrefixForNamespace(element, platform::NarrowUtf8(ns), "typens") + ":" + value;
  std::string attribute = xsi + ":type";
  // The type can be written again when the namespace is set after the name; reusing the attribute
  // avoids a second one with the same name.
  pugi::xml_attribute existing = element.attribute(attribute.c_str());
  (existing ? existing : element.append_attribute(attribute.c_str())) = value.c_str();
}

HRESULT XMLSerializeData::TextAt(LONG index, std::string* text) {
  pugi::xml_node_struct* raw = nullptr;
  HRESULT hr = ElementAt(index, &raw);
  if (FAILED(hr)) return hr;
  pugi::xml_node element(raw);
  // Numbers and booleans have no way to express nil, so it is an error for them, unlike in
  // GetString, GetObject and GetVariant.
  if (IsNil(element)) return Fail(DISP_E_TYPEMISMATCH, L"The element holds no value (nil).");
  *text = ElementText(element);
  return S_OK;
}

// A part set through the put methods wins; otherwise it comes from the element's xsi:type. With
// neither, the result is S_OK and a null string, which AddObject takes as a missing type name.
HRESULT XMLSerializeData::TypePart(const CComBSTR& given, bool namespacePart, BSTR* part) {
  if (!part) return E_POINTER;
  *part = nullptr;
  if (given) return given.CopyTo(part);
  std::string ns, name;
  if (ReadType(pugi::xml_node(m_element), &ns, &name)) *part = AllocUtf8(namespacePart ? ns : name);
  return S_OK;
}

STDMETHODIMP XMLSerializeData::get_TypeName(BSTR* typeName) { return TypePart(m_typeName, false, typeName); }

STDMETHODIMP XMLSerializeData::put_TypeName(BSTR typeName) {
  if (!IsXmlName(typeName)) return Fail(E_INVALIDARG, L"The type name is not an XML name.");
  m_typeName = typeName;
  // Written at once with the namespace known so far; put_TypeNamespaceURI writes it again, so name
  // and namespace can be set in either order.
  WriteType(m_element, std::wstring(m_typeNamespace.View()), std::wstring(m_typeName.View()));
  return S_OK;
}

STDMETHODIMP XMLSerializeData::get_TypeNamespaceURI(BSTR* namespaceURI) {
  return TypePart(m_typeNamespace, true, namespaceURI);
}

STDMETHODIMP XMLSerializeData::put_TypeNamespaceURI(BSTR namespaceURI) {
  if (!IsXmlText(namespaceURI)) return Fail(E_INVALIDARG, L"The namespace holds characters that XML cannot carry.");
  m_typeNamespace = namespaceURI ? namespaceURI : L"";
  // Without a name there is nothing to write yet, so the namespace just waits for put_TypeName.
  if (m_typeName) WriteType(m_element, std::wstring(m_typeNamespace.View()), std::wstring(m_typeName.View()));
  return S_OK;
}

STDMETHODIMP XMLSerializeData::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_children.size());
  return S_OK;
}

STDMETHODIMP XMLSerializeData::get_ElementName(LONG index, BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  pugi::xml_node_struct* element = nullptr;
  HRESULT hr = ElementAt(index, &element);
  if (FAILED(hr)) return hr;
  *name = AllocUtf8(LocalPart(pugi::xml_node(element).name()));
  return S_OK;
}

STDMETHODIMP XMLSerializeData::Find(BSTR name, LONG* index) {
  if (!index) return E_POINTER;
  *index = -1;
  std::string wanted = platform::NarrowUtf8(name ? name : L"");
  // Prefixes are ignored and the first match wins, so repeated names have to be reached by index.
  // A miss is S_FALSE with index -1, not a failure.
  for (size_t i = 0; i < m_children.size(); ++i) {
    if (LocalPart(pugi::xml_node(m_children[i]).name()) == wanted) {
      *index = static_cast<LONG>(i);
      return S_OK;
    }
  }
  return S_FALSE;
}

STDMETHODIMP XMLSerializeData::AddString(BSTR name, BSTR value) {
  if (!IsXmlText(value)) return Fail(E_INVALIDARG, L"The text holds characters that XML cannot carry.");
  pugi::xml_node_struct* raw = nullptr;
  HRESULT hr = NewElement(name, &raw);
  if (FAILED(hr)) return hr;
  pugi::xml_node element(raw);
  // A null string becomes nil and an empty one an element without text, so GetString can tell them
  // apart.
  if (!value) SetNil(element);
  else element.text() = platform::NarrowUtf8(value).c_str();
  return S_OK;
}

HRESULT XMLSerializeData::AddText(BSTR name, const std::string& text) {
  pugi::xml_node_struct* raw = nullptr;
  HRESULT hr = NewElement(name, &raw);
  if (SUCCEEDED(hr)) pugi::xml_node(raw).text() = text.c_str();
  return hr;
}

STDMETHODIMP XMLSerializeData::AddInteger(BSTR name, LONG value) { return AddText(name, std::to_string(value)); }

STDMETHODIMP XMLSerializeData::AddDouble(BSTR name, DOUBLE value) { return AddText(name, DoubleText(value)); }

STDMETHODIMP XMLSerializeData::AddBoolean(BSTR name, VARIANT_BOOL value) { return AddText(name, value ? "true" : "false"); }

STDMETHODIMP XMLSerializeData::AddVariant(BSTR name, VARIANT value) {
  // VariantCopyInd follows the reference and gives a plain copy, so the nested call does not come
  // back to this branch.
  if (value.vt & VT_BYREF) {
    CComVariant target;
    HRESULT hr = VariantCopyInd(&target, &value);
    return FAILED(hr) ? hr : AddVariant(name, target);
  }
  // Both pointer kinds share the same storage and are written alike; GetVariant gives either back
  // as VT_UNKNOWN.
  if (value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH) {
    if (value.punkVal) return AddObject(name, value.punkVal);
    pugi::xml_node_struct* raw = nullptr;
    HRESULT hr = NewElement(name, &raw);
    if (FAILED(hr)) return hr;
    WriteType(raw, platform::WidenUtf8(kXsNamespace), platform::WidenUtf8(kNullObjectType));
    SetNil(pugi::xml_node(raw));
    return S_OK;
  }
  const ValueType* type = ValueTypeOf(value.vt);
  // Unsupported types, arrays among them, are refused before NewElement, so the document stays
  // unchanged.
  if (!type && value.vt != VT_EMPTY && value.vt != VT_NULL)
    return Fail(DISP_E_BADVARTYPE, L"A value of this type cannot be written as XML.");
  if (value.vt == VT_BSTR && !IsXmlText(value.bstrVal)) return Fail(E_INVALIDARG, L"The text holds characters that XML cannot carry.");
  pugi::xml_node_struct* raw = nullptr;
  HRESULT hr = NewElement(name, &raw);
  if (FAILED(hr)) return hr;
  pugi::xml_node element(raw);
  if (value.vt == VT_NULL) {
    SetNil(element);
    return S_OK;
  }
  // An element without type, nil or text stands for VT_EMPTY; an empty string differs from it by
  // its recorded string type.
  if (value.vt == VT_EMPTY) return S_OK;
  WriteType(raw, type->schema ? platform::WidenUtf8(kXsNamespace) : std::wstring(kXmlNsVexo), platform::WidenUtf8(type->name));
  if (value.vt == VT_BSTR) {
    if (!value.bstrVal) SetNil(element);
    else element.text() = platform::NarrowUtf8(value.bstrVal).c_str();
  } else {
    element.text() = ValueText(value).c_str();
  }
  return S_OK;
}

STDMETHODIMP XMLSerializeData::AddObject(BSTR name, IUnknown* object) {
  // IXMLSerialize is asked for before the element is made, so an object that lacks it leaves
  // nothing in the document.
  CComQIPtr<IXMLSerialize> serialize(object);
  if (object && !serialize) return Fail(E_INVALIDARG, L"The object cannot be written as XML (it has no IXMLSerialize).");
  pugi::xml_node_struct* raw = nullptr;
  HRESULT hr = NewElement(name, &raw);
  if (FAILED(hr)) return hr;
  pugi::xml_node element(raw);
  if (!object) {
    SetNil(element);
    return S_OK;
  }
  // Takes back the new element from both the list and the tree. The object writes through its own
  // child data, so the element is still the last entry of m_children here.
  auto undo = [&] {
    m_children.pop_back();
    pugi::xml_node(m_element).remove_child(element);
  };
  CComPtr<IXMLSerializeData> child;
  hr = Create(m_document, raw, &child);
  if (SUCCEEDED(hr)) hr = serialize->Serialize(child);
  if (FAILED(hr)) {
    undo();
    return hr;
  }
  // The type name is what lets GetVariant find the class again, so an object that did not set one
  // counts as failed, even though Serialize succeeded.
  CComBSTR type;
  child->get_TypeName(&type);
  if (type.Length() == 0) {
    undo();
    return Fail(E_FAIL, L"The object gave no XML type name.");
  }
  return S_OK;
}

STDMETHODIMP XMLSerializeData::GetString(LONG index, BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  pugi::xml_node_struct* raw = nullptr;
  HRESULT hr = ElementAt(index, &raw);
  if (FAILED(hr)) return hr;
  pugi::xml_node element(raw);
  if (IsNil(element)) return S_OK;
  *value = AllocUtf8(ElementText(element));
  return *value ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP XMLSerializeData::GetInteger(LONG index, LONG* value) {
  if (!value) return E_POINTER;
  std::string text;
  HRESULT hr = TextAt(index, &text);
  if (FAILED(hr)) return hr;
  // Parsed into a local, so the caller's value changes only on success. The text is read as 64
  // bits and narrowed, so 2147483648 is refused rather than wrapped.
  LONG parsed = 0;
  if (!ParseInto<int64_t>(text, &parsed)) return Fail(DISP_E_TYPEMISMATCH, L"The element holds no 32-bit integer.");
  *value = parsed;
  return S_OK;
}

STDMETHODIMP XMLSerializeData::GetDouble(LONG index, DOUBLE* value) {
  if (!value) return E_POINTER;
  std::string text;
  HRESULT hr = TextAt(index, &text);
  if (FAILED(hr)) return hr;
  double parsed = 0;
  if (!ParseDouble(text, &parsed)) return Fail(DISP_E_TYPEMISMATCH, L"The element holds no number.");
  *value = parsed;
  return S_OK;
}

STDMETHODIMP XMLSerializeData::GetBoolean(LONG index, VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  std::string text;
  HRESULT hr = TextAt(index, &text);
  if (FAILED(hr)) return hr;
  VARIANT_BOOL parsed = VARIANT_FALSE;
  if (!ParseBoolean(text, &parsed)) return Fail(DISP_E_TYPEMISMATCH, L"The element holds no boolean.");
  *value = parsed;
  return S_OK;
}

STDMETHODIMP XMLSerializeData::GetVariant(LONG index, VARIANT* value) {
  if (!value) return E_POINTER;
  // Frees what the caller's variant held, so it must be initialised beforehand; on a failure it
  // stays VT_EMPTY.
  VariantClear(value);
  pugi::xml_node_struct* raw = nullptr;
  HRESULT hr = ElementAt(index, &raw);
  if (FAILED(hr)) return hr;
  pugi::xml_node element(raw);
  bool nil = IsNil(element);
  std::string ns, name;
  // Without a type, nil gives VT_NULL, text gives a string and an empty element stays VT_EMPTY. A
  // number written by AddInteger therefore comes back here as a string.
  if (!ReadType(element, &ns, &name)) {
    if (nil) {
      value->vt = VT_NULL;
    } else if (std::string text = ElementText(element); !text.empty()) {
      value->vt = VT_BSTR;
      value->bstrVal = AllocUtf8(text);
    }
    return S_OK;
  }
  if (ns == kXsNamespace && name == kNullObjectType) {
    value->vt = VT_UNKNOWN;
    value->punkVal = nullptr;
    return S_OK;
  }
  if (const ValueType* type = ValueTypeNamed(ns, name)) {
    // Strings skip ParseValue so that blanks are kept and nil can give a null string.
    if (type->vt == VT_BSTR) {
      value->vt = VT_BSTR;
      value->bstrVal = nil ? nullptr : AllocUtf8(ElementText(element));
      return S_OK;
    }
    if (nil || !ParseValue(type->vt, ElementText(element), value))
      return Fail(DISP_E_TYPEMISMATCH, L"The element's text does not hold a value of its type.");
    return S_OK;
  }
  // Names in the XML Schema namespace never stand for object classes, so an unmatched one stops
  // here before LoadObject.
  if (ns == kXsNamespace) return Fail(DISP_E_BADVARTYPE, L"The element has an XML Schema type that no value type matches.");
  IUnknown* object = nullptr;
  // A nil element with a class type gives a null object without creating the class.
  if (!nil) {
    hr = LoadObject(m_document, element, platform::WidenUtf8(ns), platform::WidenUtf8(name), &object);
    if (FAILED(hr)) return hr;
  }
  value->vt = VT_UNKNOWN;
  value->punkVal = object;
  return S_OK;
}

STDMETHODIMP XMLSerializeData::GetObject(LONG index, BSTR namespaceURI, BSTR typeName, IUnknown** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  pugi::xml_node_struct* raw = nullptr;
  HRESULT hr = ElementAt(index, &raw);
  if (FAILED(hr)) return hr;
  pugi::xml_node element(raw);
  if (IsNil(element)) return S_OK;
  std::string ns, name;
  std::wstring wideNs = namespaceURI ? namespaceURI : L"", wideName = typeName ? typeName : L"";
  // The type recorded in the element wins; the caller's namespace and name serve only for an
  // element without one.
  if (ReadType(element, &ns, &name)) {
    wideNs = platform::WidenUtf8(ns);
    wideName = platform::WidenUtf8(name);
  }
  return LoadObject(m_document, element, wideNs, wideName, object);
}

}  // namespace hostdata
