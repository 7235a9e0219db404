// What each layer of a map drew and left out, and why, as learnt from the layers' own drawing: watchers put
// on the layers (see CensusRenderer, LayerWatch, RendererWatch) write down each feature as the layer hands it
// to its renderers, which renderer took it or why they all refused it, and the layer's display list tells
// afterwards which features left a graphic and which of those draw nothing. A force element is drawn as asked
// unless it was drawn with another identifier (none, or one that is not valid), or its build left a warning
// (a default icon); a tactical graphic that every renderer refused is drawn as the default renderer's magenta
// stand-in (or left out, when its identifier is too short even for that); a feature without a shape, or whose
// renderer failed or drew nothing, is left out. The map and globe commands share the census and its verdict.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/atl/ComPtr.h"

struct IDisplay;
struct ILayer;

namespace quolmap {

class CensusLedger;
class SymbolRenderer;

// One reason for which features were not drawn as asked, with the first few of them.
struct CensusReason {
  std::string why;
  bool drawn = false;                  // drawn, but not as asked (a default icon, the stand-in)
  long count = 0;
  std::vector<std::string> examples;   // "object id 7 (\"value\")"
};

struct LayerCensus {
  std::string layer;
  long features = 0;
  long drawnAsAsked = 0;
  std::vector<CensusReason> reasons;   // in the order met

  long Drawn() const;
  // One line per reason for standard error.
  std::vector<std::string> Lines() const;
  // Counts a feature not drawn as asked.
  void Note(const std::string& why, bool drawn, const std::string& example);
};

class FeatureCensus {
 public:
  static constexpr size_t kExamples = 3;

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
  // Counts the layers now and keeps that count for them: their drawing is done, and a later draw that leaves
  // them drawing nothing (as a layer shown only in 3D on the globe's drape) does not change it.
  void Settle(const std::vector<ILayer*>& layers, IDisplay* display);
  // Gives every watched layer back its own renderers and callback.
  void Unwatch();

 private:
  struct Watched;
  LayerCensus CountLayer(const Watched& watched, IDisplay* display);
  LayerCensus CountForceElements(const Watched& watched, IDisplay* display);
  LayerCensus CountTacticalGraphics(const Watched& watched, IDisplay* display);
  LayerCensus CountPlainLayer(const Watched& watched);
  // The warning of building the force element's symbol through the renderer ("" for none).
  const std::string& BuildWarning(const std::wstring& identifier);

  SymbolRenderer& m_renderer;
  std::vector<Watched> m_watched;
  std::map<std::wstring, std::string> m_buildWarnings;
};

// How a command ends after its census: whether it writes its output, and the status it then ends with.
struct CensusVerdict {
  bool write = false;
  int status = 0;
};

// What the census tells and how it ends a command, for the commands' help.
const char* CensusHelp();

// Tells the census on standard error, a line per layer and reason, as warnings (as errors with `strict`): the
// output is written with status 0 when every feature is drawn as asked, 3 when some are not; it is not
// written (status 1) when nothing is drawn, or with `strict` when any feature is not drawn as asked. `lost`
// are lines of what was left out of the drawing of features otherwise drawn ("LAYER: what"), told alike.
CensusVerdict TellCensus(const std::vector<LayerCensus>& censuses, bool strict, const std::string& output,
                         const std::vector<std::string>& lost = {});

}  // namespace quolmap
