// XMLStream: a memory stream of XML text in UTF-8, loaded from and saved to files or strings.
#pragma once

#include "host/data/MemoryStream.h"
#include "host/data/XmlInterfaces.h"

namespace hostdata {

// Storage comes from MemoryStreamCore, and this class adds the conversions to and from strings.
// The file methods exist in both IXMLStream and the base, so they are overridden here to forward
// to the base.
class XMLStream : public CComObjectRootEx<CComSingleThreadModel>,
                  public CComCoClass<XMLStream, &CLSID_XMLStream>,
                  public MemoryStreamCore,
                  public IXMLStream,
                  public ISupportErrorInfoImpl<&IID_IXMLStream, &IID_IStream, &IID_IMemoryStream> {
 public:
  DECLARE_REGISTRY_RESOURCEID(108)
  BEGIN_COM_MAP(XMLStream)
    COM_INTERFACE_ENTRY(IXMLStream)
    COM_INTERFACE_ENTRY(IStream)
    COM_INTERFACE_ENTRY(ISequentialStream)
    COM_INTERFACE_ENTRY(IMemoryStream)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  STDMETHOD(LoadFromFile)(BSTR path) override { return MemoryStreamCore::LoadFromFile(path); }
  STDMETHOD(LoadFromString)(BSTR xml) override;
  // The qualified name is needed: a plain SaveToFile call would resolve to this override and
  // recurse without end.
  STDMETHOD(SaveToFile)(BSTR path) override { return MemoryStreamCore::SaveToFile(path); }
  STDMETHOD(SaveToString)(BSTR* xml) override;

 protected:
  // Supplies the base with an empty stream of this same class.
  HRESULT CreateEmpty(IStream** stream, MemoryStreamCore** core) override;
  const wchar_t* SourceName() const override { return L"XMLStream"; }
};

}  // namespace hostdata
