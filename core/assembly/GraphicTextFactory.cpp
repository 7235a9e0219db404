/*
 * Turns a text into polygons and lines in a caller's geometry bag, using glyph shapes from the
 * system database. LoadGlyphSet supplies the glyph dictionary and the reference sizes, and
 * LoadPrimitives shares a loaded table through a process-level store. Both public calls end in
 * Layout, which derives the scales from the label, then either places a shaped text as a whole or
 * walks the letters with a moving pen. A table letter is cloned and placed by CloneAt; other
 * letters are drawn by AddFallbackGlyph. MakeTransformedRotated turns the finished shapes
 * afterwards.
 */
#include "core/assembly/GraphicTextFactory.h"

#include <string>
#include <string_view>

#include "core/assembly/DictionaryLookup.h"
#include "core/assembly/FallbackGlyphs.h"
#include "core/services/LoadedPrimitives.h"
#include "core/assembly/RowObjectFactory.h"
#include "core/services/ResourceString.h"
#include "core/services/SystemTables.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComCall.h"
#include "platform/gdi/GlyphOutlines.h"
#include "quolcore2_strings.h"
#include "typelib/CoreClassIds.h"

namespace {

constexpr wchar_t kCharacterClass[] = L"vexoMarvenn.PrimitiveCharacter";
constexpr double kGlyphWidthFactor = 0.8;
// The spacing, space and shift factors are fractions of the reference width, not of the single
// letter's width, so the gaps do not vary with the letters beside them.
constexpr double kSpacingFactor = 0.15 * 1.25;
constexpr double kSpaceFactor = 0.5;
constexpr double kEvenCentreShift = 0.125;
constexpr double kOddCentreShift = 0.25;
constexpr double kRightShift = 0.125;
constexpr double kOddGapSpacings = 3;

// The range from tab to carriage return covers codes 9 to 13. Other blanks, such as the no-break
// space, are looked up like letters.
bool IsWhiteSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// Measured in unscaled table units, so the caller multiplies by its width ratio. A glyph without
// an extent counts as 0 wide and still takes up the letter spacing.
double GlyphWidth(IPrimitiveComponent* glyph) {
  IGeometryBagPtr bag;
  glyph->get_GeometryBag(&bag);
  IEnvelopePtr extent;
  IGeometryPtr(bag)->get_Envelope(&extent);
  double width = 0;
  if (extent) extent->get_Width(&width);
  return width;
}

IPointPtr NewPoint(double x, double y) {
  IPointPtr point(CLSID_Point);
  point->PutCoords(x, y);
  return point;
}

// The areas of a fallback glyph with its left edge at (x, y) on the baseline, scaled from table units.
void AddFallbackGlyph(const assembly::FallbackGlyph& glyph, double x, double y, double widthScale, double heightScale,
                      IGeometryCollection* target) {
  for (const auto& area : glyph.areas) {
    // One polygon per area keeps the even-odd rule within that area; overlapping areas in one
    // polygon would cancel each other out where they cross.
    IGeometryCollectionPtr polygon(CLSID_Polygon);
    for (const auto& contour : area) {
      IPointCollectionPtr ring(CLSID_Ring);
      for (const auto& p : contour) ring->AddPoint(NewPoint(x + p.x * widthScale, y + p.y * heightScale));
      // Repeats the first point to close the ring, so a contour of three points gives four. The
      // contour must not be empty, since its front is read here.
      ring->AddPoint(NewPoint(x + contour.front().x * widthScale, y + contour.front().y * heightScale));
      polygon->AddGeometry(IGeometryPtr(ring));
    }
    target->AddGeometry(IGeometryPtr(polygon));
  }
}

}  // namespace

GraphicTextFactory::~GraphicTextFactory() {
  m_ipPrimitiveCharacters.Release();
  m_ipGeoDBFeatures.Release();
}

