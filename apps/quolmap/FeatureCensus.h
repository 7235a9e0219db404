// What each layer of a map draws and leaves out, and why: the features the layer's where clause selects read
// once more and judged as the layer judges them. A feature without a shape or a symbol identifier is left
// out; one whose identifier is not a valid force-element or tactical-graphic identifier is left out or drawn
// with a default icon; a tactical graphic that no family renderer draws (nor the APP-6A all-graphics renderer,
// for the graphics of APP-6A alone) falls to the default renderer's magenta stand-in.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/atl/ComPtr.h"

struct ILayer;
struct ITacticalGraphic2525BRenderer;
struct ITacticalGraphicAPP6ARenderer;

namespace quolmap {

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
};

class FeatureCensus {
 public:
  static constexpr size_t kExamples = 3;

  // Force-element identifiers are judged by building their symbols through the renderer.
  explicit FeatureCensus(SymbolRenderer& renderer);
  ~FeatureCensus();
  FeatureCensus(const FeatureCensus&) = delete;
  FeatureCensus& operator=(const FeatureCensus&) = delete;

  // The census of a force-element, tactical-graphic or plain feature layer; `field` names the identifier field
  // when the layer does not ("" for Symbol_ID).
  LayerCensus Count(ILayer* layer, const std::string& field);

 private:
  // Why a feature is not drawn as asked ("" when it is), what of its value is wrong, and whether it is drawn
  // all the same.
  struct Verdict {
    std::string why;
    std::string detail;
    bool drawn = false;
  };
  const Verdict& JudgeForceElement(const std::wstring& identifier);
  const Verdict& JudgeTacticalGraphic(const std::wstring& identifier);

  SymbolRenderer& m_renderer;
  CComPtr<ITacticalGraphic2525BRenderer> m_tactical;
  CComPtr<ITacticalGraphicAPP6ARenderer> m_app6a;  // none when the library does not hold it
  std::map<std::wstring, Verdict> m_forceVerdicts;
  std::map<std::wstring, Verdict> m_tacticalVerdicts;
};

}  // namespace quolmap
