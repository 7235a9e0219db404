// ForceElement2525BRenderer: the MIL-STD-2525B force-element renderer, with a graphic factory of its own (the
// process-wide default instance's factory is the one the whole process shares). IForceElement2525BRenderer
// reaches the same operations as IForceElementRenderer.
#pragma once

#include "core/renderers/ForceElementRenderer.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"

// Two of the bases declare the same operations. The implementations inherited from
// ForceElementRenderer do not fill the methods of the sibling interface, so the class has to
// declare each one itself; a single override then serves both interfaces.
class ForceElement2525BRenderer : public CComObjectRootEx<CComSingleThreadModel>,
                                  public CComCoClass<ForceElement2525BRenderer, &CLSID_ForceElement2525BRenderer>,
                                  public ISupportErrorInfoImpl<&IID_IForceElement2525BRenderer>,
                                  public ForceElementRenderer,
                                  public IForceElement2525BRenderer {
 public:
  DECLARE_REGISTRY_RESOURCEID(101)
  BEGIN_COM_MAP(ForceElement2525BRenderer)
    FORCE_ELEMENT_RENDERER_LEADING_INTERFACES()
    COM_INTERFACE_ENTRY(IForceElement2525BRenderer)
    COM_INTERFACE_ENTRY(IForceElementRenderer)
    COM_INTERFACE_ENTRY(IClassID)
  END_COM_MAP()

  ForceElement2525BRenderer();

  // ATL calls this after the constructor, which cannot return an error itself. A failure code here
  // makes the creation of the object fail.
  HRESULT FinalConstruct() { return ConstructWithOwnFactory(); }
  // ATL calls this once the last reference is gone but before the members are destroyed, so the
  // object is still whole.
  void FinalRelease() { ReleaseMembers(); }

  // IForceElement2525BRenderer: the operations of IForceElementRenderer.
  STDMETHOD(get_Style)(IFEGraphicStyle** style) override;
  // The putref and put methods change the state that is also reached through
  // IForceElementRenderer.
  STDMETHOD(putref_Style)(IFEGraphicStyle* style) override;
  STDMETHOD(get_FrameOutlineSymbol)(ILineSymbol** frameOutlineSymbol) override;
  STDMETHOD(putref_FrameOutlineSymbol)(ILineSymbol* frameOutlineSymbol) override;
  STDMETHOD(put_FrameOutlineColor)(IColor* frameOutlineColor) override;
  STDMETHOD(put_FrameOutlineWidth)(double frameOutlineWidth) override;
  STDMETHOD(GraphicByForceElement)(IForceElement* forceElement, ICachedGraphic** graphic) override;
  STDMETHOD(get_GraphicFactory)(IFEGraphicFactory** graphicFactory) override;
  STDMETHOD(get_IsValid)(VARIANT_BOOL* isValid) override;
  STDMETHOD(PreloadGraphics)() override;
  STDMETHOD(SetGraphicsForReuse)() override;
};
