#include "apps/quolmap/layers/ProximityRule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cwctype>
#include <vector>

#include "apps/quolmap/data/HostCalls.h"
#include "apps/quolmap/layers/TextReach.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/HostGeometry.h"
#include "platform/Bstr.h"
#include "platform/atl/ComBSTR.h"
#include "platform/ComRuntime.h"
#include "platform/StreamText.h"
#include "platform/atl/StaticClassFactory.h"
#include "typelib/GraphicInterfaces.h"

namespace quolmap {
namespace proximityrule {

// The location of a graphic or stack (its point) or of a leader (the start of its line); false without one.
// Read from a copy of its geometry for a graphic that offers no place of its own.
bool LocationOf(IUnknown* item, double* x, double* y) {
  CComQIPtr<ICachedGraphic> graphic(item);
  CComPtr<IGeometry> geometry;
  if (!graphic || FAILED(graphic->get_Geometry(&geometry)) || !geometry) return false;
  CComPtr<IPoint> point;
  if (CComQIPtr<ICurve> curve{geometry}) {
    curve->get_FromPoint(&point);
  } else {
    point = CComQIPtr<IPoint>(geometry);
  }
  return point && SUCCEEDED(point->QueryCoords(x, y));
}

// Where the item's frame is drawn, as the core's graphics, stacks and leaders tell it (IGroupLocation): the
// middle of the frame of a graphic that stands alone (a headquarters' a staff's height above its point) or
// that a leader holds alone, else the location; the location of any other item. False without either.
bool PlaceOf(IUnknown* item, double* x, double* y) {
  if (CComQIPtr<IGroupLocation> location{item}) return location->QueryPlace(x, y) == S_OK;
  return LocationOf(item, x, y);
}

// The affiliation letter of a force-element graphic's identifier, or of a stack's current graphic's; 0 for a
// leader, or a graphic without one. Read from the record of the identifier's fields the graphic keeps: the
// identifier's second letter as its fields spell it.
wchar_t AffiliationOf(IUnknown* item) {
  CComPtr<IStackable> current;
  if (CComQIPtr<IGraphicStack> stack{item}; stack && SUCCEEDED(stack->get_CurrentGraphic(&current)) && current)
    item = current;
  CComQIPtr<IFEGraphic> graphic(item);
  quolMessageStringType record{};
  if (!graphic || FAILED(graphic->get_MessageString(&record))) return 0;
  UINT skip = 1;
  for (BSTR field : RecordFields(record)) {
    const UINT length = SysStringLen(field);
    if (skip < length) return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(field[skip])));
    skip -= length;
  }
  return 0;
}

// Whether the item is a force-element graphic that stands alone: neither stacked nor leadered.
bool StandsAlone(IUnknown* item) {
  VARIANT_BOOL stacked = VARIANT_FALSE, leadered = VARIANT_FALSE;
  if (CComQIPtr<IStackable> stackable{item}) stackable->get_IsStacked(&stacked);
  if (CComQIPtr<ILeaderable> leaderable{item}) leaderable->get_IsLeadered(&leadered);
  return CComQIPtr<IFEGraphic>(item) && stacked != VARIANT_TRUE && leadered != VARIANT_TRUE;
}

// The box of the frame of a force-element graphic, as built: false for anything else, or an empty box.
bool FrameOf(IUnknown* item, FrameExtents* frames, TextExtent* frame) {
  const TextExtent& f = *frame;
  return frames->Of(item, frame->data()) && f[0] <= f[2] && f[1] <= f[3];
}

// Whether the frame overlaps a text of the item, as drawn on the display, by more than the margin across and along.
bool FrameOverTexts(const TextExtent& frame, IUnknown* item, double margin, IDisplay* display, IEnvelope* scratch,
                    TextFont* font) {
  FrameTexts texts;
  return texts.Read(display, item, scratch, font) && texts.Over(frame, margin);
}

