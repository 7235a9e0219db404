// Why tactical-graphic renderers refused a feature or an element, in words: what is wrong with its symbol
// identifier, else the refusal of the family renderer whose catalogue holds the identifier (the kind of shape
// its graphic is drawn from, or the family's refusal status), else that no renderer draws the identifier.
#pragma once

#include <string>
#include <vector>

#include "platform/atl/ComPtr.h"
#include "typelib/QuolTypes.h"

struct IUnknown;

namespace quolmap {

// What is wrong with a tactical-graphic identifier (15 letters, digits, "-" or "*", coding scheme G or W);
// "" for none.
std::string TacticalIdentifierProblem(const std::wstring& identifier);

// A renderer's refusal status in words ("its shape has the wrong number of points for the graphic").
std::string RefusalStatusText(quolRendererStatusEnum status);

// Why the renderers (asked in their order, all of them refusing) refused the identifier on a shape of the
// host geometry type `shapeType`. The all-graphics renderers among them are asked for the family renderer
// that draws the identifier, whose status tells its refusal of the last feature or element it was asked
// about.
std::string RefusalReason(const std::vector<CComPtr<IUnknown>>& renderers, const std::wstring& identifier,
                          long shapeType);

}  // namespace quolmap
