/*
 * Puts into words why renderers refused a tactical graphic, and what is amiss with its identifier.
 * RefusalReason goes from the most specific cause to the least, and the first answer found is
 * returned: the identifier itself, then the renderer whose catalogue knows it, then the status of
 * the other renderers, then the catalogue of another standard. A renderer's status tells of the
 * last thing it was asked, so the refusal must be its latest question when the status is read. The
 * helpers return an empty string for "nothing to tell", and callers take that as the sign to try
 * the next cause.
 */
#include "apps/quolmap/census/RendererRefusal.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>
#include <cwctype>

#include "apps/quolmap/data/HostCalls.h"
#include "apps/quolmap/output/SymbolIdentifiers.h"
#include "apps/quolmap/output/SymbolRenderer.h"
#include "host/base/HostBase.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryEnums.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/RendererInterfaces.h"
#include "typelib/ServiceInterfaces.h"

namespace quolmap {
namespace rendererrefusal {

constexpr size_t kIdentifierLength = 15;
// These sets hold capitals only; the letters of an identifier are put in upper case before they
// are looked up.
constexpr std::wstring_view kTacticalSchemes = L"GW";
constexpr std::wstring_view kForceSchemes = L"SIOE";
// The affiliations and statuses of a graphic of coding scheme G; "-" and "*" stand for any.
constexpr std::wstring_view kGraphicAffiliations = L"PUAFNSHGWMDLJK-*";
constexpr std::wstring_view kGraphicStatuses = L"AP-*";

// RefusalReason compares these words, not the type numbers, so two types that both fall to "shape"
// count as the same kind.
const char* KindOf(long shapeType) {
  switch (shapeType) {
    case vexoGeometryPoint: return "point";
    case vexoGeometryMultipoint: return "multipoint";
    case vexoGeometryPolyline: return "line";
    case vexoGeometryPolygon: return "area";
    default: return "shape";
  }
}

// A renderer without the interface, with a failing call or with an empty name becomes "a
// renderer", so that no reason shows empty quotes.
std::string NameOf(IUnknown* renderer) {
  CComQIPtr<ICacheRenderer> named(renderer);
  CComBSTR name;
  if (!named || FAILED(named->get_Name(&name)) || name.Length() == 0) return "a renderer";
  return "the renderer \"" + platform::NarrowUtf8(std::wstring(name.View())) + "\"";
}

// OK stands for a renderer that has no IRendererInfo as well; RefusalStatusText words it as "no
// reason given".
quolRendererStatusEnum StatusOf(IUnknown* renderer) {
  quolRendererStatusEnum status = quolRendererStatusOK;
  if (CComQIPtr<IRendererInfo> info{renderer}) info->get_CanRenderStatus(&status);
  return status;
}

// The family renderer of an all-graphics renderer that draws the identifier, and the kind of shape it takes. A
// graphic's catalogue entry is of its category (character 3): families of other categories share its code (the
// follow-and-support task and the series of targets are both "AS").
template <class AllGraphics>
bool FamilyOf(IUnknown* renderer, const std::wstring& identifier, ITacticalGraphicRenderer** family,
              SHORT* shapeType, IGraphicDef** definition) {
  // A renderer that is not an all-graphics one of this type fails the query and gives false, so
  // callers may try both types on any renderer.
  CComQIPtr<AllGraphics> all(renderer);
  VARIANT_BOOL known = VARIANT_FALSE;
  if (!all || FAILED(all->CanRenderSymbolID(CComBSTR(identifier.c_str()), shapeType, family, definition, &known)) ||
      known != VARIANT_TRUE || !*family)
    return false;
  CComQIPtr<IGraphicDef2> entry(*definition);
  CComBSTR category;
  // The entry is turned down only when both categories are known and differ, whatever their case.
  // For "GFTPAS---------" an entry of category T stands and one of category F does not. An
  // identifier too short, of a scheme other than G, or an entry without a one-letter category
  // cannot be compared, and the entry stands.
  if (identifier.size() < 3 || std::towupper(identifier[0]) != L'G' || !entry ||
      FAILED(entry->get_Category(&category)) || category.Length() != 1 ||
      std::towupper(category[0]) == std::towupper(identifier[2]))
    return true;
  (*family)->Release();
  *family = nullptr;
  // Both references are given up and cleared before false is returned, because RefusalReason hands
  // the same two pointers to its next FamilyOf call.
  if (*definition) (*definition)->Release();
  *definition = nullptr;
  return false;
}

const char* ArticleOf(const char* kind) { return kind[0] == 'a' ? "an " : "a "; }

// The point counts a graphic takes, in words: "3", "3 or more", "at most 5", "2 to 5".
std::string TakenCount(LONG least, LONG most) {
  // A bound of zero or less means none on that side. WrongPointCount calls this only with at least
  // one bound above zero, so "0 or more" does not come up.
  if (most <= 0) return std::to_string(least) + " or more";
  if (least <= 0) return "at most " + std::to_string(most);
  return least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most);
}

// The ordinal of a refusal status about one point (3 for the third), 0 for another status.
LONG PointOfStatus(quolRendererStatusEnum status) {
  switch (status) {
    case quolRendererStatusPoint1: return 1;
    case quolRendererStatusPoint2: return 2;
    case quolRendererStatusPoint3: return 3;
    case quolRendererStatusPoint4: return 4;
    case quolRendererStatusPoint5: return 5;
    default: return 0;
  }
}

// "its shape has N points where the graphic takes M (NOTES)" for a line of another number of points than the
// graphic's catalogue entry takes, or, where the entry gives no counts, of fewer points than the point the
// renderer found unfit; "" otherwise.
std::string WrongPointCount(IGeometry* shape, IGraphicDef* definition, quolRendererStatusEnum status) {
  // Only polylines are counted; any other type, or a count or limit that cannot be read, gives ""
  // and leaves the telling to the status text.
  vexoGeometryType type = vexoGeometryNull;
  CComQIPtr<IPointCollection> points(shape);
  CComQIPtr<IGeometryLimits> limits(definition);
  LONG count = 0, least = 0, most = 0;
  if (!shape || FAILED(shape->get_GeometryType(&type)) || type != vexoGeometryPolyline || !points || !limits ||
      FAILED(points->get_PointCount(&count)) || FAILED(limits->get_MinPointCount(&least)) ||
      FAILED(limits->get_MaxPointCount(&most)))
    return std::string();
  std::string takes;
  // With limits of 2 and 0, a line of 1 point gives "its shape has 1 point where the graphic takes
  // 2 or more". With no limits and a status about the third point, a line of 2 gives "at least 3",
  // while a line of 3 has that point and gives "".
  if (least > 0 && count < least)
    takes = TakenCount(least, most);
  else if (most > 0 && count > most)
    takes = TakenCount(least, most);
  else if (least <= 0 && most <= 0 && count < PointOfStatus(status))
    takes = "at least " + std::to_string(PointOfStatus(status));
  if (takes.empty()) return takes;
  std::string why = "its shape has " + std::to_string(count) + (count == 1 ? " point" : " points") +
                    " where the graphic takes " + takes;
  CComBSTR notes;
  if (SUCCEEDED(definition->get_ConstructionNotes(&notes)) && notes.Length() > 0)
    why += " (" + platform::NarrowUtf8(std::wstring(notes.View())) + ")";
  return why;
}

// Whether the renderer takes the identifier drawn from an area of one ring through the vertices.
bool TakesArea(IUnknown* renderer, const std::wstring& identifier, const std::vector<std::pair<double, double>>& ring) {
  // The trial builds a throwaway element from the vertices and asks the renderer about it; an
  // object that cannot be made counts as not taken.
  CComQIPtr<ITacticalGraphicRenderer> graphics(renderer);
  CComPtr<IPointCollection> points = hostcalls::Make<IPointCollection>(CLSID_Ring);
  CComPtr<IGeometryCollection> area = hostcalls::Make<IGeometryCollection>(CLSID_Polygon);
  CComPtr<ITacticalElement> element = hostcalls::Make<ITacticalElement>(CLSID_TacticalElement);
  if (!graphics || !points || !area || !element) return false;
  // The loop runs one step past the last vertex, and the remainder brings it back to the first,
  // which closes the ring: three vertices add points 0, 1, 2, 0.
  for (size_t i = 0; i <= ring.size(); ++i) {
    CComPtr<IPoint> point = hostcalls::Make<IPoint>(CLSID_Point);
    if (!point) return false;
    point->PutCoords(ring[i % ring.size()].first, ring[i % ring.size()].second);
    points->AddPoint(point);
  }
  area->AddGeometry(CComQIPtr<IGeometry>(points));
  element->put_MessageString(CComBSTR(identifier.c_str()));
  element->putref_Shape(CComQIPtr<IGeometry>(area));
  VARIANT_BOOL takes = VARIANT_FALSE;
  const bool taken = SUCCEEDED(graphics->CanRenderTacticalElement(element, &takes)) && takes == VARIANT_TRUE;
  // A trial refused may leave error information on the thread, which would otherwise be read later
  // as the reason of some other call.
  SetErrorInfo(0, nullptr);
  return taken;
}

// Why an area is refused for its make-up, learnt by offering the renderer simpler areas of the same identifier:
// a hole or several parts where one ring of its first ring's vertices is taken, or another number of vertices
// than a ring of 3 to 6 about it that is taken; "" when none of those is taken.
std::string AreaMakeUpProblem(IUnknown* renderer, const std::wstring& identifier, IGeometry* shape) {
  CComQIPtr<IGeometryCollection> rings(shape);
  LONG count = 0;
  CComPtr<IGeometry> first;
  // Only the first ring is read; an area without one has no make-up to judge.
  if (!rings || FAILED(rings->get_GeometryCount(&count)) || count < 1 || FAILED(rings->get_Geometry(0, &first)))
    return std::string();
  CComQIPtr<IPointCollection> points(first);
  LONG pointCount = 0;
  if (!points || FAILED(points->get_PointCount(&pointCount)) || pointCount < 2) return std::string();
  std::vector<std::pair<double, double>> vertices;
  for (LONG i = 0; i + 1 < pointCount; ++i) {  // the closing vertex repeats the first
    CComPtr<IPoint> point;
    double x = 0, y = 0;
    if (FAILED(points->get_Point(i, &point)) || !point) return std::string();
    point->QueryCoords(&x, &y);
    vertices.emplace_back(x, y);
  }
  // The rings are tried before the vertex count: if the first ring alone is taken, the further
  // rings are the cause. Fewer than 3 vertices make no area to offer.
  if (count > 1 && vertices.size() >= 3 && TakesArea(renderer, identifier, vertices)) {
    LONG exterior = 0;
    // Rings that are not exterior are holes. Three rings with two exterior ones tell of "2 parts";
    // three with one exterior tell of "2 holes". Parts go first when an area has both.
    if (CComQIPtr<IPolygon> polygon{shape}) polygon->get_ExteriorRingCount(&exterior);
    if (exterior > 1) return "its area has " + std::to_string(exterior) + " parts, where the graphic is drawn from one";
    return std::string("its area has ") + (count == 2 ? "a hole" : std::to_string(count - 1) + " holes") +
           ", where the graphic is drawn from one ring";
  }
  double x0 = 0, y0 = 0, reach = 0;
  // The trial rings are set about the mean of the vertices, as wide as the farthest of them, so
  // they lie where the feature does and at its size. Corners (0,0), (2,0), (2,2), (0,2) give the
  // centre (1,1) and a reach of about 1.41.
  for (const auto& [x, y] : vertices) x0 += x / vertices.size(), y0 += y / vertices.size();
  for (const auto& [x, y] : vertices) reach = std::max(reach, std::hypot(x - x0, y - y0));
  // Vertices that all coincide give no size to build a ring with.
  if (!(reach > 0)) return std::string();
  for (size_t taken = 3; taken <= 6; ++taken) {
    // Its own count would only yield "has 4 vertices where the graphic takes 4".
    if (taken == vertices.size()) continue;
    std::vector<std::pair<double, double>> ring;
    for (size_t i = 0; i < taken; ++i) {
      // The negative angle runs the vertices clockwise where y grows upward; for 4 vertices they
      // stand at 0, -90, -180 and -270 degrees.
      const double angle = -2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(taken);
      ring.emplace_back(x0 + reach * std::cos(angle), y0 + reach * std::sin(angle));
    }
    // The smallest count taken is the one told, even if the renderer would take larger ones too.
    if (TakesArea(renderer, identifier, ring))
      return "its area has " + std::to_string(vertices.size()) + " vertices where the graphic takes " +
             std::to_string(taken) + (count > 1 ? " in one ring" : "");
  }
  return std::string();
}

}  // namespace rendererrefusal

