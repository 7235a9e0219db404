// XML helpers the element classes share: their type in the host's namespace and reads of named elements
// that leave the value as it was when the element is absent.
#pragma once

#include "host/data/XmlInterfaces.h"

namespace hostcarto {

HRESULT NameElementXmlType(IXMLSerializeData* data, const wchar_t* typeName);

// The object of the first element of that name (null when there is none, or when it is nil).
HRESULT ReadXmlObject(IXMLSerializeData* data, const wchar_t* name, IUnknown** object);
HRESULT ReadXmlBoolean(IXMLSerializeData* data, const wchar_t* name, VARIANT_BOOL* value);

}  // namespace hostcarto
