// TacticalOrvel's labels of point-graphic billboards: the texts the 2D renderer placed about the point
// become labels where they stand off the middle of its drawing, the modifiers known by name get a second label at a fixed place,
// and the nuclear, biological, chemical and hostile marks follow from the identifier; the label colour and the
// direction vane come from the graphic.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "bridge3d/tactical/OrvelFrame.h"
#include "bridge3d/tactical/TacticalOrvel.h"
#include "host/data/DataInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "typelib/HalvoClassIds.h"

namespace quolddd {

namespace {

// Turns the texts of a 2D graphic into billboard labels by measuring where the renderer put them.
// AddLabelsToHalvoBillboard switches the graphic's style to fonts, refreshes it, walks its texts
// and afterwards puts the style back; PictureTexts tells it which texts the billboard's picture
// already shows, and AddLabelToHalvoBillboard creates each label. The colour, direction and speed
// readers stand apart and fall back to a default when the graphic has no value. Errors are logged
// here and not passed on, so a billboard may lack labels but is not lost through them.
constexpr wchar_t kTacticalOrvelLabelsSource[] = L"./TacticalOrvelLabels";

// A fixed place around the billboard: the angle (degrees), alignment and distance in half billboard sizes.
struct Place {
  double angle;
  vexoGLHAlignOption align;
  double radius;
};
// Its radius is the fallback distance for a text whose measured distance is not a finite number.
constexpr Place kPlacedText{0, vexoGLHAlignLeft, 1.1};
// The two name places exclude each other, as one graphic is either abnormal (nuclear, biological
// or chemical) or not.
constexpr Place kNameAbnormal{209, vexoGLHAlignRight, 0.9};
constexpr Place kNameNormal{16, vexoGLHAlignLeft, 0.8};
// Same place as kNameNormal; they do not collide, because the name of an abnormal graphic moves to
// 209 degrees.
constexpr Place kInformationAbnormal{16, vexoGLHAlignLeft, 0.8};
constexpr Place kInformationNormal{90, vexoGLHAlignCenter, 0.75};
constexpr Place kDateTime{163, vexoGLHAlignRight, 0.75};
constexpr Place kLocationAbnormal{270, vexoGLHAlignCenter, 0.75};
// Shares its place with kInformationNormal, which is used only for graphics that are not abnormal.
constexpr Place kQuantityNuclear{90, vexoGLHAlignCenter, 0.75};
constexpr Place kEquipmentNuclear{185, vexoGLHAlignRight, 0.8};
// Same place as kEquipmentNuclear; a graphic is never both nuclear and biological or chemical, so
// the spot is taken once at most.
constexpr Place kAgent{185, vexoGLHAlignRight, 0.8};
constexpr Place kEnemy{331, vexoGLHAlignLeft, 0.9};

// The marks the pass adds at fixed places after the walk.
constexpr wchar_t kBiologicalMark[] = L"BIO";
constexpr wchar_t kChemicalMark[] = L"CML";
constexpr wchar_t kEnemyMark[] = L"ENY";

// The names of the texts a labelled graphic holds (each a text the renderer placed, named by itself).
std::vector<std::wstring> TextNames(ILabeledGraphic* labeled) {
  // Repeated names are kept, since the label walk strikes them off one at a time.
  std::vector<std::wstring> names;
  CComPtr<ISet> texts;
  if (FAILED(labeled->get_AttributeText(&texts)) || !texts) return names;
  texts->Reset();
  CComPtr<IUnknown> item;
  while (texts->Next(&item) == S_OK) {
    CComBSTR name;
    if (CComPtr<IAttributeText> text = QueryOrNull<IAttributeText>(item); text && SUCCEEDED(text->get_Name(&name)))
      names.push_back(Text(name));
    // Emptied before each step, because Next writes a new reference into the pointer and would
    // otherwise lose the old one.
    item.Release();
  }
  return names;
}

vexoGLHAlignOption AlignOf(quolTextJustifyEnum justify) {
  if (justify == quolTextJustifyCenter) return vexoGLHAlignCenter;
  if (justify == quolTextJustifyRight) return vexoGLHAlignRight;
  // Any other justification, such as full, is treated as left.
  return vexoGLHAlignLeft;
}

}  // namespace

// Builds the label completely before adding it. A failure is logged and the caller goes on with
// its next label.
void TacticalOrvel::AddLabelToHalvoBillboard(ILabeledBillboard3D* ipLB3D, const std::wstring& Text, double Angle,
                                             vexoGLHAlignOption HOption, VARIANT_BOOL Auto, double Radius) {
  Logger::Debug(L"Entering AddLabelToHalvoBillboard...");
  try {
    CComPtr<IBillboardLabel3D> label(Create<IBillboardLabel3D>(CLSID_BillboardLabel3D));
    label->put_Text(CComBSTR(Text.c_str()));
    label->put_Angle(Angle);
    label->put_HAOption(HOption);
    label->put_AutoArrange(Auto);
    label->put_ManualRadius(Radius);
    ipLB3D->AddLabel(label);
  } catch (...) {
    LogException(kTacticalOrvelLabelsSource, __LINE__);
  }
  Logger::Debug(L"Exiting AddLabelToHalvoBillboard...");
}

// Draws a graphic from the identifier alone, with no feature behind it, and returns the names of
// the texts that appear: those are in the picture whatever the attributes say. Layer "L1" and
// symbol "ABC" are cached under "L1|ABC", so the drawing is done once per pair, with the style of
// the first call.
std::vector<std::wstring> TacticalOrvel::PictureTexts(const std::wstring& symbolId, ITacticalGraphicStyle* style) {
  const std::wstring key = m_LayerIdString + L"|" + symbolId;
  if (const auto known = m_PictureTexts.find(key); known != m_PictureTexts.end()) return known->second;
  std::vector<std::wstring> names;
  try {
    CComPtr<ITacticalElement> element = MakeTacticalElement(symbolId);
    CComPtr<ITacticalGraphicRenderer> renderer = element ? GetTGRenderer(element) : nullptr;
    CComPtr<ICachedGraphic> bare;
    if (renderer && SUCCEEDED(renderer->GraphicByTacticalElement(m_SimpleDisplay, element, &bare)) && bare) {
      CComPtr<ITacticalGraphic> graphic = QueryOrRaise<ITacticalGraphic>(bare);
      // The style has to be set before Refresh, which lays out the texts with it.
      Check(graphic->putref_Style(style));
      Check(bare->Refresh(m_SimpleDisplay));
      if (CComPtr<ILabeledGraphic> labeled = QueryOrNull<ILabeledGraphic>(bare)) names = TextNames(labeled);
    }
  } catch (...) {
    LogException(kTacticalOrvelLabelsSource, __LINE__);
  }
  // Stored after a failure too, as an empty list, so a symbol that cannot be drawn is not tried
  // again for every graphic.
  m_PictureTexts[key] = names;
  return names;
}

void TacticalOrvel::AddLabelsToHalvoBillboard(ILabeledBillboard3D* ipLB3D, ITacticalGraphic* ipTG, double Size,
                                              const std::wstring& symbolId,
                                              const std::function<ILabeledBillboard3D*(double)>& boardFor) {
  Logger::Debug(L"Entering AddLabelsToHalvoBillboard...");
  // The length test matters because substr throws when it starts past the end. An identifier
  // "GHMPNZ----" gives "MPNZ" here and "MPNZ-" below, so it counts as nuclear, and the H in second
  // place makes it an enemy one.
  const std::wstring func4 = symbolId.size() > 2 ? symbolId.substr(2, 4) : std::wstring();
  const std::wstring func5 = symbolId.size() > 2 ? symbolId.substr(2, 5) : std::wstring();
  const bool nuke = func4 == L"MPNZ" || func4 == L"MPNF";
  const bool bio = !nuke && func5 == L"MPNEB";
  const bool chem = !nuke && !bio && func5 == L"MPNEC";
  const bool abnormal = nuke || bio || chem;
  const bool enemy = symbolId.size() > 1 && symbolId[1] == L'H';
  const double radius = 0.5 * Size;
  // Fixed places scale with the billboard: Size 200 gives a half size of 100, so a place with
  // radius 0.8 lies 80 from the middle. These labels go on ipLB3D itself, not on a board chosen by
  // boardFor.
  auto add = [&](const std::wstring& text, const Place& place) {
    AddLabelToHalvoBillboard(ipLB3D, text, place.angle, place.align, VARIANT_FALSE, place.radius * radius);
  };

  // Declared outside the try block because the restoring step at the end needs them after an
  // exception as well.
  CComPtr<ICachedGraphic> cached;
  CComPtr<ITacticalGraphicStyle> style;
  VARIANT_BOOL useFonts = VARIANT_FALSE;
  bool switched = false;
  try {
    cached = QueryOrRaise<ICachedGraphic>(ipTG);
    Check(ipTG->get_Style(&style));
    if (!style) throw ComError{E_POINTER};
    // The old setting is remembered before it is overwritten; the style belongs to the graphic and
    // has to go back as it was.
    style->get_UseFonts(&useFonts);
    style->put_UseFonts(VARIANT_TRUE);
    // Set straight after the change, so that an error in any later step still leads to the
    // restoring below.
    switched = true;
    ipTG->putref_Style(style);
    // The texts read next are those laid out by this refresh, so the fonts setting and the style
    // must be in place before it.
    cached->Refresh(m_SimpleDisplay);

    if (CComPtr<ILabeledGraphic> labeled = QueryOrNull<ILabeledGraphic>(ipTG)) {
      CComPtr<ISet> texts;
      ORVEL_LOGGED(kTacticalOrvelLabelsSource, labeled->get_AttributeText(&texts));
      if (!texts) throw ComError{E_POINTER};
      LONG count = 0;
      ORVEL_LOGGED(kTacticalOrvelLabelsSource, texts->get_Count(&count));
      // A graphic without texts skips the whole block, including the BIO, CML and ENY marks at its
      // end.
      if (count >= 1) {
        // The billboard's middle shows the middle of the graphic's drawing: each text stands off it as on the map.
        CComPtr<IGeometry> geometry;
        cached->get_Geometry(&geometry);
        CComPtr<IPoint> anchor = QueryOrNull<IPoint>(geometry);
        double east = 0.0, north = 0.0;
        // Shifts the anchor from the graphic's point to the middle of its drawing: (10, 50) with
        // an offset of (0.02, -0.01) becomes (10.02, 49.99). If the middle is unknown, the point
        // itself serves.
        if (anchor && MiddleOfDrawing(ipTG, &east, &north)) {
          double x = 0.0, y = 0.0;
          anchor->QueryCoords(&x, &y);
          // A new point is made because the old pointer may be the graphic's own geometry, which
          // must not move.
          anchor = Create<IPoint>(CLSID_Point);
          anchor->PutCoords(x + east, y + north);
        }
        // A copy, so striking names off below leaves the cached list whole.
        std::vector<std::wstring> inPicture = PictureTexts(symbolId, style);
        texts->Reset();
        CComPtr<IUnknown> item;
        while (texts->Next(&item) == S_OK) {
          CComPtr<IAttributeText> text = QueryOrNull<IAttributeText>(item);
          // Released before the first continue, so that the pointer is empty for Next on every
          // path; text holds its own reference.
          item.Release();
          if (!text) continue;
          CComBSTR name, value;
          VARIANT_BOOL visible = VARIANT_FALSE;
          ORVEL_LOGGED(kTacticalOrvelLabelsSource, text->get_Name(&name));
          ORVEL_LOGGED(kTacticalOrvelLabelsSource, text->get_Text(&value));
          text->get_IsVisible(&visible);
          const std::wstring label = Text(name);
          if (label.empty() || visible != VARIANT_TRUE) continue;
          // The picture shows what the graphic's identifier alone draws (a checkpoint's "CKP", an "ENY").
          if (const auto shown = std::find(inPicture.begin(), inPicture.end(), label); shown != inPicture.end()) {
            // One entry covers one text: with "ENY" listed once, the first text of that name is
            // skipped and a second one becomes a label.
            inPicture.erase(shown);
            continue;
          }
          CComPtr<IPoint> location;
          text->get_Location(&location);
          if (!location || !anchor) break;
          CComPtr<ILine> line(Create<ILine>(CLSID_Line));
          // The line from the anchor to the text supplies both the direction and the distance of
          // the label.
          line->PutCoords(anchor, location);
          double angle = 0.0, length = 0.0;
          line->get_Angle(&angle);
          line->get_Length(&length);
          quolTextJustifyEnum justify = quolTextJustifyLeft;
          text->get_Justify(&justify);
          const std::wstring content = Text(value);
          double height = 0.0;
          text->get_Height(&height);
          // The caller may offer another board according to the text's height; without a function,
          // or when it returns null, the label goes on the main billboard.
          ILabeledBillboard3D* board = boardFor ? boardFor(height) : nullptr;
          // The angle comes in radians and is turned into degrees, so pi/2 becomes 90. The
          // distance is scaled by kGlobePerDegree.
          AddLabelToHalvoBillboard(board ? board : ipLB3D, content, 180.0 * angle / std::numbers::pi, AlignOf(justify), VARIANT_FALSE,
                                   std::isfinite(length) ? kGlobePerDegree * length : kPlacedText.radius * radius);
          // A "Name" text of an ordinary graphic thus appears twice: where it was measured, and at
          // 16 degrees. "Location" is repeated only for abnormal graphics, "Quantity" and
          // "Equipment Type" only for nuclear ones.
          if (label == L"Name") add(content, abnormal ? kNameAbnormal : kNameNormal);
          else if (label == L"Information") add(content, abnormal ? kInformationAbnormal : kInformationNormal);
          else if (label == L"Date/Time") add(content, kDateTime);
          else if (label == L"Location" && abnormal) add(content, kLocationAbnormal);
          else if (label == L"Quantity" && nuke) add(content, kQuantityNuclear);
          else if (label == L"Equipment Type" && nuke) add(content, kEquipmentNuclear);
        }
        if (bio) add(kBiologicalMark, kAgent);
        else if (chem) add(kChemicalMark, kAgent);
        // Independent of the marks above, so a hostile biological graphic carries both BIO and
        // ENY.
        if (enemy) add(kEnemyMark, kEnemy);
      }
    }
  } catch (...) {
    LogException(kTacticalOrvelLabelsSource, __LINE__);
  }
  // Runs after success and failure alike. The refresh brings the graphic back to its look before
  // the walk, and the separate try keeps an error here from reaching the caller.
  if (switched) {
    try {
      style->put_UseFonts(useFonts);
      ipTG->putref_Style(style);
      cached->Refresh(m_SimpleDisplay);
    } catch (...) {
      LogException(kTacticalOrvelLabelsSource, __LINE__);
    }
  }
  Logger::Debug(L"Exiting AddLabelsToHalvoBillboard...");
}

// Black is the answer unless the style uses fonts and its text symbol has an RGB colour. The
// graphic may be null, but the three out pointers must be valid.
void TacticalOrvel::GetQUOLTextRGB(ITacticalGraphic* ipTG, LONG* R, LONG* G, LONG* B) {
  Logger::Debug(L"Entering GetQUOLTextRGB...");
  *R = *G = *B = 0;
  try {
    CComPtr<ITacticalGraphicStyle> style;
    if (ipTG) ipTG->get_Style(&style);
    VARIANT_BOOL useFonts = VARIANT_FALSE;
    if (style) style->get_UseFonts(&useFonts);
    if (useFonts == VARIANT_TRUE) {
      CComPtr<ITextSymbol> symbol;
      style->get_TextSymbol(&symbol);
      // Ends in the handler below: logged, with the colour left black.
      if (!symbol) throw ComError{E_POINTER};
      CComPtr<IColor> colour;
      symbol->get_Color(&colour);
      // A colour held in another model does not offer this interface and leaves the result black.
      if (CComPtr<IRgbColor> rgb = QueryOrNull<IRgbColor>(colour)) {
        rgb->get_Red(R);
        rgb->get_Green(G);
        rgb->get_Blue(B);
      }
    }
  } catch (...) {
    LogException(kTacticalOrvelLabelsSource, __LINE__);
  }
  Logger::Debug(L"Exiting GetQUOLTextRGB...");
}

// Returns kNoDirection when the graphic does not show its direction or cannot tell it, so callers
// must compare with that value before using the angle.
double TacticalOrvel::GetTacticalDirection(ITacticalGraphic* ipTG) {
  Logger::Debug(L"Entering GetTacticalDirection...");
  double direction = kNoDirection;
  try {
    CComPtr<IDirectionAware> aware = QueryOrRaise<IDirectionAware>(ipTG);
    VARIANT_BOOL show = VARIANT_FALSE;
    aware->get_ShowDirection(&show);
    if (show == VARIANT_TRUE) aware->get_Direction(&direction);
  } catch (...) {
    LogException(kTacticalOrvelLabelsSource, __LINE__);
    // Set again in case the direction was already written when the error came.
    direction = kNoDirection;
  }
  Logger::Debug(L"Exiting GetTacticalDirection...");
  return direction;
}

// Reads the feature's "Speed" field. A result of 0 can mean standing still as well as no feature,
// no such field or an unusable value.
double TacticalOrvel::GetTacticalSpeed(ITacticalGraphic* ipTG) {
  Logger::Debug(L"Entering GetTacticalSpeed...");
  double speed = 0.0;
  try {
    CComPtr<IFeature> feature;
    if (CComPtr<IFeatureGraphic> graphic = QueryOrNull<IFeatureGraphic>(ipTG)) graphic->get_Feature(&feature);
    if (feature) {
      CComPtr<IFields> fields;
      feature->get_Fields(&fields);
      // Stays negative when there is no field list or no field of that name, and then no value is
      // read.
      LONG index = -1;
      if (fields) fields->FindField(CComBSTR(L"Speed"), &index);
      if (index >= 0) {
        CComVariant value;
        feature->get_Value(index, &value);
        // Takes any type that converts to a double, such as an integer or the text "12"; a null
        // value does not convert and leaves 0.
        if (SUCCEEDED(value.ChangeType(VT_R8))) speed = value.dblVal;
      }
    }
  } catch (...) {
    LogException(kTacticalOrvelLabelsSource, __LINE__);
  }
  Logger::Debug(L"Exiting GetTacticalSpeed...");
  return speed;
}

}  // namespace quolddd
