/*
 * Defines the name constants and their automation-string twins by expanding one list three times:
 * to define, to allocate and to free, so a name added to the list gets all three.
 */
#include "symbols/module/XmlNames.h"

#include "host/data/XmlInterfaces.h"

#define QUOL_SYMBOLS_DEFINE_XML_NAME(name, text) \
  const wchar_t* const name = text;              \
  BSTR BSTR_##name = nullptr;
QUOL_SYMBOLS_XML_NAMES(QUOL_SYMBOLS_DEFINE_XML_NAME)
#undef QUOL_SYMBOLS_DEFINE_XML_NAME

const wchar_t* const XML_NS_VEXO_92 = kXmlNsVexo;
const wchar_t* const XML_NS_VEXO_BASE = L"urn:vexo:schemas";
const wchar_t* XML_NS_VEXO = nullptr;
BSTR BSTR_XML_NS_VEXO = nullptr;

void MakeXmlNameStrings() {
  // Frees first, so that a repeated call does not leak the earlier twins; those start as null,
  // which SysFreeString accepts.
  FreeXmlNameStrings();
  XML_NS_VEXO = XML_NS_VEXO_92;
  BSTR_XML_NS_VEXO = SysAllocString(XML_NS_VEXO);
#define QUOL_SYMBOLS_MAKE_XML_NAME(name, text) BSTR_##name = SysAllocString(name);
  QUOL_SYMBOLS_XML_NAMES(QUOL_SYMBOLS_MAKE_XML_NAME)
#undef QUOL_SYMBOLS_MAKE_XML_NAME
}

void FreeXmlNameStrings() {
#define QUOL_SYMBOLS_FREE_XML_NAME(name, text) \
  SysFreeString(BSTR_##name);                  \
  BSTR_##name = nullptr;
  QUOL_SYMBOLS_XML_NAMES(QUOL_SYMBOLS_FREE_XML_NAME)
#undef QUOL_SYMBOLS_FREE_XML_NAME
  SysFreeString(BSTR_XML_NS_VEXO);
  BSTR_XML_NS_VEXO = nullptr;
}
