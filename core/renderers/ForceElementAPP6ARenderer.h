// ForceElementAPP6ARenderer: the force-element renderer for APP-6A identifiers. It holds the process-wide
// shared graphic factory (the default 2525B renderer's) and switches it to APP-6A for each graphic it makes
// itself, preloaded ones included, setting back the standard the factory had. Identifiers are handed to the
// factory unchanged. IForceElementAPP6ARenderer only marks the class.
#pragma once

#include "core/renderers/ForceElementRenderer.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"

class ForceElementAPP6ARenderer : public CComObjectRootEx<CComSingleThreadModel>,
                                  public CComCoClass<ForceElementAPP6ARenderer, &CLSID_ForceElementAPP6ARenderer>,
                                  public ISupportErrorInfoImpl<&IID_IForceElementAPP6ARenderer>,
                                  public ForceElementRenderer,
                                  public IForceElementAPP6ARenderer {
 public:
  DECLARE_REGISTRY_RESOURCEID(207)
  BEGIN_COM_MAP(ForceElementAPP6ARenderer)
    FORCE_ELEMENT_RENDERER_LEADING_INTERFACES()
    COM_INTERFACE_ENTRY(IForceElementRenderer)
    COM_INTERFACE_ENTRY(IForceElementAPP6ARenderer)
    COM_INTERFACE_ENTRY(IClassID)
  END_COM_MAP()

  ForceElementAPP6ARenderer();

  HRESULT FinalConstruct() { return ConstructWithSharedFactory(); }
  void FinalRelease() { ReleaseMembers(); }

 protected:
  HRESULT MakeGraphic(BSTR symbolId, IFEGraphic** graphic) override;
};