using namespace rendererrefusal;

// An empty result is what lets RefusalReason go on to ask the renderers, so any text returned here
// ends its search.
std::string TacticalIdentifierProblem(const std::wstring& identifier) {
  if (identifier.empty()) return "no symbol identifier";
  // The bound of 128 keeps accented and other non-ASCII letters out, which iswalnum may accept
  // depending on the locale.
  const bool wellFormed =
      identifier.size() == kIdentifierLength &&
      std::all_of(identifier.begin(), identifier.end(),
                  [](wchar_t c) { return (c < 128 && std::iswalnum(c)) || c == L'-' || c == L'*'; });
  const wchar_t scheme = static_cast<wchar_t>(std::towupper(identifier[0]));
  if (wellFormed && kTacticalSchemes.find(scheme) != std::wstring_view::npos) return std::string();
  std::string why = "not a valid tactical-graphic identifier (15 letters, digits, \"-\" or \"*\", coding scheme G or W)";
  // A well-formed identifier such as "SFGPUCI--------" gets the advice on force elements; the
  // length is looked at only for the others. If neither applies, the general sentence stands
  // alone.
  if (wellFormed && kForceSchemes.find(scheme) != std::wstring_view::npos)
    why += ": a force element's; give force elements a point class of their own";
  else if (std::string length = SymbolIdentifiers::LengthProblem(identifier); !length.empty())
    why += ": " + length;
  return why;
}

