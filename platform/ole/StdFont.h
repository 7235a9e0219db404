// The platform's font object: face, size in points, weight, style and character set, with a GDI font made
// from them on demand and owned by the object. Its byte form: the face (a 32-bit count of UTF-16 units, at
// most 256, then the units), the size (64-bit currency), weight and character set (16 bits each), then one
// byte each for italic, underline and strike-through.
#pragma once

#include <string>

#include "platform/atl/ComObject.h"
#include "platform/atl/ComModule.h"
#include "platform/ole/TypelessDispatch.h"
#include "platform/ole/OleFont.h"
#include "platform/Persist.h"

class StdFont : public CComObjectRootEx<CComSingleThreadModel>,
                public CComCoClass<StdFont, &CLSID_StdFont>,
                public IFont,
                public TypelessDispatch<IFontDisp>,
                public IPersistStream {
 public:
  DECLARE_NO_REGISTRY()
  BEGIN_COM_MAP(StdFont)
    COM_INTERFACE_ENTRY(IFont)
    COM_INTERFACE_ENTRY(IFontDisp)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
  END_COM_MAP()

  void FinalRelease();
  void SetFromDescription(const FONTDESC& description);

  // IFont
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(put_Name)(BSTR name) override;
  STDMETHOD(get_Size)(CY* size) override;
  STDMETHOD(put_Size)(CY size) override;
  STDMETHOD(get_Bold)(BOOL* bold) override;
  STDMETHOD(put_Bold)(BOOL bold) override;
  STDMETHOD(get_Italic)(BOOL* italic) override;
  STDMETHOD(put_Italic)(BOOL italic) override;
  STDMETHOD(get_Underline)(BOOL* underline) override;
  STDMETHOD(put_Underline)(BOOL underline) override;
  STDMETHOD(get_Strikethrough)(BOOL* strikethrough) override;
  STDMETHOD(put_Strikethrough)(BOOL strikethrough) override;
  STDMETHOD(get_Weight)(SHORT* weight) override;
  STDMETHOD(put_Weight)(SHORT weight) override;
  STDMETHOD(get_Charset)(SHORT* charset) override;
  STDMETHOD(put_Charset)(SHORT charset) override;
  STDMETHOD(get_hFont)(HFONT* font) override;
  STDMETHOD(Clone)(IFont** clone) override;
  STDMETHOD(IsEqual)(IFont* other) override;
  STDMETHOD(SetRatio)(LONG logical, LONG himetric) override;
  STDMETHOD(QueryTextMetrics)(TEXTMETRICOLE* metrics) override;
  STDMETHOD(AddRefHfont)(HFONT font) override;
  STDMETHOD(ReleaseHfont)(HFONT font) override;
  STDMETHOD(SetHdc)(HDC dc) override;

  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override { return S_FALSE; }
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

  // IDispatch (the IFontDisp properties)
  STDMETHOD(GetIDsOfNames)(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
  STDMETHOD(Invoke)(DISPID dispid, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                    EXCEPINFO* exception, UINT* argError) override;

 private:
  void Changed();

  std::wstring m_name = L"MS Sans Serif";
  LONGLONG m_size = 80000;  // 8 points
  SHORT m_weight = 400;
  SHORT m_charset = 0;
  bool m_italic = false;
  bool m_underline = false;
  bool m_strikethrough = false;
  LONG m_ratioLogical = 96;
  LONG m_ratioHimetric = 2540;
  HFONT m_hFont = 0;
};
