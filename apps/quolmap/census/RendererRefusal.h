// Why tactical-graphic renderers refused a feature or an element, in words: what is wrong with its symbol
// identifier, else the refusal of the family renderer whose catalogue holds the identifier (the kind of shape
// its graphic is drawn from, its refusal of the feature's class, or the family's refusal status), else that no
// renderer draws the identifier.
#pragma once

#include <string>
#include <vector>

#include "apps/quolmap/layers/ClassStandard.h"
#include "platform/atl/ComPtr.h"
#include "typelib/QuolTypes.h"

struct IUnknown;
struct IFeatureClass;
struct IGeometry;
struct IPropertySet;

namespace quolmap {

// What is wrong with a tactical-graphic identifier (15 letters, digits, "-" or "*", coding scheme G or W);
// "" for none.
std::string TacticalIdentifierProblem(const std::wstring& identifier);

// Of a graphic drawn from a tactical-graphic identifier of coding scheme G: an affiliation or status letter
// the standard does not have, or a letter in places 11 to 15 that no identifier has there, and how it is
// drawn then; "" for none.
std::string TacticalLetterProblem(const std::wstring& identifier);

// A renderer's refusal status in words ("its shape has the wrong number of points for the graphic").
std::string RefusalStatusText(quolRendererStatusEnum status);

// Why the renderers (asked in their order, all of them refusing) refused the identifier on the shape (a line
// of another number of points than the graphic takes is told so, with the count it takes and the graphic's
// construction notes). The all-graphics renderers among them are asked for the family renderer that draws the
// identifier (the one of its category where families share its code), whose status tells its refusal of the
// last feature or element it was asked about.
// With a feature class, the family renderer is first asked whether it takes the class, read through the field
// names: a layer without renderers of its own has none because they refused its class.
// With the standard the graphic's class is drawn under, an identifier that none of the renderers knows and the
// all-graphics renderer of the other standard does is told as not a graphic of that standard, drawn under the
// other, with the --standard that asks for it.
std::string RefusalReason(const std::vector<CComPtr<IUnknown>>& renderers, const std::wstring& identifier,
                          IGeometry* shape, IFeatureClass* featureClass = nullptr, IPropertySet* fieldNames = nullptr,
                          const DrawnStandard* standard = nullptr);

// The core library's list of tactical-graphic renderers, in its order (the renderers a layer is given when it
// is bound, and that the military symbols ask).
std::vector<CComPtr<IUnknown>> TacticalRendererList();

}  // namespace quolmap
