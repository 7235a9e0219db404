// RgbColor: a colour by its red, green and blue channels and a transparency byte (255 opaque). New colours
// are black and opaque.
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/DisplayInterfaces.h"
#include "host/display/PersistentObject.h"
#include "platform/atl/ComModule.h"

namespace hostdisplay {

// The colour object behind both IRgbColor and IColor. It hands its own type to PersistentObject,
// so Exchange needs no virtual declaration.
class RgbColor : public CComObjectRootEx<CComSingleThreadModel>,
                 public CComCoClass<RgbColor, &CLSID_RgbColor>,
                 public IRgbColor,
                 public PersistentObject<RgbColor, &CLSID_RgbColor> {
 public:
  static constexpr const wchar_t* kXmlType = L"RgbColor";
  DECLARE_REGISTRY_RESOURCEID(101)
  BEGIN_COM_MAP(RgbColor)
    COM_INTERFACE_ENTRY(IRgbColor)
    COM_INTERFACE_ENTRY(IColor)
    PERSISTENT_OBJECT_ENTRIES()
  END_COM_MAP()

  STDMETHOD(get_RGB)(LONG* rgb) override;
  STDMETHOD(put_RGB)(LONG rgb) override;
  STDMETHOD(get_Transparency)(BYTE* alpha) override;
  STDMETHOD(put_Transparency)(BYTE alpha) override;
  STDMETHOD(get_Red)(LONG* red) override;
  STDMETHOD(put_Red)(LONG red) override;
  STDMETHOD(get_Green)(LONG* green) override;
  STDMETHOD(put_Green)(LONG green) override;
  STDMETHOD(get_Blue)(LONG* blue) override;
  STDMETHOD(put_Blue)(LONG blue) override;

  // Runs for both saving and loading; the order of its calls fixes the stream layout.
  void Exchange(PropertyArchive& archive);

 private:
  // `shift` is the channel's bit position: 0 for red, 8 for green, 16 for blue.
  HRESULT GetChannel(int shift, LONG* value) const;
  HRESULT PutChannel(int shift, LONG value);

  // Laid out as 0x00BBGGRR; put_RGB, PutChannel and Exchange all keep the top byte zero.
  LONG m_rgb = 0;
  // Kept apart from m_rgb, so setting a colour leaves its transparency alone.
  BYTE m_alpha = 255;
};

}  // namespace hostdisplay
