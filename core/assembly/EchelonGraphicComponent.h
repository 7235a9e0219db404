// EchelonGraphicComponent: the echelon amplifier above a frame. Its code is key position 12; its vertical
// factor (put_OffsetY, 1 by default) stretches its placement vertically on top of the scale.
#pragma once

#include "core/assembly/GraphicComponent.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"

class EchelonGraphicComponent : public CComObjectRootEx<CComSingleThreadModel>,
                                public CComCoClass<EchelonGraphicComponent, &CLSID_EchelonGraphicComponent>,
                                public ISupportErrorInfoImpl<&IID_IEchelonGraphicComponent>,
                                public IEchelonGraphicComponent,
                                public GraphicComponent {
 public:
  DECLARE_REGISTRY_RESOURCEID(123)
  BEGIN_COM_MAP(EchelonGraphicComponent)
  COM_INTERFACE_ENTRY(IEchelonGraphicComponent)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  COM_INTERFACE_ENTRY(IGraphicComponent)
  COM_INTERFACE_ENTRY(IPersistedObject)
  END_COM_MAP()

  EchelonGraphicComponent();

  STDMETHOD(get_EchelonCode)(quol2525BEchelonsEnum* echelonCode) override;
  STDMETHOD(put_OffsetY)(double offsetY) override;

 protected:
  void AfterLoad(PersistedObjectHelper& reader) override;

 private:
  quol2525BEchelonsEnum m_eEchelonCode = quolEchelonNone;
};