std::string TacticalLetterProblem(const std::wstring& identifier) {
  // The status is the fourth character, so a shorter identifier is not judged.
  if (identifier.size() < 4 || std::towupper(identifier[0]) != L'G') return std::string();
  const wchar_t affiliation = static_cast<wchar_t>(std::towupper(identifier[1]));
  const wchar_t status = static_cast<wchar_t>(std::towupper(identifier[3]));
  // One problem is told at a time: affiliation, then status, then the later places. The letter is
  // looked up in upper case but quoted as the identifier has it.
  if (kGraphicAffiliations.find(affiliation) == std::wstring_view::npos)
    return "its affiliation \"" + platform::NarrowUtf8(std::wstring(1, identifier[1])) +
           "\" is none of the standard's (P, U, A, F, N, S, H, G, W, M, D, L, J, K): drawn in black";
  if (kGraphicStatuses.find(status) == std::wstring_view::npos)
    return "its status \"" + platform::NarrowUtf8(std::wstring(1, identifier[3])) +
           "\" is none of the standard's (A anticipated, P present): drawn as present";
  if (const std::string letter = SymbolIdentifiers::PlaceLetterProblem(identifier); !letter.empty())
    return letter + ": drawn without it";
  return std::string();
}

std::string RefusalStatusText(quolRendererStatusEnum status) {
  switch (status) {
    case quolRendererStatusOK: return "no reason given";
    case quolRendererStatusWrongGeometry: return "its shape is not of the kind the graphic takes";
    case quolRendererStatusSymbolIDField: return "its symbol identifier cannot be read";
    case quolRendererStatusPoint1: return "the first point of its shape does not fit the graphic";
    case quolRendererStatusPoint2: return "the second point of its shape does not fit the graphic";
    case quolRendererStatusPoint3: return "the third point of its shape does not fit the graphic";
    case quolRendererStatusPoint4: return "the fourth point of its shape does not fit the graphic";
    case quolRendererStatusPoint5: return "the fifth point of its shape does not fit the graphic";
    case quolRendererStatusAngle: return "an angle of its shape does not fit the graphic";
    case quolRendererStatusLength: return "a length of its shape does not fit the graphic";
    case quolRendererStatusSymbolID: return "the renderer does not draw the identifier";
    case quolRendererStatusClassExtension: return "the class's extension is not one the renderer takes";
    case quolRendererStatusNoneCanRender: return "no renderer of the graphic's family takes it";
    case quolRendererStatusArc: return "its shape has an arc the graphic cannot take";
    case quolRendererStatusOtherField: return "a field the graphic needs is missing or holds no fit value";
    case quolRendererStatusWrongNumberOfPoints: return "its shape has the wrong number of points for the graphic";
    case quolRendererStatusUnknownError: return "the renderer met an error";
    case quolRendererStatusWrongStandard: return "the class is recorded in the other standard";
  }
  // Reached by a status value that none of the cases names, since the number comes from the
  // renderer.
  return "no reason given";
}