void GraphicTextFactory::LoadGlyphSet() {
  m_ipGeoDBFeatures.CreateInstance(CLSID_GeoDatabaseFeatures);
  m_ipPrimitiveCharacters.CreateInstance(CLSID_ObjectDictionary);
  if (!m_ipPrimitiveCharacters) platform::ThrowComError(E_POINTER);
  CComBSTR table = LoadResourceString(quolcore2_strings::kGlyphTable);
  IEnvelopePtr extent = LoadPrimitives(CComBSTR(kCharacterClass), table, m_ipPrimitiveCharacters);
  if (!extent) return;
  double height = 0, width = 0;
  extent->get_Height(&height);
  extent->get_Width(&width);
  // Both sizes are replaced together and only by positive values, because Layout divides by the
  // height and uses the ratio of the two.
  if (height > 0 && width > 0) {
    m_dTextReferenceHeight = height;
    m_dTextReferenceWidth = width;
  }
  // The table's "H", whose size scales the glyphs of letters it lacks.
  if (IPrimitiveComponentPtr h = assembly::DictionaryItem(m_ipPrimitiveCharacters, CComBSTR(L"72"))) {
    IGeometryBagPtr bag;
    h->get_GeometryBag(&bag);
    IEnvelopePtr letter;
    if (bag) IGeometryPtr(bag)->get_Envelope(&letter);
    double letterWidth = 0, letterHeight = 0;
    if (letter) {
      letter->get_Width(&letterWidth);
      letter->get_Height(&letterHeight);
    }
    // Layout draws substitute glyphs only while the width of "H" is above 0, so a table without a
    // usable "H" leaves the members as they were.
    if (letterWidth > 0 && letterHeight > 0) {
      m_dWidthOfH = letterWidth;
      m_dHeightOfH = letterHeight;
    }
  }
}

IEnvelopePtr GraphicTextFactory::LoadPrimitives(BSTR classText, BSTR table, IObjectDictionaryPtr& primitives) {
  IFeatureWorkspacePtr workspace;
  IGeoDatabaseFeaturesPtr(m_ipGeoDBFeatures)->get_Workspace(&workspace);
  if (!workspace) return nullptr;
  // COM gives an object the same IUnknown pointer whichever interface it is asked through, which
  // makes that pointer fit for use as a key.
  const IUnknownPtr identity(workspace);
  const std::wstring tableName(table ? table : L"", SysStringLen(table));
  // On a hit the caller's dictionary is replaced by the shared one. Its primitives then serve
  // other holders too and must not be altered, which is why CloneAt works on copies.
  if (coreservices::LoadedPrimitives loaded; coreservices::FindLoadedPrimitives(identity, tableName, &loaded)) {
    primitives = loaded.primitives;
    return loaded.extent;
  }
  ITablePtr rows = OpenSystemTable(IWorkspacePtr(workspace), table);
  if (!rows) platform::ThrowComError(E_POINTER);
  ICursorPtr cursor = SearchSystemTable(rows, nullptr, true);
  // Filled in a local dictionary, so an error raised further down leaves the caller's dictionary
  // untouched and nothing half loaded is kept.
  IObjectDictionaryPtr dictionary(CLSID_ObjectDictionary);
  if (!dictionary) platform::ThrowComError(E_POINTER);
  assembly::RowObjectFactory objects(classText);
  IRowPtr row;
  while (NextSystemRow(rows, cursor, &row)) {
    IPrimitiveComponentPtr primitive(objects.Create());
    IPersistedObjectPtr persisted(primitive);
    if (!primitive || !persisted) platform::ThrowComError(E_POINTER);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    persisted->Load(row, &loaded);
    CComBSTR id;
    primitive->get_ID(&id);
    dictionary->Add(primitive, id);
  }
  IEnvelopePtr extent;
  IObjectDictionary* filled = dictionary;
  // The rows must be in the dictionary by now, because features are matched to primitives by
  // identifier. Populating happens once per dictionary, as a second pass would add the shapes
  // again.
  RaiseIfDamaged(m_ipGeoDBFeatures->PopulateGeometryBags(&filled, &extent));
  primitives = dictionary;
  coreservices::KeepLoadedPrimitives(identity, tableName, {dictionary, extent});
  return extent;
}

// Returns a copy of the glyph with its left edge at the offset and its bottom edge below the
// baseline by the descender, a fraction of the glyph's height. The table's glyph stays unchanged.
IPrimitiveComponentPtr GraphicTextFactory::CloneAt(IPrimitiveCharacter* character, IPoint* offset, double heightScale,
                                                   double widthScale) {
  IClonePtr copy;
  platform::ThrowIfFailed(IClonePtr(character)->Clone(&copy));
  IPrimitiveCharacterPtr clonedCharacter(copy);
  IPrimitiveComponentPtr clone(copy);
  IGeometryBagPtr bag;
  clone->get_GeometryBag(&bag);
  IEnvelopePtr extent;
  IGeometryPtr(bag)->get_Envelope(&extent);
  double px = 0, py = 0, h = 0;
  IEnvelopePtr(extent)->get_XMin(&px);
  extent->get_YMin(&py);
  extent->get_Height(&h);
  double descender = 0, lowerCase = 1;
  clonedCharacter->get_Descender(&descender);
  clonedCharacter->get_LowerCaseHeight(&lowerCase);
  double ox = 0, oy = 0;
  IPointPtr(offset)->QueryCoords(&ox, &oy);
  ITransform2DPtr placed(copy);
  // For a glyph with its lower left at (2, 1), height 10 and descender 0.2, the offset (100, 50)
  // gives a move by (98, 47), which puts the bottom at 48. Scaling about the offset with height
  // factor 0.5 then brings it to 49, while the left edge stays at 100.
  placed->Move(ox - px, oy - py - descender * h);
  placed->Scale(offset, widthScale, heightScale * lowerCase);
  return clone;
}