// The stream forms: 1 the distance and the on switch, 2 the frame reach after them, 3 whether frames that meet
// are grouped after that.
constexpr uint32_t kStreamVersion = 3;
constexpr uint32_t kFrameReachVersion = 2;
constexpr uint32_t kFramesMeetingVersion = 3;

}  // namespace proximityrule

HRESULT ProximityRule::RegisterClass() {
  static platform::StaticClassFactory<ProximityRule> factory;
  static DWORD cookie = 0;
  if (cookie) return S_OK;
  return CoRegisterClassObject(CLSID_QuolmapProximityRule, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                               &cookie);
}

STDMETHODIMP ProximityRule::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_QuolmapProximityRule;
  return S_OK;
}

// A rule read from the first form, which knows no reach of frames, is written in that form again.
STDMETHODIMP ProximityRule::Save(IStream* stream, BOOL) {
  if (!stream) return E_POINTER;
  const bool reachKnown = m_frameReach >= 0;
  const uint32_t version = !reachKnown ? 1 : m_framesMeeting ? proximityrule::kStreamVersion : proximityrule::kFrameReachVersion;
  const int16_t on = m_isOn, meeting = 1;
  HRESULT hr = platform::WriteExact(stream, &version, sizeof version);
  if (SUCCEEDED(hr)) hr = platform::WriteExact(stream, &m_distance, sizeof m_distance);
  if (SUCCEEDED(hr)) hr = platform::WriteExact(stream, &on, sizeof on);
  if (SUCCEEDED(hr) && reachKnown) hr = platform::WriteExact(stream, &m_frameReach, sizeof m_frameReach);
  if (SUCCEEDED(hr) && version >= proximityrule::kFramesMeetingVersion)
    hr = platform::WriteExact(stream, &meeting, sizeof meeting);
  return hr;
}

STDMETHODIMP ProximityRule::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  uint32_t version = 0;
  double distance = 0, frameReach = -1;
  int16_t on = 0, meeting = 0;
  HRESULT hr = platform::ReadExact(stream, &version, sizeof version);
  if (SUCCEEDED(hr) && (version == 0 || version > proximityrule::kStreamVersion)) return E_FAIL;
  if (SUCCEEDED(hr)) hr = platform::ReadExact(stream, &distance, sizeof distance);
  if (SUCCEEDED(hr)) hr = platform::ReadExact(stream, &on, sizeof on);
  if (SUCCEEDED(hr) && version >= proximityrule::kFrameReachVersion)
    hr = platform::ReadExact(stream, &frameReach, sizeof frameReach);
  if (SUCCEEDED(hr) && version >= proximityrule::kFramesMeetingVersion)
    hr = platform::ReadExact(stream, &meeting, sizeof meeting);
  if (FAILED(hr)) return hr;
  const bool reachRead = version < proximityrule::kFrameReachVersion || (std::isfinite(frameReach) && frameReach >= 0);
  if (!std::isfinite(distance) || distance < 0 || !reachRead) return E_FAIL;
  m_distance = distance;
  m_isOn = on ? VARIANT_TRUE : VARIANT_FALSE;
  m_frameReach = frameReach;
  m_framesMeeting = meeting != 0;
  return S_OK;
}

STDMETHODIMP ProximityRule::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  size->QuadPart = sizeof(uint32_t) + (m_frameReach >= 0 ? 2 : 1) * sizeof(double) + (m_framesMeeting ? 2 : 1) * sizeof(int16_t);
  return S_OK;
}

CComPtr<IUnknown> ProximityRule::Make(double distance, double symbolSize, bool framesMeeting) {
  CComObject<ProximityRule>* made = nullptr;
  if (FAILED(CComObject<ProximityRule>::CreateInstance(&made))) return {};
  made->m_distance = distance;
  made->m_frameReach = kFrameReach * symbolSize;
  made->m_framesMeeting = framesMeeting;
  return CComPtr<IUnknown>(static_cast<IStackingRule*>(made));
}

