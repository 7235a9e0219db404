// EchelonScaleFilter: passes a feature when the map scale lies within the filter's scale range (a bound of 0
// is no bound; both bounds are inclusive) and the echelon letter of its symbol identifier (position 12) lies
// within the filter's echelon range. The range is given as two of the valid-value texts ("Brigade (H)"),
// whose letter before the closing parenthesis is the bound; a text of one character is its own letter and
// an empty text bounds at code 0. Features without the symbol-identifier field, without a value or with an
// identifier shorter than 15 characters do not pass. Two filters are equal when their persisted items are. A layer gives the graphics that the filter passes its
// size, absolute or as a fraction of the display's height. The enabled flag is the layer's to honour.
#pragma once

#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/RendererInterfaces.h"
#include "typelib/ServiceInterfaces.h"

struct EchelonFilterRecord;

class EchelonScaleFilter : public CComObjectRootEx<CComSingleThreadModel>,
                           public CComCoClass<EchelonScaleFilter, &CLSID_EchelonScaleFilter>,
                           public IEchelonScaleFilter,
                           public ISupportErrorInfoImpl<&IID_IEchelonScaleFilter>,
                           public IScaleFilter,
                           public IClone,
                           public IPersistStream,
                           public IPersistVariant,
                           public IClassID {
 public:
  DECLARE_REGISTRY_RESOURCEID(130)
  BEGIN_COM_MAP(EchelonScaleFilter)
    COM_INTERFACE_ENTRY(IEchelonScaleFilter)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(IScaleFilter)
    COM_INTERFACE_ENTRY(IClone)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(IClassID)
  END_COM_MAP()

  static constexpr int kValidValueCount = 14;

  // Takes the core service object and the texts of the system database; fails without the service object.
  HRESULT FinalConstruct();
  void FinalRelease();

  // IScaleFilter
  STDMETHOD(putref_FieldNameSet)(IPropertySet* fieldNameSet) override;
  STDMETHOD(get_IsEnabled)(VARIANT_BOOL* isEnabled) override;
  STDMETHOD(put_IsEnabled)(VARIANT_BOOL isEnabled) override;
  STDMETHOD(get_ValidValues)(VARIANT* validValues) override;
  STDMETHOD(get_MaximumValue)(BSTR* maximumValue) override;
  STDMETHOD(put_MaximumValue)(BSTR maximumValue) override;
  STDMETHOD(get_MinimumValue)(BSTR* minimumValue) override;
  STDMETHOD(put_MinimumValue)(BSTR minimumValue) override;
  STDMETHOD(get_MaximumScale)(double* maximumScale) override;
  STDMETHOD(put_MaximumScale)(double maximumScale) override;
  STDMETHOD(get_MinimumScale)(double* minimumScale) override;
  STDMETHOD(put_MinimumScale)(double minimumScale) override;
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(put_Name)(BSTR name) override;
  STDMETHOD(get_Description)(BSTR* description) override;
  STDMETHOD(IsVisible)(IFeature* feature, double scale, VARIANT_BOOL* visible) override;
  STDMETHOD(get_Size)(double* size) override;
  STDMETHOD(put_Size)(double size) override;
  STDMETHOD(get_SizeIsRatio)(VARIANT_BOOL* sizeIsRatio) override;
  STDMETHOD(put_SizeIsRatio)(VARIANT_BOOL sizeIsRatio) override;

  // IClone
  STDMETHOD(Clone)(IClone** clone) override;
  STDMETHOD(Assign)(IClone* source) override;
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override;
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override;

  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

  // IPersistVariant
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

  // The character code that bounds a range for a value text.
  static LONG EchelonCode(BSTR valueText);

 private:
  EchelonFilterRecord Record() const;
  void TakeOver(const EchelonFilterRecord& record);

  VARIANT_BOOL m_bIsEnabled = VARIANT_TRUE;
  double m_dMaxScale = 0;
  double m_dMinScale = 0;
  CComBSTR m_sMaxValue;
  CComBSTR m_sMinValue;
  CComBSTR m_sName;
  CComBSTR m_sDescription;
  LONG m_iMinASCII = 'H';
  LONG m_iMaxASCII = 'M';
  double m_dSize = 0.075;
  VARIANT_BOOL m_bSizeIsRatio = VARIANT_TRUE;
  CComPtr<IPropertySet> m_ipFieldNameSet;
  CComPtr<IQuolCoreHelper> m_ipCoreHelper;
};