void GraphicTextFactory::Layout(BSTR text, IPoint* offset, double scaleBy, IAttributeLabel* label, IGeometryBag* bag) {
  // Letters written decomposed are the letters written composed; a text that is shaped or stands right to
  // left is laid out as the map lays it out.
  const std::wstring chars = platform::ComposedLetters(std::wstring_view(text ? text : L"", SysStringLen(text)));
  if (chars.empty()) return;
  IAttributeLabelPtr definition(label);
  // Comes after the test for an empty text, so a label is demanded only when there is something to
  // draw.
  if (!definition) platform::ThrowComError(E_POINTER);
  quolTextJustifyEnum justify = quolTextJustifyLeft;
  definition->get_Justify(&justify);
  IPointPtr location;
  definition->get_Location(&location);
  double lx = 0, ly = 0, ox = 0, oy = 0;
  IPointPtr(location)->QueryCoords(&lx, &ly);
  IPointPtr(offset)->QueryCoords(&ox, &oy);
  double penX = ox + scaleBy * lx;
  const double penY = oy + scaleBy * ly;
  // The centred layout runs outwards twice, and the second run has to start again from this
  // position.
  const double savedX = penX;

  double height = 0;
  definition->get_Height(&height);
  const double href = m_dTextReferenceHeight, wref = m_dTextReferenceWidth;
  // With reference height 10 and width 8, label height 5 and scale 2, the height ratio is 1, the
  // width ratio 0.8 * 0.8 * 1 = 0.64, the spacing 8 * 0.1875 * 0.64 = 0.96 and a space 0.5 * 8 * 1
  // = 4. A space uses the height ratio and so is not narrowed by the glyph width factor.
  const double heightRatio = scaleBy * height / href;
  const double widthRatio = kGlyphWidthFactor * (wref / href) * heightRatio;
  const double spacing = wref * kSpacingFactor * widthRatio;
  const double spaceAdvance = kSpaceFactor * wref * heightRatio;

  IGeometryCollectionPtr target(bag);
  // A shaped text is drawn wholly from installed fonts, including letters the table has, since
  // joined forms and marks depend on their neighbours.
  if (platform::IsLaidOut(chars)) {
    const bool rightToLeft = platform::RunsRightToLeft(chars);
    assembly::LaidFallbackText laid;
    if (m_dWidthOfH > 0) laid = assembly::LaidFallbackTextOf(chars, rightToLeft, m_dWidthOfH, m_dHeightOfH);
    const double width = widthRatio * laid.advance;
    // The whole advance is known here, so a centred text of width 40 at 100 simply starts at 80.
    // Right alignment uses the same shift as the letter by letter layout below.
    const double start = justify == quolTextJustifyCenter ? penX - width / 2
                         : justify == quolTextJustifyRight ? penX - kRightShift * widthRatio * wref - width
                                                           : penX;
    for (const auto& [glyph, at] : laid.glyphs)
      AddFallbackGlyph(*glyph, start + widthRatio * at.x, penY + heightRatio * at.y, widthRatio, heightRatio, target);
    return;
  }
  // Draws one letter and moves the pen. Running leftwards, the advance is taken off before
  // drawing; running rightwards, it is added afterwards, so in both cases the pen stands at the
  // letter's left edge when it is drawn.
  auto visit = [&](size_t index, bool leftToRight) {
    const wchar_t c = chars[index];
    if (IsWhiteSpace(c)) {
      penX += leftToRight ? spaceAdvance : -spaceAdvance;
      return;
    }
    // Glyphs are keyed by the decimal code of the letter, so "A" is found under "65".
    CComBSTR key(std::to_wstring(static_cast<unsigned long>(c)));
    IPrimitiveCharacterPtr glyph(assembly::DictionaryItem(m_ipPrimitiveCharacters, key));
    if (!glyph) {
      // A letter the table lacks, from the installed font that has it; one no font has is left out.
      const std::shared_ptr<const assembly::FallbackGlyph> fallback =
          m_dWidthOfH > 0 ? assembly::FallbackGlyphOf(c, m_dWidthOfH, m_dHeightOfH) : nullptr;
      // Returns before the pen moves, so a letter without a glyph leaves no gap.
      if (!fallback) return;
      const double advance = widthRatio * fallback->width + spacing;
      if (!leftToRight) penX -= advance;
      AddFallbackGlyph(*fallback, penX, penY, widthRatio, heightRatio, target);
      if (leftToRight) penX += advance;
      return;
    }
    const double advance = widthRatio * GlyphWidth(IPrimitiveComponentPtr(glyph)) + spacing;
    if (!leftToRight) penX -= advance;
    IPrimitiveComponentPtr placed = CloneAt(glyph, NewPoint(penX, penY), heightRatio, widthRatio);
    if (leftToRight) penX += advance;
    IGeometryBagPtr shapes;
    placed->get_GeometryBag(&shapes);
    IGeometryCollectionPtr parts(shapes);
    LONG count = 0;
    parts->get_GeometryCount(&count);
    for (LONG i = 0; i < count; ++i) {
      IGeometryPtr part;
      parts->get_Geometry(i, &part);
      target->AddGeometry(part);
    }
  };

  // Centring splits the text at n / 2. Five letters draw indexes 1, 0 leftwards and then 2, 3, 4
  // rightwards; four draw 1, 0 and then 2, 3.
  const size_t n = chars.size();
  const size_t half = n / 2;
  const bool centre = justify == quolTextJustifyCenter;
  if (centre && n == 1) {
    visit(0, false);
  } else if (centre) {
    penX += (n % 2 == 0 ? kEvenCentreShift : -kOddCentreShift) * widthRatio * wref;
    // The unsigned counter runs from half down to 1 and is reduced only for the index, because a
    // counter tested against 0 would wrap round.
    for (size_t k = half; k >= 1; --k) visit(k - 1, false);
    penX = savedX + widthRatio * wref * (n % 2 == 0 ? kEvenCentreShift : kOddCentreShift);
    // In units of width ratio times reference width, the right run starts at 0.25 - 3 * 0.1875 =
    // -0.3125. The left run started at -0.25 and its nearest letter ends one spacing before that,
    // at -0.4375, which leaves a gap of 0.125.
    if (n % 2 == 1) penX -= kOddGapSpacings * spacing;
    for (size_t k = half + 1; k <= n; ++k) visit(k - 1, true);
  } else if (justify == quolTextJustifyRight) {
    penX -= kRightShift * widthRatio * wref;
    // Drawn from the last letter back to the first, so the end of the text is fixed and its start
    // falls where the widths put it.
    for (size_t k = n; k >= 1; --k) visit(k - 1, false);
  } else {
    for (size_t k = 1; k <= n; ++k) visit(k - 1, true);
  }
}

