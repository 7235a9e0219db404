// ConvertSymbolID: converts a 15-character symbol identifier between MIL-STD-2525B ("MILSTD") and APP-6A
// ("NATO") through the translation table of the system database. The lookup key is the masked identifier
// (coding scheme, dimension and function code kept, every other position "*"); a found counterpart gives
// its coding scheme, dimension and function code and the input's other positions; a counterpart whose
// function code is "XXXXXX" gives ""; an identifier the table does not know, or one shorter than 15
// characters, comes back unchanged. Without a readable table a conversion writes nothing and succeeds.
#pragma once

#include "host/base/HostBase.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ServiceInterfaces.h"

class ConvertSymbolID : public CComObjectRootEx<CComSingleThreadModel>,
                        public CComCoClass<ConvertSymbolID, &CLSID_ConvertSymbolID>,
                        public IConvertSymbolID,
                        public ISupportErrorInfoImpl<&IID_IConvertSymbolID>,
                        public IClassID {
 public:
  DECLARE_REGISTRY_RESOURCEID(208)
  BEGIN_COM_MAP(ConvertSymbolID)
    COM_INTERFACE_ENTRY(IConvertSymbolID)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(IClassID)
  END_COM_MAP()

  ConvertSymbolID();
  ~ConvertSymbolID();

  STDMETHOD(NATOToMILSTD)(BSTR app6aSymbolId, BSTR* milstdSymbolId) override;
  STDMETHOD(MILSTDToNATO)(BSTR milstdSymbolId, BSTR* app6aSymbolId) override;

  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

  // Reads the translation table into the two process-wide lookups InternalHelper::s_ps2525BToAPP6A and
  // InternalHelper::s_psAPP6ATo2525B (replacing any held before). E_FAIL without a system database or
  // table, S_FALSE without a cursor, S_OK when read.
  static HRESULT LoadTranslateTable();

 private:
  // Converts `input` with the lookup of one direction (`toNATO`), loading the table first when needed.
  HRESULT Convert(BSTR input, BSTR* output, bool toNATO);
  // Overwrites the working fields with the first 15 characters of `text`, in place.
  void Split(const wchar_t* text);
  // Overwrites the fields that do not depend on the standard with "*" (or with the characters of `text`).
  void Mask();
  void CopyIndependentFields(const wchar_t* text);
  CComBSTR Join() const;

  quolMessageStringType m_MSType;
};
