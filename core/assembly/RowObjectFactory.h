// Creates the objects that rows of the system database are loaded into: one class, named by a class
// identifier in braces or by a ProgID, resolved and asked for its class factory once.
#pragma once

#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SmartPtr.h"

namespace assembly {

class RowObjectFactory {
 public:
  explicit RowObjectFactory(BSTR classText) : m_classText(classText) {}
  explicit RowObjectFactory(REFCLSID clsid) : m_clsid(clsid), m_byClassId(true) {}

  // A new object of the class, created and run. A class that cannot be resolved or created raises the
  // failure.
  IUnknownPtr Create();

 private:
  CComBSTR m_classText;
  CLSID m_clsid = GUID_NULL;
  bool m_byClassId = false;
  CComPtr<IClassFactory> m_factory;
};

}  // namespace assembly
