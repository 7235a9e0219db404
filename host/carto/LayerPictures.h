// LayerPictures: what a map keeps of the layers that tell their drawing state (ILayerDrawingState), by layer
// and draw phase: the pixels the layer's draw left on the surface, with what they depend on (the layer's
// state after that draw, the view, and the pixels under the layer, by a hash of them). A draw of a layer
// whose state, view and pixels under it are as kept copies the kept pixels instead.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "host/carto/LayerInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "platform/gdi/Gdi.h"

namespace hostcarto {

class LayerPictures {
 public:
  // Pixels of larger drawings than this are not kept (their layers are drawn each time).
  static constexpr size_t kMostKeptBytes = size_t{64} << 20;

  // What a drawing shows of the map: the display's mapping to its device, frame, resolution and reference
  // scale, and the spatial reference object; `known` is false for a display that cannot be kept for.
  struct View {
    std::vector<double> numbers;
    CComPtr<IUnknown> reference;
    bool known = false;
    bool operator==(const View& other) const {
      return known && other.known && numbers == other.numbers && reference == other.reference;
    }
  };
  static View ViewOf(IDisplay* display);

  // Draws the layer's phase by `draw` onto the surface of the device context, or copies what was kept of
  // it; keeps what a draw left unless it failed or was cancelled (`cancelled` asked after the draw).
  HRESULT Draw(ILayer* layer, vexoDrawPhase phase, const View& view, HDC dc, const std::function<HRESULT()>& draw,
               const std::function<bool()>& cancelled);
  // Starts the phases of one map draw: a layer's state asked while no layer has drawn since it was last
  // told (but in phases that keep the states, ILayerDrawingPhases) is not asked again (a redraw shown from
  // what was kept asks each layer once, not once a phase).
  void StartRound() { m_told.clear(); }
  // Drops what was kept of the layer (null: of every layer).
  void Forget(IUnknown* layer);
  // How many copies of kept pixels were shown since the map was made.
  LONG Shown() const { return m_shown; }

 private:
  struct Kept {
    CComPtr<IUnknown> layer;  // holds the key's identity
    ULONGLONG state = 0;
    View view;
    uint64_t under = 0;
    int width = 0, height = 0, stride = 0;
    bool drewNothing = false;
    std::vector<uint8_t> pixels;
  };
  // Whether the layer tells that drawing the phase leaves every layer's state as it was.
  static bool PhaseKeepsState(ILayer* layer, vexoDrawPhase phase);
  // The state of the layer (its identity), as told since a layer last drew in this round (other than in a
  // phase that keeps the states).
  HRESULT StateOf(IUnknown* identity, ILayerDrawingState* stateful, ULONGLONG* state);

  std::map<std::pair<IUnknown*, LONG>, Kept> m_kept;
  std::map<IUnknown*, ULONGLONG> m_told;
  LONG m_shown = 0;
};

}  // namespace hostcarto