STDMETHODIMP GraphicTextFactory::MakeTransformed(BSTR text, IPoint* offset, double scaleBy,
                                                 IAttributeLabel** attributeLabel, IGeometryBag** transformedGeometry) {
  return platform::ComInvoke([&]() -> HRESULT {
    // A null text has length 0 too. Such a call succeeds without looking at the label or the bag.
    if (SysStringLen(text) == 0) return S_OK;
    Layout(text, offset, scaleBy, attributeLabel ? *attributeLabel : nullptr,
           transformedGeometry ? *transformedGeometry : nullptr);
    return S_OK;
  });
}

STDMETHODIMP GraphicTextFactory::MakeTransformedRotated(BSTR text, IPoint* location, double height, double angle,
                                                        quolTextJustifyEnum justification,
                                                        IGeometryBag* transformedGeometry) {
  return platform::ComInvoke([&]() -> HRESULT {
    IAttributeLabelPtr label(CLSID_AttributeLabel);
    // The label takes the reference height and the scale carries the wanted size, so Layout's
    // height ratio becomes height / reference height: 5 over 10 gives 0.5. The location (0, 0)
    // leaves the offset as the text's anchor.
    label->put_Height(m_dTextReferenceHeight);
    label->put_Justify(justification);
    label->putref_Location(NewPoint(0, 0));
    IClonePtr offset;
    platform::ThrowIfFailed(IClonePtr(location)->Clone(&offset));
    Layout(text, IPointPtr(offset), height / m_dTextReferenceHeight, label, transformedGeometry);
    IGeometryCollectionPtr geometries(transformedGeometry);
    LONG count = 0;
    geometries->get_GeometryCount(&count);
    // Rotation comes last and about the anchor, so the layout can work on a horizontal baseline.
    // The loop covers the whole bag, including shapes that were in it before this call.
    for (LONG i = 0; i < count; ++i) {
      IGeometryPtr geometry;
      geometries->get_Geometry(i, &geometry);
      ITransform2DPtr(geometry)->Rotate(location, angle);
    }
    return S_OK;
  });
}
