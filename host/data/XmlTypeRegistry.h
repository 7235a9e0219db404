// The classes of XML types, as the libraries that hold them register them (see XmlInterfaces.h).
#pragma once

#include <string>

#include "platform/Guid.h"

namespace hostdata {

// The class registered for the type name in the namespace; REGDB_E_CLASSNOTREG (with error information)
// when there is none.
HRESULT ClassIdForXmlType(const std::wstring& namespaceURI, const std::wstring& typeName, CLSID* clsid);

}  // namespace hostdata