namespace rendererrefusal {

// Why the family renderer refuses the feature class read through the field names; "" when it takes it.
std::string ClassRefusal(ITacticalGraphicRenderer* family, IFeatureClass* featureClass, IPropertySet* fieldNames) {
  // An empty result also covers a missing class and a failed call, not only a class that is taken.
  CComQIPtr<ICacheRenderer> renderer(family);
  if (!renderer || !featureClass) return std::string();
  CComPtr<IPropertySet> held;
  renderer->get_FieldNameSet(&held);
  // The names must be in place before CanRender, which reads the class through them; a set already
  // held is not put again.
  if (!platform::IsSameObject(held, fieldNames)) renderer->putref_FieldNameSet(fieldNames);
  VARIANT_BOOL takes = VARIANT_FALSE;
  if (FAILED(renderer->CanRender(featureClass, &takes)) || takes == VARIANT_TRUE) return std::string();
  // Read straight after CanRender, so that it tells of this class and not of an earlier question.
  const quolRendererStatusEnum status = StatusOf(family);
  // Told alike for every graphic of the class, whichever renderer would draw it.
  std::string why = "the graphic renderers refused its class: " + RefusalStatusText(status);
  if (status == quolRendererStatusSymbolIDField) why += " (it reads them from a text field of at least 15 characters)";
  return why;
}

// The other standard and how to ask for it: "APP-6A: give --standard APP6A, where the class records no
// standard" (a class's record goes before --standard).
std::string OtherStandardWords(quolSymbologyStandardEnum standard) {
  // Any standard but APP6A has APP6A as its other.
  const bool app6a = standard != quolSymbologyStandardAPP6A;
  return std::string(StandardName(app6a ? quolSymbologyStandardAPP6A : quolSymbologyStandard2525B)) +
         ": give --standard " + (app6a ? "APP6A" : "2525B") + ", where the class records no standard";
}

}  // namespace rendererrefusal

