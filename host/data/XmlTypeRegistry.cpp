/*
 * Finds the COM class of an XML type by reading CLSID text from a registry key built from
 * namespace and name. A failed check, read or parse ends alike in the missing error.
 */
#include "host/data/XmlTypeRegistry.h"

#include "host/data/XmlInterfaces.h"
#include "host/data/XmlText.h"
#include "platform/Registry.h"
#include "platform/atl/ComError.h"

namespace hostdata {

HRESULT ClassIdForXmlType(const std::wstring& namespaceURI, const std::wstring& typeName, CLSID* clsid) {
  std::wstring type = L"{" + namespaceURI + L"}" + typeName;
  auto missing = [&] {
    std::wstring message = L"No class is registered for the XML type " + type + L".";
    return platform::ReportErrorText(L"XMLSerializer", IID_IXMLSerializeData, REGDB_E_CLASSNOTREG, message.c_str());
  };
  // A backslash would split the namespace into further key levels.
  if (!IsXmlName(typeName.c_str()) || namespaceURI.find(L'\\') != std::wstring::npos) return missing();
  // An empty namespace is looked up under a hyphen.
  std::wstring path = std::wstring(kXmlTypesKey) + L"\\" + (namespaceURI.empty() ? L"-" : namespaceURI) + L"\\" + typeName;
  std::wstring text;
  if (!platform::ReadRegistryText(HKEY_CLASSES_ROOT, path.c_str(), nullptr, &text)) return missing();
  if (FAILED(CLSIDFromString(text.c_str(), clsid))) return missing();
  return S_OK;
}

}  // namespace hostdata
