// FrameGraphicComponent: the frame of a force-element symbol. Besides the key it reads its standard value
// (2: not shown under MIL-STD-2525B, 1: not shown under APP-6A, other: both) and takes its affiliation
// (key position 2) and unit type (key position 11); its linked primitives also go into its primitive set,
// and the frame area is that of the last linked primitive that has one.
#pragma once

#include "core/assembly/GraphicComponent.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"

class FrameGraphicComponent : public CComObjectRootEx<CComSingleThreadModel>,
                              public CComCoClass<FrameGraphicComponent, &CLSID_FrameGraphicComponent>,
                              public ISupportErrorInfoImpl<&IID_IFrameGraphicComponent>,
                              public IFrameGraphicComponent,
                              public IFrameGraphicComponent2,
                              public GraphicComponent {
 public:
  DECLARE_REGISTRY_RESOURCEID(125)
  BEGIN_COM_MAP(FrameGraphicComponent)
  COM_INTERFACE_ENTRY(IFrameGraphicComponent)
  COM_INTERFACE_ENTRY(IFrameGraphicComponent2)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  COM_INTERFACE_ENTRY(IGraphicComponent)
  COM_INTERFACE_ENTRY(IPersistedObject)
  END_COM_MAP()

  FrameGraphicComponent();

  // IFrameGraphicComponent and IFrameGraphicComponent2 (the same members)
  STDMETHOD(get_AffiliationCode)(quol2525BAffiliationsEnum* affiliationCode) override;
  STDMETHOD(get_UnitTypeCode)(quol2525BTypeEnum* unitTypeCode) override;
  STDMETHOD(get_FrameArea)(IGeometry** frameArea) override;
  // The lowest x and y of the primitives' extents, never above or right of the origin.
  STDMETHOD(get_LowerLeftCorner)(IPoint** lowerLeftCorner) override;
  STDMETHOD(get_Standard)(SHORT* standard) override;

  STDMETHOD(LoadPrimitiveLinks)(ITable** linkTable, IObjectDictionary** primitives) override;

 protected:
  void AfterLoad(PersistedObjectHelper& reader) override;

 private:
  quol2525BAffiliationsEnum m_eAffiliationCode = static_cast<quol2525BAffiliationsEnum>(0);
  quol2525BTypeEnum m_eTypeCode = quolTypeNone;
  IGeometryPtr m_ipFrameArea;
  SHORT m_sStandard = 0;
};
