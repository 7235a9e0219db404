// GLDisplay3D: materials and outline line symbols of what is drawn, the settings every new extrusion and
// graphic take, and drawn points as spheres or flat circles.
#include <algorithm>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "scene3d/com/ComSupport.h"
#include "scene3d/gldisplay/GLDisplay3D.h"
#include "typelib/Logger.h"

namespace halvo {

namespace {

// Builds the materials, line symbols and settings that drawn shapes share, and draws points with
// them. A point gets its material first, then takes the form of an ellipsoid or a flat extruded
// circle, and ends in PlaceGraphic, which sets the common properties and adds it to the target
// group or the scene. Colours, sizes and options come from members read at the time of the call,
// so the symbol and the options must be set before drawing. CreateMaterial and
// FetchOutlineLineSymbol answer a failure with null, while GroundStroke and NewColour throw to
// their caller.
constexpr wchar_t kPointSource[] = L"./GLDisplay3D";
// Scene units of graphic size per unit of marker size.
constexpr double kSizePerPoint = 0.00005;
constexpr double kOutlineWidth = 2.0;
// Screen pixels a point: a line on the ground is as wide as a map at 96 dots an inch draws it.
constexpr double kScreenPixelsPerPoint = 96.0 / 72.0;

// Throws when the colour object cannot be created, so callers need a try block around it. The
// channels are passed on as given; a caller that shifts them has to clamp them to 0 to 255 first.
IRgbColorPtr NewColour(LONG R, LONG G, LONG B) {
  IRgbColorPtr colour;
  platform::ThrowIfFailed(colour.CreateInstance(CLSID_RgbColor));
  colour->put_Red(R);
  colour->put_Green(G);
  colour->put_Blue(B);
  return colour;
}

}  // namespace

// Gives one flat colour when `plain` is set, whatever the fill option says, and otherwise follows
// m_DisplayFillOption. DrawPolygonPart sets `plain` for polygons on the ground.
IMaterial3DPtr GLDisplay3D::CreateMaterial(LONG R, LONG G, LONG B, bool plain) {
  Logger::Debug(L"Entering CreateMaterial...");
  IMaterial3DPtr material;
  try {
    IRgbColorPtr start = NewColour(R, G, B);
    if (plain || m_DisplayFillOption == vexoGLDisplayFillSimple) {
      ISimpleMaterial3DPtr simple;
      platform::ThrowIfFailed(simple.CreateInstance(CLSID_SimpleMaterial3D));
      simple->putref_Color(start);
      material = simple;
    } else {
      // The shift stays 0 for a fill option that is neither lighter nor darker, and the gradient
      // then runs between two equal colours.
      LONG shift = 0;
      if (m_DisplayFillOption == vexoGLDisplayFillGradientLighter) shift = 96;
      if (m_DisplayFillOption == vexoGLDisplayFillGradientDarker) shift = -96;
      // Clamped per channel: a red of 200 made lighter is 296 and ends at 255, a red of 50 made
      // darker is -46 and ends at 0.
      auto end = [shift](LONG c) { return std::min<LONG>(255, std::max<LONG>(0, c + shift)); };
      IGradientMaterial3DPtr gradient;
      platform::ThrowIfFailed(gradient.CreateInstance(CLSID_GradientMaterial3D));
      gradient->putref_StartColor(start);
      gradient->putref_EndColor(shift == 0 ? NewColour(R, G, B) : NewColour(end(R), end(G), end(B)));
      material = gradient;
    }
  } catch (...) {
    Fail(kPointSource, __LINE__);
    return nullptr;
  }
  Logger::Debug(L"Exiting CreateMaterial...");
  return material;
}

// Under the automatic option the outline is the given colour at three quarters, under the manual
// option it is m_ManualOutlineColor; with another option the new symbol keeps the colour it was
// created with.
ISimpleLineSymbolPtr GLDisplay3D::FetchOutlineLineSymbol(LONG R, LONG G, LONG B, vexoSimpleLineStyle style,
                                                         double width) {
  Logger::Debug(L"Entering FetchOutlineLineSymbol...");
  ISimpleLineSymbolPtr symbol;
  try {
    platform::ThrowIfFailed(symbol.CreateInstance(CLSID_SimpleLineSymbol));
    symbol->put_Style(style);
    symbol->put_Width(width);
    // The product loses its fraction before it becomes a byte: 255 at a factor of 0.5 is 127.5 and
    // gives 127.
    const BYTE alpha = static_cast<BYTE>(static_cast<LONG>(m_OutlineTransparency * m_FilterAlphaFactor));
    if (m_DisplayOutlineColorOption == vexoGLDisplayOutlineColorAuto) {
      // Fractions are cut off here too, so a channel of 255 becomes 191 and one of 200 becomes
      // 150.
      IRgbColorPtr colour = NewColour(static_cast<LONG>(R * 0.75), static_cast<LONG>(G * 0.75),
                                      static_cast<LONG>(B * 0.75));
      colour->put_Transparency(alpha);
      symbol->put_Color(IColorPtr(colour));
    } else if (m_DisplayOutlineColorOption == vexoGLDisplayOutlineColorManual) {
      // This writes to the member's own colour object, so its transparency is set anew from the
      // current factor on each call.
      m_ManualOutlineColor->put_Transparency(alpha);
      symbol->put_Color(IColorPtr(m_ManualOutlineColor));
    }
  } catch (...) {
    Fail(kPointSource, __LINE__);
    return nullptr;
  }
  Logger::Debug(L"Exiting FetchOutlineLineSymbol...");
  return symbol;
}

// False for a null part, for a part without an envelope and whenever a positive threshold
// elevation lifts the drawing.
bool GLDisplay3D::LiesOnTheGround(IGeometry* part) const {
  if (m_ThresholdElevation > 0 || !part) return false;
  IEnvelopePtr box;
  if (FAILED(part->get_Envelope(&box)) || !box) return false;
  double highest = 0;
  box->get_ZMax(&highest);
  // Written as a negation so that a NaN ZMax, which compares false with everything, counts as on
  // the ground.
  return !(highest > 0);
}

// The stroke takes the line symbol's own colour and m_LineOpacity, not the outline colour options
// that FetchOutlineLineSymbol follows.
ISimpleLineSymbolPtr GLDisplay3D::GroundStroke() {
  ISimpleLineSymbolPtr symbol;
  platform::ThrowIfFailed(symbol.CreateInstance(CLSID_SimpleLineSymbol));
  symbol->put_Style(m_LineStyle);
  symbol->put_Width(m_LineWidth * kScreenPixelsPerPoint);
  IRgbColorPtr colour = NewColour(m_LineRed, m_LineGreen, m_LineBlue);
  colour->put_Transparency(static_cast<BYTE>(Scaled(m_LineOpacity)));
  symbol->put_Color(IColorPtr(colour));
  return symbol;
}

void GLDisplay3D::SetMaterialFillStyle(IMaterial3DPtr material, vexoSimpleFillStyle style) {
  // The cast carries the number over unchanged, so both enumerations must keep the same values
  // from solid to diagonal cross. A style outside that range falls back to solid.
  const bool known = style >= vexoSFSSolid && style <= vexoSFSDiagonalCross;
  material->put_FillOption(known ? static_cast<vexoGLFillOption>(style) : vexoGLFillSolid);
}

void GLDisplay3D::SetMaterialLineStyle(IMaterial3DPtr material, vexoSimpleLineStyle style) {
  // As with the fill styles, the cast relies on equal values in both enumerations from dash to
  // dash-dot-dot.
  const bool dashed = style >= vexoSLSDash && style <= vexoSLSDashDotDot;
  material->put_LineOption(dashed ? static_cast<vexoGLLineOption>(style) : vexoGLLineSolid);
  // Comes last because a stipple taken from a cartographic line has to replace the option just set
  // from the style.
  if (m_UseStipple) {
    material->put_LineOption(vexoGLLineCustom);
    material->put_CustomStipplePattern(static_cast<LONG>(m_LineStipple));
  }
}

void GLDisplay3D::ApplyExtrusionSettings(IExtrusion3DPtr extrusion, IMaterial3DPtr material, BYTE alpha, LONG R,
                                         LONG G, LONG B, vexoSimpleLineStyle style, double width) {
  ApplyExtrusionSettings(extrusion, material, alpha, FetchOutlineLineSymbol(R, G, B, style, width));
}

// Both overloads end here; the other one only makes the outline from a colour, a style and a
// width. DrawPolygonPart overrides some of these settings afterwards, so its own calls have to
// follow this one.
void GLDisplay3D::ApplyExtrusionSettings(IExtrusion3DPtr extrusion, IMaterial3DPtr material, BYTE alpha,
                                         ISimpleLineSymbolPtr outline) {
  extrusion->put_EnableAutoExtrusionDepth(VARIANT_TRUE);
  extrusion->put_EnableExtrusion(m_EnableExtrusion);
  // VARIANT_TRUE is -1, so the comparison turns any other value of the member into VARIANT_FALSE.
  extrusion->put_EnableOutlining(m_EnableOutlining == VARIANT_TRUE ? VARIANT_TRUE : VARIANT_FALSE);
  extrusion->putref_ExtrusionMaterial(material);
  extrusion->put_ExtrusionTransparency(Scaled(alpha));
  extrusion->putref_OutlineLineSymbol(outline);
}

// The last step for points, polygons and text: the graphic is fully set up before it is added.
// Without a target group m_Scene must be set. A null centroid leaves the graphic's centroid
// untouched, as for polygons, whose geometry already holds their position.
void GLDisplay3D::PlaceGraphic(IGraphic3DPtr graphic, IMaterial3DPtr material, BYTE alpha, IPoint* centroid) {
  if (centroid) graphic->putref_Centroid(centroid);
  graphic->putref_Material(material);
  graphic->put_Transparency(Scaled(alpha));
  graphic->put_Visible(VARIANT_TRUE);
  graphic->put_ThresholdElevation(m_ThresholdElevation);
  // Inside a group the graphic takes the group's name.
  if (m_DisplayTargetGroup) {
    IGraphic3DPtr group(m_DisplayTargetGroup);
    CComBSTR name;
    group->get_Name(&name);
    graphic->put_Name(name);
    m_DisplayTargetGroup->AddGraphic(graphic);
  } else {
    m_Scene->AddGraphic(graphic);
  }
}

STDMETHODIMP GLDisplay3D::DrawPoint(IGeometry* Point) {
  Logger::Debug(L"Entering DrawPoint...");
  try {
    IPointPtr point(Point);
    // A geometry that is not a point, or a null one, draws nothing and still returns S_OK.
    if (point) {
      IMaterial3DPtr material = CreateMaterial(m_MarkerRed, m_MarkerGreen, m_MarkerBlue);
      // A marker of size 8 gives 0.0004 scene units.
      const double size = kSizePerPoint * m_MarkerPointSize;
      IGraphic3DPtr graphic;
      if (m_DisplayPointOption == vexoGLDisplayPointSphere) {
        IEllipsoid3DPtr sphere;
        platform::ThrowIfFailed(sphere.CreateInstance(CLSID_Ellipsoid3D));
        ICallout3DPtr callout(sphere);
        callout->putref_CalloutAnchorLocation(point);
        callout->putref_CalloutLineSymbol(m_CalloutLineSymbol);
        callout->put_EnableCallout(m_EnableCallouts);
        sphere->put_EllipsoidOption(m_EnableOutlining == VARIANT_TRUE ? vexoGLEllipsoidFrameAndFill
                                                                       : vexoGLEllipsoidFrameOnly);
        sphere->putref_GridSymbol(
            FetchOutlineLineSymbol(m_MarkerRed, m_MarkerGreen, m_MarkerBlue, vexoSLSSolid, kOutlineWidth));
        // Equal sizes on the three axes make the ellipsoid a sphere; its position comes from the
        // centroid given to PlaceGraphic.
        sphere->put_XSize(size);
        sphere->put_YSize(size);
        sphere->put_ZSize(size);
        graphic = sphere;
      } else if (m_DisplayPointOption == vexoGLDisplayPointFlatCircle) {
        IGeoExtrusion3DPtr circle;
        platform::ThrowIfFailed(circle.CreateInstance(CLSID_GeoExtrusion3D));
        ApplyExtrusionSettings(IExtrusion3DPtr(circle), material, m_MarkerAlpha, m_MarkerRed, m_MarkerGreen,
                               m_MarkerBlue, vexoSLSSolid, kOutlineWidth);
        circle->put_Type(vexoGLExtrusionTypeAutoEllipse);
        // The square of the size around the point; an empty envelope takes no width or height, so it is given
        // its corners.
        IEnvelopePtr envelope;
        platform::ThrowIfFailed(envelope.CreateInstance(CLSID_Envelope));
        double x = 0, y = 0;
        point->QueryCoords(&x, &y);
        // At (10, 20) with a size of 0.0004 the envelope runs from 9.9998 to 10.0002 and from
        // 19.9998 to 20.0002.
        envelope->PutCoords(x - size / 2, y - size / 2, x + size / 2, y + size / 2);
        circle->putref_Geometry(IGeometryPtr(envelope));
        graphic = circle;
      }
      // Stays null for a point option that is neither sphere nor flat circle, and nothing is added
      // then.
      if (graphic) PlaceGraphic(graphic, material, m_MarkerAlpha, point);
    }
  } catch (...) {
    return Fail(kPointSource, __LINE__);
  }
  Logger::Debug(L"Exiting DrawPoint...");
  return S_OK;
}

STDMETHODIMP GLDisplay3D::DrawMultipoint(IGeometry* multipoint) {
  Logger::Debug(L"Entering DrawMultipoint...");
  try {
    IPointCollectionPtr points(multipoint);
    if (points) {
      LONG count = 0;
      points->get_PointCount(&count);
      for (LONG i = 0; i < count; ++i) {
        IPointPtr point;
        points->get_Point(i, &point);
        // The result is not looked at, so a point that fails does not keep the following ones from
        // being drawn. DrawPoint skips a null point.
        DrawPoint(IGeometryPtr(point));
      }
    }
  } catch (...) {
    return Fail(kPointSource, __LINE__);
  }
  Logger::Debug(L"Exiting DrawMultipoint...");
  return S_OK;
}

}  // namespace halvo
