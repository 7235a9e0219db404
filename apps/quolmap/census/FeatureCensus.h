// What each layer of a map drew and left out, and why, as learnt from the layers' own drawing: watchers put
// on the layers (TacticalLayerWatch, ForceElementLayerWatch, PlainLayerWatch) write down each feature as the
// layer hands it to its renderers in a ledger (CensusLedger), which renderer took it or why they all refused
// it, and the layer's display list tells afterwards which features left a graphic and which of those draw
// nothing. A force element is drawn as asked unless it was drawn with another identifier (none, or one that is
// not valid), or its build left a warning (a default icon); a tactical graphic that every renderer refused is
// drawn as the default renderer's magenta stand-in (or left out, when its identifier is too short even for
// that); a feature without a shape, or whose renderer failed or drew nothing, is left out. The map and globe
// commands share the census and its verdict (CensusVerdict).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/quolmap/data/LayerCensus.h"
#include "platform/atl/ComPtr.h"

struct IDisplay;
struct ILayer;

namespace quolmap {

class CensusLedger;
class SymbolRenderer;

class FeatureCensus {
 public:
  // Force-element identifiers drawn by a plain feature layer's renderer are judged by building their symbols
  // through the renderer.
  explicit FeatureCensus(SymbolRenderer& renderer);
  // Gives the layers back their own renderers and callbacks.
  ~FeatureCensus();
  FeatureCensus(const FeatureCensus&) = delete;
  FeatureCensus& operator=(const FeatureCensus&) = delete;

  // Puts the watchers on the force-element, tactical-graphic and plain feature layers; `field` names the
  // identifier field when a layer does not ("" for Symbol_ID).
  void Watch(const std::vector<CComPtr<ILayer>>& layers, const std::string& field);
  // Calls `offered` with each feature the watched layers hand their renderers, from here on; and the number
  // of features the watched layers draw from (of their where clauses).
  void OnEachFeature(const std::function<void()>& offered);
  size_t FeatureTotal() const;
  // The features the watched layers handed their renderers since they were watched or restarted; Restart
  // forgets them, so that the census tells of the drawings from then on alone.
  size_t Offered() const;
  void Restart();
  // What each watched layer's drawing made of its features; a tactical graphic that draws nothing is judged by
  // where its shape falls in the display the map was drawn through.
  std::vector<LayerCensus> Count(IDisplay* display);
  // Counts the layers handed to the 3D bridge now and keeps that count for them: their drawing is done, and a
  // later draw that leaves them drawing nothing (as a layer shown only in 3D on the globe's drape) does not
  // change it; a unit's labels are judged as its graphic stood when handed over.
  void Settle(const std::vector<ILayer*>& layers, IDisplay* display);
  // Gives every watched layer back its own renderers and callback.
  void Unwatch();

 private:
  struct Watched;
  // `drawnIn3D`: the layer's graphics were handed to the 3D bridge as they stood (see Settle).
  LayerCensus CountLayer(const Watched& watched, IDisplay* display, bool drawnIn3D = false);
  LayerCensus CountForceElements(const Watched& watched, IDisplay* display, bool drawnIn3D);
  LayerCensus CountTacticalGraphics(const Watched& watched, IDisplay* display);
  LayerCensus CountPlainLayer(const Watched& watched);
  // The warning of building the force element's symbol through the renderer ("" for none).
  const std::string& BuildWarning(const std::wstring& identifier);

  SymbolRenderer& m_renderer;
  std::vector<Watched> m_watched;
  std::map<std::wstring, std::string> m_buildWarnings;
};

}  // namespace quolmap
