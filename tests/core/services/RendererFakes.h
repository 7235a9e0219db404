// Test-only renderers registered under the class identifiers of the force-element and tactical-graphic
// renderers, and a graphic factory for them to hold.
#pragma once

#include <functional>

#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "tests/core/services/CoreTestSupport.h"
#include "typelib/RendererInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace coretest {

// Tests only compare the identity of a factory, so every method of its interface answers
// E_NOTIMPL.
class FakeGraphicFactory : public CComObjectRootEx<CComSingleThreadModel>, public IFEGraphicFactory {
 public:
  DECLARE_NOT_AGGREGATABLE(FakeGraphicFactory)
  BEGIN_COM_MAP(FakeGraphicFactory)
    COM_INTERFACE_ENTRY(IFEGraphicFactory)
  END_COM_MAP()
  STDMETHOD(DecodeMessageString)(BSTR, quolMessageStringType*) override { return E_NOTIMPL; }
  STDMETHOD(EncodeMessageString)(quolMessageStringType*, BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(Make)(BSTR, IFEGraphic**) override { return E_NOTIMPL; }
  STDMETHOD(get_IsValid)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(Attach)(IFEGraphic**, BSTR) override { return E_NOTIMPL; }
  STDMETHOD(CalculateScale)(double, double*) override { return E_NOTIMPL; }
};

// How a renderer made from now on behaves.
struct RendererOptions {
  // When false, a query for IForceElementRenderer is refused, as by a renderer of another kind.
  bool answersForceElementRenderer = true;
  // Run when the renderer is constructed (the APP-6A renderer asks for the shared factory there).
  std::function<void(IFEGraphicFactory**)> onConstruct;
};

// A renderer that can be enabled and asked for its factory; the rest of its interface methods
// answer E_NOTIMPL. IForceElementRenderer goes through a function in the COM map because a plain
// entry would always answer, while this fake must be able to refuse.
class FakeRenderer : public CComObjectRootEx<CComSingleThreadModel>,
                     public ICacheRenderer,
                     public IForceElementRenderer {
 public:
  DECLARE_NOT_AGGREGATABLE(FakeRenderer)
  BEGIN_COM_MAP(FakeRenderer)
    COM_INTERFACE_ENTRY(ICacheRenderer)
    COM_INTERFACE_ENTRY_FUNC(IID_IForceElementRenderer, QueryForceElementRenderer)
  END_COM_MAP()

  // Not yet told whether it is enabled.
  static constexpr VARIANT_BOOL kUnset = 7;

  // Called by the COM map. On success it adds the reference that the caller then owns; on refusal
  // it returns E_NOINTERFACE and does not touch the output.
  HRESULT QueryForceElementRenderer(REFIID iid, void** object);

  STDMETHOD(get_Name)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_Description)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(CanRender)(IFeatureClass*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(CanRenderFeature)(IFeature*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(RenderFeature)(IDisplay*, IFeature*, IDisplayList*) override { return E_NOTIMPL; }
  STDMETHOD(GraphicByFeature)(IDisplay*, IFeature*, ICachedGraphic**) override { return E_NOTIMPL; }
  STDMETHOD(RenderCursor)(IDisplay*, IFeatureCursor*, IDisplayList*) override { return E_NOTIMPL; }
  STDMETHOD(get_IsEnabled)(VARIANT_BOOL* enabled) override {
    *enabled = m_enabled;
    return S_OK;
  }
  // Stored exactly as given. The initial 7 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so
  // a test can tell that nobody has called this yet.
  STDMETHOD(put_IsEnabled)(VARIANT_BOOL enabled) override {
    m_enabled = enabled;
    return S_OK;
  }
  STDMETHOD(get_EXTCLSID)(IUID**) override { return E_NOTIMPL; }
  STDMETHOD(get_CLSID)(IUID**) override { return E_NOTIMPL; }
  STDMETHOD(get_FieldNameSet)(IPropertySet**) override { return E_NOTIMPL; }
  STDMETHOD(putref_FieldNameSet)(IPropertySet*) override { return E_NOTIMPL; }
  STDMETHOD(get_IsOK)(VARIANT_BOOL*) override { return E_NOTIMPL; }

  STDMETHOD(get_Style)(IFEGraphicStyle**) override { return E_NOTIMPL; }
  STDMETHOD(putref_Style)(IFEGraphicStyle*) override { return E_NOTIMPL; }
  STDMETHOD(get_FrameOutlineSymbol)(ILineSymbol**) override { return E_NOTIMPL; }
  STDMETHOD(putref_FrameOutlineSymbol)(ILineSymbol*) override { return E_NOTIMPL; }
  STDMETHOD(put_FrameOutlineColor)(IColor*) override { return E_NOTIMPL; }
  STDMETHOD(put_FrameOutlineWidth)(double) override { return E_NOTIMPL; }
  STDMETHOD(GraphicByForceElement)(IForceElement*, ICachedGraphic**) override { return E_NOTIMPL; }
  // CopyTo adds a reference for the caller, so the factory may outlive the renderer.
  STDMETHOD(get_GraphicFactory)(IFEGraphicFactory** factory) override { return m_factory.CopyTo(factory); }
  STDMETHOD(get_IsValid)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(PreloadGraphics)() override { return E_NOTIMPL; }
  STDMETHOD(SetGraphicsForReuse)() override { return E_NOTIMPL; }

  // The creator sets this after construction but before its first query, so that query already
  // follows the options.
  bool m_answersForceElementRenderer = true;
  VARIANT_BOOL m_enabled = kUnset;
  // Either a factory of the renderer's own or, if onConstruct is given, whatever that function
  // stores here, such as the factory shared with another renderer.
  CComPtr<IFEGraphicFactory> m_factory;
};

// Registers a renderer class that makes FakeRenderer objects with the given options, counting them.
class RendererClass {
 public:
  // With the default options the renderers answer both interfaces and each gets its own factory.
  RendererClass(REFCLSID clsid, RendererOptions options = {});
  int Created() const { return *m_created; }

 private:
  // Shared with the creator function, which counts through its own copy of the pointer. It must be
  // declared before m_registration: members are initialised in order of declaration, and the
  // creator copies this pointer while the registration is being built.
  std::shared_ptr<int> m_created;
  // Lives exactly as long as this object, so a test controls it by scope.
  ClassRegistration m_registration;
};

}  // namespace coretest
