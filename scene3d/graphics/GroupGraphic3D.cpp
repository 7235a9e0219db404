#include "scene3d/graphics/GroupGraphic3D.h"

#include <algorithm>
#include <cwchar>

#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComBSTR.h"
#include "scene3d/com/ComSupport.h"

namespace halvo {
namespace {

constexpr wchar_t kGroupGraphic3DSource[] = L"./GroupGraphic3D";
// Groups nested deeper than this are not descended into (a damaged or hostile arrangement).
constexpr int kMaxNesting = 64;
thread_local int t_nesting = 0;

class NestingGuard {
 public:
  NestingGuard() { ++t_nesting; }
  ~NestingGuard() { --t_nesting; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
  bool TooDeep() const { return t_nesting > kMaxNesting; }
};

CComPtr<IUnknown> Identity(IUnknown* object) {
  CComPtr<IUnknown> identity;
  if (object) object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  return identity;
}

// Whether the graphic is the target or a group holding it, however deep.
bool Holds(IUnknown* graphic, IUnknown* target, int depth) {
  if (!graphic) return false;
  if (Identity(graphic).p == target) return true;
  CComPtr<IGroupGraphic3D> group = Try<IGroupGraphic3D>(graphic);
  if (!group || depth > kMaxNesting) return false;
  CComPtr<IArray> members;
  if (FAILED(group->get_Graphics(&members)) || !members) return false;
  LONG count = 0;
  members->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> member;
    members->get_Element(i, &member);
    if (Holds(member, target, depth + 1)) return true;
  }
  return false;
}

bool SameUid(BSTR a, BSTR b) {
  if (!a || !b) return !a && !b;
  return std::wcscmp(a, b) == 0;
}

void Shift(IPoint* point, double dX, double dY, double dZ) {
  double x = 0, y = 0, z = 0;
  point->QueryCoords(&x, &y);
  point->get_Z(&z);
  point->PutCoords(x + dX, y + dY);
  point->put_Z(z + dZ);
}

}  // namespace

HRESULT GroupGraphic3D::FinalConstruct() {
  m_Graphics = CreateObject<IArray>(CLSID_Array);
  m_Junk = CreateObject<IArray>(CLSID_Array);
  m_ControlAsGroup = VARIANT_TRUE;
  return S_OK;
}

void GroupGraphic3D::FinalRelease() {
  Logger::Trace(L"Clearing graphic list...");
  Clear();
  m_Graphics.Release();
  m_Junk.Release();
  Logger::Trace(L"Nulling out IGraphic3D centroid, material, & orientation pointers...");
  m_Centroid.Release();
  m_Material.Release();
  m_Orientation.Release();
}

template <class Call>
void GroupGraphic3D::ForEachGraphic(Call call) {
  if (!m_Graphics) throw ComError{E_POINTER};
  NestingGuard nesting;
  if (nesting.TooDeep()) return;
  LONG count = 0;
  m_Graphics->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> element;
    m_Graphics->get_Element(i, &element);
    if (CComPtr<IGraphic3D> member = Try<IGraphic3D>(element)) call(member.p, element.p);
  }
}

STDMETHODIMP GroupGraphic3D::AddGraphic(IGraphic3D* graphic) {
  HALVO_FRAME_BEGIN
  if (!graphic) return S_OK;
  if (!m_Graphics) throw ComError{E_POINTER};
  // A group must not hold itself, directly or through its member groups.
  if (Holds(graphic, Identity(static_cast<IGroupGraphic3D*>(this)), 0)) {
    Logger::Warning(L"A group graphic cannot hold itself: the graphic was not added.\n");
    return E_INVALIDARG;
  }
  Check(m_Graphics->Add(graphic));
  m_Centroid = CentroidWith(graphic);
  Raise(vexoGLUpdateMajor);
  return S_OK;
  HALVO_FRAME_END(kGroupGraphic3DSource)
}

STDMETHODIMP GroupGraphic3D::RemoveGraphic(IGraphic3D* graphic) {
  HALVO_FRAME_BEGIN
  if (!graphic) return S_OK;
  if (!m_Graphics || !m_Junk) throw ComError{E_POINTER};
  CComBSTR uid;
  graphic->get_UID(&uid);
  LONG count = 0;
  m_Graphics->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> element;
    m_Graphics->get_Element(i, &element);
    CComPtr<IGraphic3D> member = Try<IGraphic3D>(element);
    if (!member) continue;
    CComBSTR memberUid;
    member->get_UID(&memberUid);
    if (!SameUid(uid, memberUid)) continue;
    Check(m_Junk->Add(graphic));
    Check(m_Graphics->Remove(i));
    break;
  }
  m_Centroid = ReCalculateCentroid();
  Raise(vexoGLUpdateMajor);
  return S_OK;
  HALVO_FRAME_END(kGroupGraphic3DSource)
}