bool ProximityRule::FramesMeet(IUnknown* candidate, IUnknown* other, double across, double along) const {
  const double size = m_frameReach / kFrameReach, meet = kFramesMeetReach * size;
  const bool textsOnly = std::fabs(across) > meet;
  if (!m_framesMeeting || std::fabs(along) > meet || (textsOnly && !m_display)) return false;
  if (!proximityrule::StandsAlone(candidate) || !proximityrule::StandsAlone(other)) return false;
  TextExtent a, b;
  if (!proximityrule::FrameOf(candidate, &m_frames, &a) || !proximityrule::FrameOf(other, &m_frames, &b)) return false;
  const double margin = kFrameMeetShare * size;
  if (!textsOnly && OverlapBeyond(a, b, margin)) return true;
  if (!m_display) return false;
  if (!m_scratch) m_scratch = hostcalls::Make<IEnvelope>(CLSID_Envelope);
  TextFont* font = m_textReach ? m_textReach->Font() : nullptr;
  return m_scratch && (proximityrule::FrameOverTexts(a, other, margin, m_display, m_scratch, font) ||
                       proximityrule::FrameOverTexts(b, candidate, margin, m_display, m_scratch, font));
}

VARIANT_BOOL ProximityRule::Near(IUnknown* candidate, IUnknown* other) const {
  double ax = 0, ay = 0, bx = 0, by = 0;
  if (!proximityrule::PlaceOf(candidate, &ax, &ay) || !proximityrule::PlaceOf(other, &bx, &by))
    return VARIANT_FALSE;
  return std::hypot(ax - bx, ay - by) <= m_distance || FramesMeet(candidate, other, ax - bx, ay - by) ? VARIANT_TRUE
                                                                                                      : VARIANT_FALSE;
}

STDMETHODIMP ProximityRule::Evaluate(IDisplayList*, IStackable* candidate, IStackable* other, VARIANT_BOOL* accept) {
  if (!accept) return E_POINTER;
  // A pile shows one symbol: one of another side under it would be lost to the reader.
  const wchar_t side = proximityrule::AffiliationOf(candidate), otherSide = proximityrule::AffiliationOf(other);
  *accept = side && otherSide && side != otherSide ? VARIANT_FALSE : Near(candidate, other);
  return S_OK;
}

STDMETHODIMP ProximityRule::Evaluate(IDisplayList*, ILeaderable* candidate, ILeaderable* other, VARIANT_BOOL* accept) {
  if (!accept) return E_POINTER;
  *accept = Near(candidate, other);
  return S_OK;
}

STDMETHODIMP ProximityRule::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  *name = SysAllocString(L"Proximity");
  return S_OK;
}

STDMETHODIMP ProximityRule::get_Description(BSTR* description) {
  if (!description) return E_POINTER;
  *description = SysAllocString(L"Groups symbols whose locations lie close together.");
  return S_OK;
}

STDMETHODIMP ProximityRule::get_IsOn(VARIANT_BOOL* isOn) {
  if (!isOn) return E_POINTER;
  *isOn = m_isOn;
  return S_OK;
}

STDMETHODIMP ProximityRule::get_Reach(double* reach) {
  if (!reach) return E_POINTER;
  double placeReach = 0;
  get_PlaceReach(&placeReach);
  *reach = m_frameReach < 0 ? -1 : placeReach + 2 * m_frameReach;
  return S_OK;
}

STDMETHODIMP ProximityRule::get_PlaceReach(double* reach) {
  if (!reach) return E_POINTER;
  const double frames = (m_display ? kTextsReach : kFramesMeetReach) * m_frameReach / kFrameReach;
  const double texts = m_display && m_textReach ? m_textReach->Beyond(frames) : frames;
  *reach = m_framesMeeting ? std::max(m_distance, texts) : m_distance;
  return S_OK;
}

STDMETHODIMP ProximityRule::put_IsOn(VARIANT_BOOL isOn) {
  m_isOn = isOn;
  return S_OK;
}

}  // namespace quolmap
