// Registry scripts of classes, built at compile time from the class name, its identifier text and its ProgID.
//   constexpr char kScript[] = QUOL_CLASS_SCRIPT("ForceElement", "{…}", "vexoMarvenn.ForceElement");
// QUOL_CLASS_ID_MATCHES checks at compile time that the text is the class's CLSID_ constant.
#pragma once

#include "platform/Guid.h"

// A class created by class identifier alone.
#define QUOL_CLASS_SCRIPT_NO_PROGID(name, clsidText)                                  \
  "keep  HKCR\\CLSID\n"                                                                \
  "key   HKCR\\CLSID\\" clsidText " = '" name "'\n"                                    \
  "key   HKCR\\CLSID\\" clsidText "\\InprocServer32 = '%Module%'\n"                    \
  "value HKCR\\CLSID\\" clsidText "\\InprocServer32 ThreadingModel = 'Apartment'\n"    \
  "key   HKCR\\CLSID\\" clsidText "\\MiscStatus = '%OLEMISC%'\n"

// A class created by class identifier and by ProgID.
#define QUOL_CLASS_SCRIPT(name, clsidText, progId)                       \
  "key   HKCR\\" progId " = '" name "'\n"                                 \
  "key   HKCR\\" progId "\\CLSID = '" clsidText "'\n"                     \
  QUOL_CLASS_SCRIPT_NO_PROGID(name, clsidText)                            \
  "key   HKCR\\CLSID\\" clsidText "\\ProgID = '" progId "'\n"

#define QUOL_CLASS_ID_MATCHES(clsid, clsidText) \
  static_assert(::platform::MakeGuid(clsidText) == (clsid), "registry script and class identifier differ")