STDMETHODIMP GroupGraphic3D::Clear() {
  HALVO_FRAME_BEGIN
  if (!m_Graphics || !m_Junk) throw ComError{E_POINTER};
  m_Graphics->RemoveAll();
  m_Junk->RemoveAll();
  m_Centroid = ReCalculateCentroid();
  Raise(vexoGLUpdateMajor);
  return S_OK;
  HALVO_FRAME_END(kGroupGraphic3DSource)
}

STDMETHODIMP GroupGraphic3D::get_Graphics(IArray** value) {
  HALVO_FRAME_BEGIN
  if (!m_Graphics) throw ComError{E_POINTER};
  CComPtr<IArray> copy = CreateObject<IArray>(CLSID_Array);
  if (!copy) return E_FAIL;
  LONG count = 0;
  m_Graphics->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> element;
    m_Graphics->get_Element(i, &element);
    copy->Add(element);
  }
  if (!value) return E_POINTER;
  *value = copy.Detach();
  return S_OK;
  HALVO_FRAME_END(kGroupGraphic3DSource)
}

STDMETHODIMP GroupGraphic3D::get_ControlAsGroup(VARIANT_BOOL* value) { return GiveValue(m_ControlAsGroup, value); }

STDMETHODIMP GroupGraphic3D::put_ControlAsGroup(VARIANT_BOOL value) {
  m_ControlAsGroup = value;
  Raise(vexoGLUpdateMinor);
  return S_OK;
}

void GroupGraphic3D::CentroidBox::Take(IGraphic3D* member) {
  CComPtr<IPoint> centroid;
  member->get_Centroid(&centroid);
  if (!centroid) return;
  double at[3] = {0, 0, 0};
  centroid->QueryCoords(&at[0], &at[1]);
  centroid->get_Z(&at[2]);
  if (!any) {
    std::copy(at, at + 3, low);
    std::copy(at, at + 3, high);
    any = true;
    return;
  }
  for (int axis = 0; axis < 3; ++axis) {
    if (at[axis] < low[axis]) low[axis] = at[axis];
    if (at[axis] > high[axis]) high[axis] = at[axis];
  }
}

CComPtr<IPoint> GroupGraphic3D::CentroidBox::Middle() const {
  CComPtr<IPoint> point = CreateObject<IPoint>(CLSID_Point);
  if (!point) throw ComError{E_POINTER};
  point->PutCoords(0, 0);
  point->put_Z(0);
  if (any) {
    point->PutCoords(low[0] + (high[0] - low[0]) * 0.5, low[1] + (high[1] - low[1]) * 0.5);
    point->put_Z(low[2] + (high[2] - low[2]) * 0.5);
  }
  return point;
}

CComPtr<IPoint> GroupGraphic3D::ReCalculateCentroid() {
  m_CentroidBox = CentroidBox{};
  m_CentroidBoxKept = false;
  try {
    if (!m_Graphics) throw ComError{E_POINTER};
    LONG count = 0;
    m_Graphics->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IUnknown> element;
      m_Graphics->get_Element(i, &element);
      if (CComPtr<IGraphic3D> member = Try<IGraphic3D>(element)) m_CentroidBox.Take(member);
    }
    m_CentroidBoxKept = true;
    return m_CentroidBox.Middle();
  } catch (...) {
    Fail(kGroupGraphic3DSource, __LINE__);
  }
  return CreateObject<IPoint>(CLSID_Point);
}

CComPtr<IPoint> GroupGraphic3D::CentroidWith(IGraphic3D* added) {
  if (!m_CentroidBoxKept) return ReCalculateCentroid();
  try {
    m_CentroidBox.Take(added);
    return m_CentroidBox.Middle();
  } catch (...) {
    m_CentroidBoxKept = false;
    Fail(kGroupGraphic3DSource, __LINE__);
  }
  return CreateObject<IPoint>(CLSID_Point);
}