// Any failure on the way gives an empty list, and entries that cannot be read are skipped while
// the rest keep their order.
std::vector<CComPtr<IUnknown>> TacticalRendererList() {
  std::vector<CComPtr<IUnknown>> renderers;
  CComPtr<IQuolCoreHelper> helper;
  CComPtr<IArray> list;
  if (FAILED(platform::CreateAndRun(CLSID_QuolCoreHelper, IID_IQuolCoreHelper, reinterpret_cast<void**>(&helper))) ||
      FAILED(helper->get_TacticalGraphicRenderers(&list)) || !list)
    return renderers;
  LONG count = 0;
  list->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> entry;
    if (SUCCEEDED(list->get_Element(i, &entry)) && entry) renderers.push_back(entry);
  }
  return renderers;
}

// The first renderer whose catalogue holds the identifier decides the answer; those after it are
// not consulted.
std::string RefusalReason(const std::vector<CComPtr<IUnknown>>& renderers, const std::wstring& identifier,
                          IGeometry* shape, IFeatureClass* featureClass, IPropertySet* fieldNames,
                          const DrawnStandard* standard) {
  if (std::string problem = TacticalIdentifierProblem(identifier); !problem.empty()) return problem;
  vexoGeometryType shapeType = vexoGeometryNull;
  if (shape) shape->get_GeometryType(&shapeType);
  for (const CComPtr<IUnknown>& renderer : renderers) {
    CComPtr<ITacticalGraphicRenderer> family;
    CComPtr<IGraphicDef> definition;
    SHORT takes = 0;
    // Renderers that are not all-graphics ones fail both calls and are left to the status pass
    // below.
    if (!FamilyOf<ITacticalGraphic2525BRenderer>(renderer, identifier, &family, &takes, &definition) &&
        !FamilyOf<ITacticalGraphicAPP6ARenderer>(renderer, identifier, &family, &takes, &definition))
      continue;
    // An area refused for its make-up, by a renderer that draws the graphic from areas too.
    const std::string madeUp = shapeType == vexoGeometryPolygon && !featureClass
                                   ? AreaMakeUpProblem(renderer, identifier, shape)
                                   : std::string();
    // The words are compared as strings, since comparing the bare pointers would not compare their
    // text. A make-up problem goes first: an area the renderer takes in simpler form was not
    // refused for being an area. Otherwise a point given for a line graphic reads "the graphic is
    // drawn from a line, not from a point".
    if (std::string(KindOf(takes)) != KindOf(shapeType))
      return !madeUp.empty() ? NameOf(renderer) + " refused it: " + madeUp
                             : std::string("the graphic is drawn from ") + ArticleOf(KindOf(takes)) + KindOf(takes) +
                                   ", not from " + ArticleOf(KindOf(shapeType)) + KindOf(shapeType);
    if (featureClass) {
      // With a feature class the answer is about the layer, so the status of a single feature is
      // not consulted.
      const std::string refused = ClassRefusal(family, featureClass, fieldNames);
      return refused.empty() ? "the layer holds no graphic renderer" : refused;
    }
    const quolRendererStatusEnum status = StatusOf(family);
    // The causes go from exact to general: an area's make-up, a line's point count, then the bare
    // status.
    const std::string count = madeUp.empty() ? WrongPointCount(shape, definition, status) : madeUp;
    return NameOf(family) + " refused it: " + (count.empty() ? RefusalStatusText(status) : count);
  }
  // These renderers offer no catalogue to search, so their status is all there is; OK says nothing
  // and is passed over.
  for (const CComPtr<IUnknown>& renderer : renderers)
    if (!CComQIPtr<ITacticalGraphic2525BRenderer>(renderer) && !CComQIPtr<ITacticalGraphicAPP6ARenderer>(renderer))
      if (const quolRendererStatusEnum status = StatusOf(renderer); status != quolRendererStatusOK)
        return NameOf(renderer) + " refused it: " + RefusalStatusText(status);
  // Without a standard the loop runs over an empty list, and the core library is not asked.
  for (const CComPtr<IUnknown>& renderer : standard ? TacticalRendererList() : std::vector<CComPtr<IUnknown>>()) {
    // Renderers serving the class's own standard are skipped, as finding the identifier there
    // would not show that it belongs to the other one.
    if (ServesStandard(renderer, standard->standard)) continue;
    CComPtr<ITacticalGraphicRenderer> family;
    CComPtr<IGraphicDef> definition;
    SHORT takes = 0;
    if (FamilyOf<ITacticalGraphic2525BRenderer>(renderer, identifier, &family, &takes, &definition) ||
        FamilyOf<ITacticalGraphicAPP6ARenderer>(renderer, identifier, &family, &takes, &definition))
      return "not a graphic of " + standard->words + "; drawn under " + OtherStandardWords(standard->standard);
  }
  return "no graphic renderer draws the identifier";
}

}  // namespace quolmap
