/*
 * Shows a layer's phase again from kept pixels when the layer's state, the view and a hash of the
 * surface beneath it all match, and otherwise runs the caller's draw and keeps the result. ViewOf
 * gathers the view that is handed to Draw, and Draw handles one layer and phase at a time, reading
 * the surface's memory through Surface. What was drawn is shared between calls in m_kept, and the
 * states already heard in m_told. Because the hash covers what lies under a layer, changed pixels
 * in a lower layer cause those above it to be drawn anew too.
 */
#include "host/carto/LayerPictures.h"

#include <cairo.h>

#include <cstring>

#include "host/geometry/SpatialReference.h"
#include "platform/gdi/GdiSurface.h"

namespace hostcarto {
namespace {

// A hash of the surface's rows, eight bytes at a time in four interleaved lanes (so that no lane waits for
// another's multiplication), the lanes and the bytes beyond the last whole group folded in at the end.
uint64_t HashOf(const uint8_t* data, int stride, int height) {
  constexpr uint64_t kBasis = 1469598103934665603ull, kPrime = 1099511628211ull;
  constexpr size_t kLanes = 4;
  const size_t bytes = static_cast<size_t>(stride) * height;
  // A group is 32 bytes. A stride of 12 and a height of 3 give 36 bytes: one group fills the four
  // lanes, and bytes 32 to 35 go through the tail loop. Row padding counts too, since the stride
  // and not the width sets the length.
  const size_t groups = bytes / (kLanes * sizeof(uint64_t));
  uint64_t lanes[kLanes] = {kBasis, kBasis ^ 1, kBasis ^ 2, kBasis ^ 3};
  for (size_t i = 0; i < groups; ++i) {
    for (size_t lane = 0; lane < kLanes; ++lane) {
      uint64_t word;
      std::memcpy(&word, data + (i * kLanes + lane) * sizeof(uint64_t), sizeof word);
      lanes[lane] = (lanes[lane] ^ word) * kPrime;
      // Multiplication carries a changed bit only upward; the shift brings high bits back down for
      // the next product to spread.
      lanes[lane] ^= lanes[lane] >> 29;
    }
  }
  uint64_t hash = kBasis;
  for (uint64_t lane : lanes) hash = ((hash ^ lane) * kPrime) ^ (((hash ^ lane) * kPrime) >> 29);
  for (size_t at = groups * kLanes * sizeof(uint64_t); at < bytes; ++at) hash = (hash ^ data[at]) * kPrime;
  return hash;
}

// COM gives one IUnknown pointer per object whichever interface is asked, so the result can be
// compared and used as a key. Null gives null.
CComPtr<IUnknown> ObjectIdentity(IUnknown* object) {
  CComPtr<IUnknown> identity;
  if (object) object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  return identity;
}

// The drawing surface of a device context, opened for as long as it lives.
class Surface {
 public:
  // A null context, or one that yields no surface, leaves the data null and the sizes zero, which
  // Usable reports.
  explicit Surface(HDC dc) : m_dc(dc), m_surface(dc ? platform::gdi::BeginDrawingSurface(dc) : nullptr) {
    if (!m_surface) return;
    cairo_surface_flush(m_surface);
    m_data = cairo_image_surface_get_data(m_surface);
    m_stride = cairo_image_surface_get_stride(m_surface);
    m_width = cairo_image_surface_get_width(m_surface);
    m_height = cairo_image_surface_get_height(m_surface);
  }
  ~Surface() {
    if (m_surface) platform::gdi::EndDrawingSurface(m_dc);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  bool Usable() const { return m_data && m_stride > 0 && m_height > 0; }
  uint64_t Hash() {
    // The surface stays open while the layer draws, so drawing still pending in cairo must reach
    // memory before the bytes are read.
    cairo_surface_flush(m_surface);
    return HashOf(m_data, m_stride, m_height);
  }
  void CopyTo(std::vector<uint8_t>* pixels) {
    cairo_surface_flush(m_surface);
    pixels->assign(m_data, m_data + static_cast<size_t>(m_stride) * m_height);
  }
  void CopyFrom(const std::vector<uint8_t>& pixels) {
    // The copy is as long as the kept pixels, so stride and height must equal those they were
    // taken with; Draw compares both first. Cairo must then be told of bytes written without it.
    std::memcpy(m_data, pixels.data(), pixels.size());
    cairo_surface_mark_dirty(m_surface);
  }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int Stride() const { return m_stride; }

 private:
  HDC m_dc;
  cairo_surface_t* m_surface;
  unsigned char* m_data = nullptr;
  int m_stride = 0, m_width = 0, m_height = 0;
};

}  // namespace

// An early return leaves `known` false, and Draw then neither compares nor keeps anything for that
// view.
LayerPictures::View LayerPictures::ViewOf(IDisplay* display) {
  View view;
  CComPtr<IDisplayTransformation> transformation;
  CComPtr<IDisplayFilter> filter;
  if (!display || FAILED(display->get_DisplayTransformation(&transformation)) || !transformation) return view;
  // A filter the caller installed composites every draw: its layers are drawn as they come.
  if (SUCCEEDED(display->get_Filter(&filter)) && filter) return view;
  double affine[6];
  tagRECT frame{};
  double resolution = 0, referenceScale = 0;
  if (transformation->QueryAffine(vexoTransformForward, affine) != S_OK ||
      FAILED(transformation->get_DeviceFrame(&frame)) || FAILED(transformation->get_Resolution(&resolution)) ||
      FAILED(transformation->get_ReferenceScale(&referenceScale)))
    return view;
  view.numbers.assign(affine, affine + 6);
  view.numbers.insert(view.numbers.end(), {static_cast<double>(frame.left), static_cast<double>(frame.top),
                                           static_cast<double>(frame.right), static_cast<double>(frame.bottom),
                                           resolution, referenceScale});
  CComPtr<ISpatialReference> reference;
  transformation->get_SpatialReference(&reference);
  // Holding the object keeps its address from passing to another one, which would then compare as
  // the same reference.
  view.reference = ObjectIdentity(reference);
  view.known = true;
  return view;
}

// A layer kept at state 7 is copied for as long as it answers 7 and the rest matches. Once it
// answers 8, the entry is erased, the draw runs, and the new pixels are stored with the state told
// for them.
HRESULT LayerPictures::Draw(ILayer* layer, vexoDrawPhase phase, const View& view, HDC dc,
                            const std::function<HRESULT()>& draw, const std::function<bool()>& cancelled) {
  CComPtr<IUnknown> identity = ObjectIdentity(layer);
  const auto key = std::make_pair(identity.p, static_cast<LONG>(phase));
  CComPtr<ILayerDrawingState> stateful;
  if (!view.known || !dc || FAILED(layer->QueryInterface(IID_ILayerDrawingState, reinterpret_cast<void**>(&stateful)))) {
    // With nothing to compare, the layer is simply drawn. The told states go as well, because this
    // draw may change those of other layers.
    m_kept.erase(key);
    m_told.clear();
    return draw();
  }
  Surface surface(dc);
  // The limit itself still passes: a stride of 16384 and a height of 4096 make exactly 64 MiB and
  // are kept, while one more row is not.
  if (!surface.Usable() || static_cast<size_t>(surface.Stride()) * surface.Height() > kMostKeptBytes) {
    m_kept.erase(key);
    m_told.clear();
    return draw();
  }
  // Must be taken before the draw: it is matched against the kept entry and later shows whether
  // the draw changed any pixels.
  const uint64_t under = surface.Hash();
  ULONGLONG state = 0;
  auto found = m_kept.find(key);
  if (found != m_kept.end()) {
    // The state is asked only of a layer kept: before its first draw a layer may not know it yet.
    const Kept& kept = found->second;
    if (StateOf(identity, stateful, &state) == S_OK && kept.state == state && kept.view == view &&
        kept.under == under && kept.width == surface.Width() && kept.height == surface.Height() &&
        kept.stride == surface.Stride()) {
      // When the draw had left the surface unchanged, the matching hash means the pixels are
      // already right and there is nothing to copy.
      if (!kept.drewNothing) surface.CopyFrom(kept.pixels);
      ++m_shown;
      return S_OK;
    }
    // The emplace below would not replace an entry under the same key, so the outdated one has to
    // go first.
    m_kept.erase(found);
  }
  // A draw may change any layer's state, unless the layer tells that this phase's does not.
  if (!PhaseKeepsState(layer, phase)) m_told.clear();
  const HRESULT hr = draw();
  // What a failed or cancelled draw left is not kept, and nor is a draw after which the layer cannot say.
  if (FAILED(hr) || cancelled() || StateOf(identity, stateful, &state) != S_OK) return hr;
  Kept kept{identity, state, view, under, surface.Width(), surface.Height(), surface.Stride(), false, {}};
  kept.drewNothing = surface.Hash() == under;
  if (!kept.drewNothing) surface.CopyTo(&kept.pixels);
  m_kept.emplace(key, std::move(kept));
  return hr;
}

// A missing interface, a failure or any answer but S_OK with VARIANT_TRUE counts as no, which only
// costs asking the states again.
bool LayerPictures::PhaseKeepsState(ILayer* layer, vexoDrawPhase phase) {
  CComPtr<ILayerDrawingPhases> phases;
  VARIANT_BOOL keeps = VARIANT_FALSE;
  return SUCCEEDED(layer->QueryInterface(IID_ILayerDrawingPhases, reinterpret_cast<void**>(&phases))) && phases &&
         phases->get_PhaseKeepsState(phase, &keeps) == S_OK && keeps == VARIANT_TRUE;
}

HRESULT LayerPictures::StateOf(IUnknown* identity, ILayerDrawingState* stateful, ULONGLONG* state) {
  if (auto told = m_told.find(identity); told != m_told.end()) {
    *state = told->second;
    return S_OK;
  }
  const HRESULT hr = stateful->get_DrawingState(state);
  // Only an S_OK answer is remembered. S_FALSE goes back to Draw, which then keeps no picture.
  if (hr == S_OK) m_told[identity] = *state;
  return hr;
}

void LayerPictures::Forget(IUnknown* layer) {
  if (!layer) {
    m_kept.clear();
    return;
  }
  CComPtr<IUnknown> identity = ObjectIdentity(layer);
  // A layer can have one entry per phase, so the whole map is walked; erase returns the next
  // iterator because the erased one is no longer valid.
  for (auto it = m_kept.begin(); it != m_kept.end();) it = it->first.first == identity.p ? m_kept.erase(it) : std::next(it);
}

}  // namespace hostcarto