void GroupGraphic3D::UpdateExtent() {
  try {
    if (!m_Graphics) throw ComError{E_POINTER};
    LONG count = 0;
    m_Graphics->get_Count(&count);
    bool any = false;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IUnknown> element;
      m_Graphics->get_Element(i, &element);
      CComPtr<IGraphic3D> member = Try<IGraphic3D>(element);
      if (!member) continue;
      CComPtr<IEnvelope> extent;
      member->get_Extent(&extent);
      if (!extent) continue;
      double a, b, c, d;
      Check(extent->QueryCoords(&a, &b, &c, &d));
      if (!any) {
        xMin = a, yMin = b, xMax = c, yMax = d;
        any = true;
        continue;
      }
      if (a < xMin) xMin = a;
      if (b < yMin) yMin = b;
      if (c > xMax) xMax = c;
      if (d > yMax) yMax = d;
    }
    if (!any) return;
    if (!m_Extent) throw ComError{E_POINTER};
    Check(m_Extent->PutCoords(xMin, yMin, xMax, yMax));
  } catch (...) {
    Fail(kGroupGraphic3DSource, __LINE__);
  }
}

STDMETHODIMP GroupGraphic3D::putref_Centroid(IPoint* value) {
  HALVO_FRAME_BEGIN
  CComPtr<IPoint> old = m_Centroid;
  m_Centroid = value;
  if (Controlled()) {
    m_CentroidBoxKept = false;
    ReCenterGraphics(old, m_Centroid);
    Raise(vexoGLUpdateLocation);
  }
  return S_OK;
  HALVO_FRAME_END(kGroupGraphic3DSource)
}

void GroupGraphic3D::ReCenterGraphics(IPoint* oldCentroid, IPoint* newCentroid) {
  try {
    if (!oldCentroid || !newCentroid) throw ComError{E_POINTER};
    double ox = 0, oy = 0, oz = 0, nx = 0, ny = 0, nz = 0;
    oldCentroid->QueryCoords(&ox, &oy);
    oldCentroid->get_Z(&oz);
    newCentroid->QueryCoords(&nx, &ny);
    newCentroid->get_Z(&nz);
    const double dX = nx - ox, dY = ny - oy, dZ = nz - oz;
    // An offset that is not a number (a centroid never given coordinates) moves nothing.
    if (std::isnan(dX) || std::isnan(dY) || std::isnan(dZ)) return;
    auto tiny = [](double d) { return d > -1e-09 && d < 1e-09; };
    if (tiny(dX) && tiny(dY) && tiny(dZ)) return;
    if (!m_Graphics) throw ComError{E_POINTER};
    LONG count = 0;
    m_Graphics->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IUnknown> element;
      m_Graphics->get_Element(i, &element);
      if (!element) continue;
      if (CComPtr<IGraphic3D> member = Try<IGraphic3D>(element)) {
        CComPtr<IPoint> centroid;
        member->get_Centroid(&centroid);
        if (centroid) {
          Shift(centroid, dX, dY, dZ);
          member->putref_Centroid(centroid);
        }
      }
      if (CComPtr<ICallout3D> callout = Try<ICallout3D>(element)) {
        CComPtr<IPoint> anchor;
        callout->get_CalloutAnchorLocation(&anchor);
        if (anchor) {
          Shift(anchor, dX, dY, dZ);
          callout->putref_CalloutAnchorLocation(anchor);
        }
      }
    }
  } catch (...) {
    Fail(kGroupGraphic3DSource, __LINE__);
  }
}

template <class Kept, class Value>
HRESULT GroupGraphic3D::KeepAndForward(Kept& kept, Value value, HRESULT (STDMETHODCALLTYPE IGraphic3D::*set)(Value),
                                       vexoGLUpdateLevel level) {
  HALVO_FRAME_BEGIN
  kept = value;
  if (!Controlled()) return S_OK;
  ForEachGraphic([&](IGraphic3D* member, IUnknown*) { (member->*set)(value); });
  Raise(level);
  return S_OK;
  HALVO_FRAME_END(kGroupGraphic3DSource)
}

STDMETHODIMP GroupGraphic3D::put_DisplayOption(vexoGLDisplayOption value) {
  return KeepAndForward(m_DisplayOption, value, &IGraphic3D::put_DisplayOption, vexoGLUpdateMajor);
}

STDMETHODIMP GroupGraphic3D::putref_Material(IMaterial3D* value) {
  return KeepAndForward(m_Material, value, &IGraphic3D::putref_Material, vexoGLUpdateMajor);
}

STDMETHODIMP GroupGraphic3D::putref_Orientation(IOrientation3D* value) {
  return KeepAndForward(m_Orientation, value, &IGraphic3D::putref_Orientation, vexoGLUpdateMinor);
}

