// FEOrvel: the text modifiers of a force-element graphic as labels of its billboard, each placed by its field
// code at a fixed angle and distance from the centre of its frame, and the colour the labels are drawn in.
#include <cmath>
#include <numbers>

#include "bridge3d/feorvel/FEOrvel.h"
#include "host/data/DataInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/Logger.h"

namespace quolddd {

namespace {

constexpr wchar_t kFEOrvelLabelsSource[] = L"./FEOrvelLabels";
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// Where the text of a field code stands: its angle (degrees counter-clockwise from the billboard's right), its
// alignment and its distance as a share of half the billboard's size.
struct LabelPlace {
  const wchar_t* fieldCode;
  double angle;
  vexoGLHAlignOption alignment;
  double radius;
};

constexpr LabelPlace kLabelPlaces[] = {
    {L"T", 209, vexoGLHAlignRight, 0.9},        {L"G", 16, vexoGLHAlignLeft, 0.8},
    {L"M", 331, vexoGLHAlignLeft, 0.9},         {L"H", 354, vexoGLHAlignLeft, 0.8},
    {L"F", 34, vexoGLHAlignLeft, 1.07},         {L"X;Y", 163, vexoGLHAlignRight, 0.75},
    {L"Z", 225, vexoGLHAlignRight, 1.07},       {L"V", 185, vexoGLHAlignRight, 0.8},
    {L"C", 90, vexoGLHAlignCenter, 0.75},       {L"J;K;L;P", 315, vexoGLHAlignLeft, 1.07},
    {L"AA", 90, vexoGLHAlignCenter, -0.1},      {L"W", 142, vexoGLHAlignRight, 1.0},
};

// A label at an angle strictly between these hangs below its anchor.
constexpr double kHangingFrom = 225, kHangingTo = 315;

// A label's anchor, angle (degrees) and distance about the billboard's centre for a point (x, y) there: a
// point the label would hang below (between 225 and 315 degrees) is reached from the other side, so that the
// text stands on its anchor as the map's does.
struct Anchor {
  double angle, radius;
};
Anchor AnchorAt(double x, double y) {
  double angle = std::atan2(y, x) / kRadiansPerDegree;
  if (angle < 0) angle += 360;
  const double radius = std::hypot(x, y);
  if (angle > kHangingFrom && angle < kHangingTo) return {angle - 180, -radius};
  return {angle, radius};
}

vexoGLHAlignOption AlignmentOf(quolTextJustifyEnum justify) {
  if (justify == quolTextJustifyCenter) return vexoGLHAlignCenter;
  if (justify == quolTextJustifyRight) return vexoGLHAlignRight;
  return vexoGLHAlignLeft;
}

}  // namespace

void FEOrvel::AddLabelsToHalvoBillboard(ILabeledBillboard3D* billboard, IFEGraphic* graphic, double FESize,
                                        double frameX, double frameY) {
  bool switched = false;
  IFEGraphicStylePtr style;
  ICachedGraphicPtr cached;
  try {
    Logger::Debug(L"Entering AddLabelsToHalvoBillboard...");
    const double r = 0.5 * FESize;
    cached = graphic;
    IFEGraphicPtr(graphic)->get_Style(&style);
    VARIANT_BOOL useFonts = VARIANT_TRUE;
    style->get_UseFonts(&useFonts);
    if (useFonts == VARIANT_FALSE) {
      style->put_UseFonts(VARIANT_TRUE);
      graphic->putref_Style(style);
      cached->Refresh(m_SimpleDisplay);
      switched = true;
    }
    // Where the map places the texts: about the graphic's place, in sizes of its symbol, which are half the
    // billboard's side.
    double placeX = 0, placeY = 0, symbolSize = 0;
    IGeometryPtr geometry;
    cached->get_Geometry(&geometry);
    IPointPtr place(geometry.GetInterfacePtr());
    const bool placed = place && SUCCEEDED(place->QueryCoords(&placeX, &placeY)) &&
                        SUCCEEDED(cached->get_Size(&symbolSize)) && symbolSize > 0 && std::isfinite(symbolSize);
    if (ILabeledGraphicPtr labeled{graphic}) {
      ISetPtr texts;
      LogComError(labeled->get_AttributeText(&texts), kFEOrvelLabelsSource, __LINE__);
      LONG count = 0;
      LogComError(texts->get_Count(&count), kFEOrvelLabelsSource, __LINE__);
      if (count >= 1) {
        texts->Reset();
        IUnknownPtr element;
        while (texts->Next(&element) == S_OK && element) {
          IAttributeText2Ptr text(element);
          if (!text) continue;
          CComBSTR fieldCode, value;
          VARIANT_BOOL visible = VARIANT_FALSE;
          LogComError(text->get_FieldCode(&fieldCode), kFEOrvelLabelsSource, __LINE__);
          LogComError(text->get_Text(&value), kFEOrvelLabelsSource, __LINE__);
          text->get_IsVisible(&visible);
          const std::wstring code = Text(fieldCode);
          Logger::Trace(L"Field Code: %ls, Text: %ls, Visible: %ls\n", code.c_str(), Text(value).c_str(),
                        visible == VARIANT_TRUE ? L"Y" : L"N");
          if (code.empty() || visible != VARIANT_TRUE) continue;
          for (const LabelPlace& fixed : kLabelPlaces) {
            if (code != fixed.fieldCode) continue;
            // Where the map places it (above an echelon's mark, a quantity), as it aligns it; else its fixed
            // place about the frame's centre, from the billboard's.
            IPointPtr location;
            double x = 0, y = 0;
            quolTextJustifyEnum justify = quolTextJustifyLeft;
            if (placed && SUCCEEDED(text->get_Location(&location)) && location &&
                SUCCEEDED(location->QueryCoords(&x, &y)) && SUCCEEDED(text->get_Justify(&justify)) &&
                std::isfinite(x) && std::isfinite(y)) {
              const Anchor anchor = AnchorAt(r * (x - placeX) / symbolSize, r * (y - placeY) / symbolSize);
              AddLabelToHalvoBillboard(billboard, value ? value.m_str : nullptr, anchor.angle, AlignmentOf(justify),
                                       false, anchor.radius);
              break;
            }
            x = frameX + r * fixed.radius * std::cos(fixed.angle * kRadiansPerDegree);
            y = frameY + r * fixed.radius * std::sin(fixed.angle * kRadiansPerDegree);
            const bool aboutTheCentre = frameX == 0 && frameY == 0;
            double angle = aboutTheCentre ? fixed.angle : std::atan2(y, x) / kRadiansPerDegree;
            if (angle < 0) angle += 360;
            AddLabelToHalvoBillboard(billboard, value ? value.m_str : nullptr, angle, fixed.alignment, false,
                                     aboutTheCentre ? r * fixed.radius : std::hypot(x, y));
            break;
          }
        }
      }
    }
  } catch (...) {
    LogException(kFEOrvelLabelsSource, __LINE__);
  }
  if (switched) {
    try {
      style->put_UseFonts(VARIANT_FALSE);
      graphic->putref_Style(style);
      cached->Refresh(m_SimpleDisplay);
    } catch (...) {
      LogException(kFEOrvelLabelsSource, __LINE__);
    }
  }
  Logger::Debug(L"Exiting AddLabelsToHalvoBillboard...");
}

void FEOrvel::AddLabelToHalvoBillboard(ILabeledBillboard3D* billboard, BSTR Text, double Angle,
                                       vexoGLHAlignOption HOption, bool Auto, double Radius) {
  try {
    Logger::Debug(L"Entering AddLabelToHalvoBillboard...");
    IBillboardLabel3DPtr label = Create<IBillboardLabel3D>(CLSID_BillboardLabel3D);
    label->put_Text(Text);
    label->put_Angle(Angle);
    label->put_HAOption(HOption);
    label->put_AutoArrange(Auto ? VARIANT_TRUE : VARIANT_FALSE);
    label->put_ManualRadius(Radius);
    ILabeledBillboard3DPtr(billboard)->AddLabel(label);
    Logger::Debug(L"Exiting AddLabelToHalvoBillboard...");
  } catch (...) {
    LogException(kFEOrvelLabelsSource, __LINE__);
  }
}

void FEOrvel::GetQUOLTextRGB(IFEGraphic* graphic, LONG* R, LONG* G, LONG* B) {
  *R = *G = *B = 0;
  try {
    Logger::Debug(L"Entering GetQUOLTextRGB...");
    IFEGraphicStylePtr style;
    graphic->get_Style(&style);
    if (!style) return;
    VARIANT_BOOL useFonts = VARIANT_FALSE;
    style->get_UseFonts(&useFonts);
    IColorPtr colour;
    if (useFonts == VARIANT_TRUE) {
      ITextSymbolPtr text;
      style->get_TextSymbol(&text);
      text->get_Color(&colour);
    } else {
      IFillSymbolPtr fill;
      style->get_TextFill(&fill);
      fill->get_Color(&colour);
    }
    if (IRgbColorPtr rgb{colour}) {
      rgb->get_Red(R);
      rgb->get_Green(G);
      rgb->get_Blue(B);
    }
    Logger::Debug(L"Exiting GetQUOLTextRGB...");
  } catch (...) {
    LogException(kFEOrvelLabelsSource, __LINE__);
  }
}

}  // namespace quolddd
