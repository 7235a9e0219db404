// OrvelSettings: the settings of a 3D bridge object: frame timing, the globe's base exaggeration, and the
// minimum level and the file of the bridge library's log, which act on the library's logger when they are
// set (and, for the level, when they are loaded).
//
// Stream form, little-endian: EnableTiming (1 byte, 0 or 1), BaseExaggeration (8-byte double),
// MinimumLogLevel (4 bytes), the byte count n of the path with its terminating zero (4 bytes; 0 for an
// empty path) and the path in the default code page with that zero. Variant form: VT_BOOL, VT_R8, VT_I2
// (the level's low 16 bits) and VT_BSTR. The layers embed either form inline in their own streams.
#pragma once

#include <string>

#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComModule.h"
#include "typelib/BridgeClassIds.h"
#include "typelib/BridgeDispatch.h"

namespace quolddd {

class OrvelSettings : public CComObjectRootEx<CComSingleThreadModel>,
                      public CComCoClass<OrvelSettings, &CLSID_OrvelSettings>,
                      public IDispatchImpl<IOrvelSettings>,
                      public IPersistVariant,
                      public IPersistStream {
 public:
  DECLARE_REGISTRY_RESOURCEID(103)
  BEGIN_COM_MAP(OrvelSettings)
    COM_INTERFACE_ENTRY(IOrvelSettings)
    COM_INTERFACE_ENTRY2(IDispatch, IOrvelSettings)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // IOrvelSettings
  STDMETHOD(get_EnableTiming)(VARIANT_BOOL* enableTiming) override;
  STDMETHOD(put_EnableTiming)(VARIANT_BOOL enableTiming) override;
  STDMETHOD(get_BaseExaggeration)(double* baseExaggeration) override;
  STDMETHOD(put_BaseExaggeration)(double baseExaggeration) override;
  STDMETHOD(get_MinimumLogLevel)(LONG* minimumLogLevel) override;
  STDMETHOD(put_MinimumLogLevel)(LONG minimumLogLevel) override;
  STDMETHOD(get_LogFilePath)(BSTR* logFilePath) override;
  STDMETHOD(put_LogFilePath)(BSTR logFilePath) override;
  // IPersistVariant
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;
  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

 private:
  HRESULT LoadStream(IStream* stream);
  HRESULT LoadItems(IVariantStream* stream);
  // The path as the stream keeps it: 8-bit text and its terminating zero; empty for an empty path.
  std::string PathBytes() const;

  bool m_IsDirty = false;
  bool m_EnableTiming = false;
  double m_BaseExaggeration = 1.0;
  LONG m_MinLogLevel = 1;
  std::wstring m_LogFilePath;
};

}  // namespace quolddd