STDMETHODIMP GroupGraphic3D::put_Selected(VARIANT_BOOL value) {
  return KeepAndForward(m_Selected, value, &IGraphic3D::put_Selected, vexoGLUpdateMajor);
}

STDMETHODIMP GroupGraphic3D::put_Transparency(LONG value) {
  HALVO_FRAME_BEGIN
  if (static_cast<ULONG>(value) > 255) return E_FAIL;
  m_Transparency = value;
  if (!Controlled()) return S_OK;
  ForEachGraphic([&](IGraphic3D* member, IUnknown* element) {
    member->put_Transparency(value);
    if (CComPtr<IExtrusion3D> extrusion = Try<IExtrusion3D>(element)) extrusion->put_ExtrusionTransparency(value);
  });
  Raise(vexoGLUpdateMajor);
  return S_OK;
  HALVO_FRAME_END(kGroupGraphic3DSource)
}

STDMETHODIMP GroupGraphic3D::put_Visible(VARIANT_BOOL value) {
  return KeepAndForward(m_Visible, value, &IGraphic3D::put_Visible, vexoGLUpdateMinor);
}

STDMETHODIMP GroupGraphic3D::put_ThresholdElevation(double value) {
  HALVO_FRAME_BEGIN
  Logger::Debug(L"Entering put_ThresholdElevation...");
  if (std::isnan(value)) {
    Logger::Debug(L"Exiting put_ThresholdElevation...");
    return E_FAIL;
  }
  m_ThresholdElevation = value;
  if (Controlled()) {
    ForEachGraphic([&](IGraphic3D* member, IUnknown*) { member->put_ThresholdElevation(value); });
    Raise(vexoGLUpdateLocation);
  }
  Logger::Debug(L"Exiting put_ThresholdElevation...");
  return S_OK;
  HALVO_FRAME_END(kGroupGraphic3DSource)
}

STDMETHODIMP GroupGraphic3D::get_UpdateLevel(vexoGLUpdateLevel* value) {
  HALVO_FRAME_BEGIN
  if (!value) return E_POINTER;
  if (!m_Graphics) throw ComError{E_POINTER};
  NestingGuard nesting;
  if (!nesting.TooDeep()) {
    LONG count = 0;
    m_Graphics->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IUnknown> element;
      m_Graphics->get_Element(i, &element);
      CComPtr<IUpdate3D> member = Try<IUpdate3D>(element);
      vexoGLUpdateLevel level = vexoGLUpdateNone;
      if (member && SUCCEEDED(member->get_UpdateLevel(&level))) Raise(level);
    }
  }
  *value = m_UpdateLevel;
  return S_OK;
  HALVO_FRAME_END(kGroupGraphic3DSource)
}

STDMETHODIMP GroupGraphic3D::put_UpdateLevel(vexoGLUpdateLevel value) {
  m_UpdateLevel = value;
  return S_OK;
}

STDMETHODIMP GroupGraphic3D::get_ID(IUID** id) {
  HALVO_FRAME_BEGIN
  return ClassUid(CLSID_GroupGraphic3D, id);
  HALVO_FRAME_END(kGroupGraphic3DSource)
}

STDMETHODIMP GroupGraphic3D::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  if (!m_Graphics) throw ComError{E_POINTER};
  LONG count = 0;
  m_Graphics->get_Count(&count);
  m_Serial.SaveLong(stream, count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> element;
    m_Graphics->get_Element(i, &element);
    m_Serial.SaveUnknown(stream, element);
  }
  m_Serial.SaveVarBool(stream, m_ControlAsGroup);
  Graphic3DBase::Save(stream);
  return S_OK;
  HALVO_FRAME_END(kGroupGraphic3DSource)
}

STDMETHODIMP GroupGraphic3D::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  if (!m_Graphics) throw ComError{E_POINTER};
  const LONG count = m_Serial.LoadLong(stream);
  for (LONG i = 0; i < count && !m_Serial.LastReadFailed(); ++i) {
    CComPtr<IUnknown> element = m_Serial.LoadUnknown(stream);
    if (m_Serial.LastReadFailed()) break;
    m_Graphics->Add(element);
  }
  m_ControlAsGroup = m_Serial.LoadVarBool(stream);
  m_CentroidBoxKept = false;
  Graphic3DBase::Load(stream);
  return S_OK;
  HALVO_FRAME_END(kGroupGraphic3DSource)
}

}  // namespace halvo
