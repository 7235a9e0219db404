// MobilityGraphicComponent: the mobility indicator below an equipment frame; its code is key position 12.
#pragma once

#include "core/assembly/GraphicComponent.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"

// The COM map lists IGraphicComponent and IPersistedObject although they arrive through
// GraphicComponent, because QueryInterface finds only what the map names. CComSingleThreadModel
// counts references without interlocking, so an object has to stay in its apartment.
class MobilityGraphicComponent : public CComObjectRootEx<CComSingleThreadModel>,
                                 public CComCoClass<MobilityGraphicComponent, &CLSID_MobilityGraphicComponent>,
                                 public ISupportErrorInfoImpl<&IID_IMobilityGraphicComponent>,
                                 public IMobilityGraphicComponent,
                                 public GraphicComponent {
 public:
  DECLARE_REGISTRY_RESOURCEID(122)
  BEGIN_COM_MAP(MobilityGraphicComponent)
  COM_INTERFACE_ENTRY(IMobilityGraphicComponent)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  COM_INTERFACE_ENTRY(IGraphicComponent)
  COM_INTERFACE_ENTRY(IPersistedObject)
  END_COM_MAP()

  MobilityGraphicComponent();

  STDMETHOD(get_MobilityCode)(quol2525BMobilityEnum* mobilityCode) override;

 protected:
  // The reader goes unused: the code comes from the key, not from a column of its own.
  void AfterLoad(PersistedObjectHelper& reader) override;

 private:
  // Stays 0 until a row has been loaded.
  quol2525BMobilityEnum m_eMobilityCode = static_cast<quol2525BMobilityEnum>(0);
};
