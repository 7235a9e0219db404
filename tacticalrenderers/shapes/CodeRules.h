// Rules a family keys by groups of six-letter function codes (codes back to back, as InCodeGroup reads them):
// the vertex count the shape of a code must have, and the template the sample of a code is made from. The
// first rule whose group holds the code applies.
#pragma once

#include <span>
#include <string_view>

#include "host/geometry/CurveInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SmartPtr.h"
#include "typelib/QuolTypes.h"

struct IGraphicDef;

namespace shapes {

// At least `minimum` and at most `maximum` (0: no limit) vertices, else the status.
struct VertexRule {
  std::string_view codes;
  LONG minimum, maximum;
  quolRendererStatusEnum status;
};

// Whether the shape's vertex count (0 without a point collection) fits the code's rule; a code of no rule
// fits. A refusal leaves the rule's status in `status`.
bool FitsVertexRules(std::span<const VertexRule> rules, std::string_view code, IGeometry* shape,
                     quolRendererStatusEnum* status);

using SampleTemplate = IPolylinePtr (*)(IEnvelope*, IPoint*, VARIANT_BOOL);
struct SampleRule {
  std::wstring_view codes;
  SampleTemplate make;
};

// The sample polyline of the definition's code about the location (not Z-aware), from the template of its
// rule or `otherwise`.
CComPtr<IGeometry> SampleByRules(std::span<const SampleRule> rules, IGraphicDef* definition,
                                 IEnvelope* referenceBounds, IPoint* location, SampleTemplate otherwise);

// The sample polygon of the area families: a rectangle about the location reaching 0.2 of the bounds' width
// and height either side, from its upper-left corner clockwise.
CComPtr<IGeometry> SampleRectangle(IEnvelope* referenceBounds, IPoint* location);

}  // namespace shapes
