// A test-only cached graphic: it reports fixed bounds, fills them on the display when drawn (red, through
// a host simple fill symbol), counts its calls, and can fail or raise in Draw. It answers ICachedGraphic,
// and on request IFEGraphic (with a UID) and IFeatureGraphic. Also a drawing callback that records the
// order of its calls and sets the cancel flag to a chosen value.
#pragma once

#include <string>
#include <vector>

#include "host/display/HostDisplay.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/GraphicInterfaces.h"

namespace drawingtest {

class TestGraphic : public ICachedGraphic, public IFEGraphic, public IFeatureGraphic {
 public:
  enum class DrawMode { Fill, Fail, Raise };

  TestGraphic(double xMin, double yMin, double xMax, double yMax) : m_bounds{xMin, yMin, xMax, yMax} {}

  STDMETHOD(QueryInterface)(REFIID iid, void** object) override;
  STDMETHOD_(ULONG, AddRef)() override { return ++m_refs; }
  STDMETHOD_(ULONG, Release)() override { return --m_refs; }

  // ICachedGraphic
  STDMETHOD(get_Geometry)(IGeometry**) override { return E_NOTIMPL; }
  STDMETHOD(putref_Geometry)(IGeometry*) override { return E_NOTIMPL; }
  STDMETHOD(get_Size)(double*) override { return E_NOTIMPL; }
  STDMETHOD(put_Size)(double) override { return E_NOTIMPL; }
  STDMETHOD(get_Angle)(double*) override { return E_NOTIMPL; }
  STDMETHOD(put_Angle)(double) override { return E_NOTIMPL; }
  STDMETHOD(get_IsDirty)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel) override;
  STDMETHOD(Highlight)(IDisplay*, IColor*, ISymbol*) override { return E_NOTIMPL; }
  STDMETHOD(HitTest)(double, double, double, VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(QueryBounds)(IDisplay* display, IEnvelope** bounds) override;
  STDMETHOD(Refresh)(IDisplay*) override { return E_NOTIMPL; }
  STDMETHOD(get_IsValid)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_AttributeLabels)(ISet**) override { return E_NOTIMPL; }
  STDMETHOD(put_IsDirty)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_IsLocked)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_IsLocked)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(QueryEnvelope)(IDisplay*, IEnvelope*) override { return E_NOTIMPL; }

  // IFEGraphic: only the UID
  STDMETHOD(get_ForceElement)(IForceElement**) override { return E_NOTIMPL; }
  STDMETHOD(putref_ForceElement)(IForceElement*) override { return E_NOTIMPL; }
  STDMETHOD(get_FEGraphicFactory)(IFEGraphicFactory**) override { return E_NOTIMPL; }
  STDMETHOD(putref_FEGraphicFactory)(IFEGraphicFactory*) override { return E_NOTIMPL; }
  STDMETHOD(get_Style)(IFEGraphicStyle**) override { return E_NOTIMPL; }
  STDMETHOD(putref_Style)(IFEGraphicStyle*) override { return E_NOTIMPL; }
  STDMETHOD(get_MessageString)(quolMessageStringType*) override { return E_NOTIMPL; }
  STDMETHOD(put_MessageString)(quolMessageStringType*) override { return E_NOTIMPL; }
  STDMETHOD(get_UID)(BSTR* uid) override;
  STDMETHOD(get_SymbolID)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(putref_EchelonGraphicComponent)(IGraphicComponent*) override { return E_NOTIMPL; }
  STDMETHOD(get_FrameArea)(IPolygon**) override { return E_NOTIMPL; }
  STDMETHOD(putref_FrameGraphicComponent)(IGraphicComponent*) override { return E_NOTIMPL; }
  STDMETHOD(putref_IconGraphicComponent)(IGraphicComponent*) override { return E_NOTIMPL; }
  STDMETHOD(putref_MobilityGraphicComponent)(IGraphicComponent*) override { return E_NOTIMPL; }
  STDMETHOD(putref_FrameOutlineSymbol)(ILineSymbol*) override { return E_NOTIMPL; }
  STDMETHOD(put_SymbologyStandard)(quolSymbologyStandardEnum) override { return E_NOTIMPL; }
  STDMETHOD(get_SymbologyStandard)(quolSymbologyStandardEnum*) override { return E_NOTIMPL; }

  // IFeatureGraphic
  STDMETHOD(get_OID)(LONG*) override { return E_NOTIMPL; }
  STDMETHOD(get_Feature)(IFeature**) override { return E_NOTIMPL; }
  STDMETHOD(putref_Feature)(IFeature*) override { return E_NOTIMPL; }
  STDMETHOD(get_FieldNameSet)(IPropertySet**) override { return E_NOTIMPL; }
  STDMETHOD(putref_FieldNameSet)(IPropertySet*) override { return E_NOTIMPL; }
  STDMETHOD(get_FollowsFeature)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_FollowsFeature)(VARIANT_BOOL) override { return E_NOTIMPL; }

  IUnknown* Identity() { return static_cast<ICachedGraphic*>(this); }

  // Set-up
  std::wstring name;                 // empty: get_Name gives null
  std::wstring uid;                  // answered as IFEGraphic only when set
  bool answersFeatureGraphic = false;
  DrawMode drawMode = DrawMode::Fill;
  bool emptyBounds = false;  // report the host's empty envelope as bounds
  std::vector<std::string>* log = nullptr;  // receives "draw" for every Draw call

  // What happened
  int drawCalls = 0;
  int boundsCalls = 0;
  ITrackCancel* lastTrackCancel = nullptr;
  ULONG m_refs = 0;

 private:
  double m_bounds[4];
};

// Records its calls into a shared log ("before <name>", "after <name>") and writes `cancelValue` into the
// cancel flag; its operations answer `result`.
class TestCallBack : public ICallBack {
 public:
  TestCallBack(std::vector<std::string>* log, VARIANT_BOOL cancelValue, HRESULT result = S_OK)
      : m_log(log), m_cancelValue(cancelValue), m_result(result) {}
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override;
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(AfterDrawGraphic)(IDisplay* display, ICachedGraphic* graphic) override;
  STDMETHOD(BeforeDrawGraphic)(IDisplay* display, ICachedGraphic* graphic, VARIANT_BOOL* cancel) override;

  IDisplay* lastDisplay = nullptr;

 private:
  std::vector<std::string>* m_log;
  VARIANT_BOOL m_cancelValue;
  HRESULT m_result;
};

}  // namespace drawingtest
