// The XML form shared by the persistent classes of the symbol library: elements looked up by name (their
// order in the document does not matter), the symbology standard written as its text, and nested host objects
// read under the host's namespace and taken through the interface the member needs.
#pragma once

#include "host/data/XmlInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComError.h"
#include "platform/atl/SmartPtr.h"
#include "typelib/QuolTypes.h"

namespace symbolxml {

// The element's index, or -1 when the document holds none of that name.
LONG Find(IXMLSerializeData* data, BSTR name);

// "quolSSAPP6A" for APP-6A, "quolSS2525B" for every other value; and back, exactly ("quolSS2525B" for any
// other text).
BSTR StyleText(quolSymbologyStyleEnum style);
quolSymbologyStyleEnum StyleFromText(BSTR text);

// The reads raise their failure; a document with no such element leaves the value.
void ReadString(IXMLSerializeData* data, BSTR name, CComBSTR& value);
void ReadDouble(IXMLSerializeData* data, BSTR name, double& value);
void ReadBoolean(IXMLSerializeData* data, BSTR name, VARIANT_BOOL& value);
void ReadStyle(IXMLSerializeData* data, BSTR name, quolSymbologyStyleEnum& style);
// The nested object of the host type, kept when it answers I (else the value becomes null).
template <class I>
void ReadObject(IXMLSerializeData* data, BSTR name, BSTR typeName, ComSmartPtr<I>& value);

// The writes raise their failure.
void Write(HRESULT hr);

}  // namespace symbolxml

#include "symbols/module/XmlNames.h"

template <class I>
void symbolxml::ReadObject(IXMLSerializeData* data, BSTR name, BSTR typeName, ComSmartPtr<I>& value) {
  const LONG index = Find(data, name);
  if (index < 0) return;
  IUnknown* object = nullptr;
  platform::ThrowIfFailed(data->GetObject(index, BSTR_XML_NS_VEXO, typeName, &object));
  ComSmartPtr<IUnknown> held(object, false);
  value = nullptr;
  if (held) value = ComSmartPtr<I>(held);
}
