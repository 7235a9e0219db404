// SceneManager3D: turning COM graphics into renderables (processing by kind, the constructions, the transfer
// of common, callout, material and font properties).
#include <cmath>

#include "scene3d/com/ComSupport.h"
#include "scene3d/geo/Geopunctus.h"
#include "scene3d/geo/PungereHelfen.h"
#include "scene3d/helpers/Corvath.h"
#include "scene3d/helpers/FillStipples.h"
#include "host/geometry/CurveInterfaces.h"
#include "scene3d/renderables/RenderArea.h"
#include "scene3d/renderables/RenderBillboard.h"
#include "scene3d/renderables/RenderLine.h"
#include "scene3d/renderables/RenderEllipsoid.h"
#include "scene3d/renderables/RenderGroup.h"
#include "scene3d/renderables/RenderLabeledBillboard.h"
#include "scene3d/renderables/RenderPartialEllipsoid.h"
#include "scene3d/renderables/RenderTextPoint.h"
#include "scene3d/scene/SceneManager3D.h"
#include "scene3d/scene/SceneSupport.h"
#include "scene3d/textures/Texture3D.h"
#include "typelib/Logger.h"

namespace halvo {

using scene::kSource;
using scene::GeographicOf;
using scene::UIDOf;

// Converts a host point to the geographic position that centroids and callout anchors are stored
// as. A null pointer, or an object that is no geometry, throws E_POINTER, so call it inside a try
// block as the property setters here do. Precise takes y before x: a point with x 10, y 50 and z
// 200 becomes Precise(50, 10, 200).
Geopunctus scene::GeographicOf(IPoint* point) {
  IGeometryPtr geometry(point);
  if (!geometry) throw ComError{E_POINTER};
  CComPtr<IGeometry> geographic = PungereHelfen::Proselytize(geometry);
  IPointPtr where(geographic);
  double x = 0, y = 0, z = 0;
  where->QueryCoords(&x, &y);
  where->get_Z(&z);
  return Geopunctus::Precise(y, x, z);
}

namespace {

// Gives the colour as fractions of one, so a red of 51 becomes 0.2. White is set first and stays
// when the colour is null or not an RGB colour, which lets a line symbol without a usable colour
// still be drawn.
void ReadRGB(IColor* color, double* r, double* g, double* b) {
  *r = *g = *b = 1.0;
  IRgbColorPtr rgb(color);
  if (!rgb) return;
  LONG red = 0, green = 0, blue = 0;
  rgb->get_Red(&red);
  rgb->get_Green(&green);
  rgb->get_Blue(&blue);
  *r = red / 255.0;
  *g = green / 255.0;
  *b = blue / 255.0;
}

// The float counterpart of ReadRGB, without its white fallback: the colour must not be null.
// Callers for whom a colour is optional test it first, as the labelled billboard does with its
// font colour.
void ReadColourOf(IRgbColorPtr colour, float* r, float* g, float* b) {
  LONG red = 0, green = 0, blue = 0;
  colour->get_Red(&red);
  colour->get_Green(&green);
  colour->get_Blue(&blue);
  *r = static_cast<float>(red) / 255.0f;
  *g = static_cast<float>(green) / 255.0f;
  *b = static_cast<float>(blue) / 255.0f;
}

// Gives the 16-bit OpenGL stipple for a line option, a set bit being drawn and the lowest bit
// coming first. Dash, 0x0FFF, is twelve on and four off; dot, 0x0F0F, is four on and four off,
// twice; dash-dot, 0x33FF, is ten on, two off, two on, two off. Solid and unlisted options give
// all bits set. The material is consulted for the custom option alone.
GLushort LinePattern(vexoGLLineOption option, IMaterial3DPtr material) {
  switch (option) {
    case vexoGLLineDash: return 0x0FFF;
    case vexoGLLineDot: return 0x0F0F;
    case vexoGLLineDashDot: return 0x33FF;
    case vexoGLLineDashDotDot: return 0x333F;
    case vexoGLLineCustom: {
      LONG custom = 0;
      material->get_CustomStipplePattern(&custom);
      // A stipple has 16 bits while the property is a LONG, so the upper half is dropped: 0x12345
      // becomes 0x2345.
      return static_cast<GLushort>(custom & 0xFFFF);
    }
    default: return 0xFFFF;
  }
}

}  // namespace

// Finds the GL name under which a graphic is already drawn, so that its rebuilt renderable can be
// constructed with the same name and picking still leads to the same graphic. It has to run before
// the new renderable is placed in a map. A graphic in neither map gets kNoName, as a group member
// or sensor does that is not also in the scene by itself.
GLuint SceneManager3D::LookUpGLName(IGraphic3DPtr pGraphic) {
  Logger::Debug(L"Entering LookUpGLName...");
  GLuint result = kNoName;
  try {
    const CComBSTR uid = UIDOf(pGraphic);
    for (const RenderMap* map : {&m_BillboardMap, &m_OtherMap}) {
      bool found = false;
      for (const auto& entry : *map) {
        auto* renderable = dynamic_cast<GraphicBase*>(entry.second);
        // An entry may hold no renderable. The cast then gives null as well, so this one test
        // covers both that and a renderable of another class.
        if (!renderable) continue;
        const CComBSTR other = renderable->GetUID();
        // UIDs are compared by their characters, with case, and wcscmp must not be given a null
        // string. Two null UIDs count as equal, and a null one never equals one that is set.
        const bool same = (!other.m_str || !uid.m_str) ? (!other.m_str && !uid.m_str)
                                                       : std::wcscmp(other.m_str, uid.m_str) == 0;
        if (!same) continue;
        result = renderable->GetGLName();
        found = true;
        break;
      }
      // A match whose renderable has no name yet does not end the search: the second map may hold
      // the same UID with a real name.
      if (found && result != kNoName) break;
    }
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting LookUpGLName...");
  return result;
}

// Builds the renderable for one graphic, choosing the construction by the interfaces the graphic
// answers to. With AutoAdd the construction places the result in a render map and the graphic
// joins the processed ones. Without it, as for sensors and group members, neither happens and the
// caller must take charge of the returned object. Null comes back for an unknown kind, for an
// extrusion without points and after a failure caught here.
GraphicBase* SceneManager3D::ProcessGraphic(IGraphic3DPtr pGraphic, bool AutoAdd) {
  Logger::Debug(L"Entering ProcessGraphic...");
  GraphicBase* made = nullptr;
  try {
    const GLuint name = LookUpGLName(pGraphic);
    bool built = true;
    // The special kinds must be asked for before the general ones. A labelled billboard is also
    // used as an IBillboard3D and a partial ellipsoid as an IEllipsoid3D, so testing the general
    // interface first would lose the labels or draw the ellipsoid whole.
    if (ILabeledBillboard3DPtr labeled = pGraphic; labeled)
      made = ConstructLabeledBillboardRenderable(name, labeled, AutoAdd);
    else if (IBillboard3DPtr billboard = pGraphic; billboard)
      made = ConstructBillboardRenderable(name, billboard, AutoAdd);
    else if (IGeoExtrusion3DPtr extrusion = pGraphic; extrusion)
      made = ConstructGeoExtrusionRenderable(name, extrusion, AutoAdd);
    else if (IPartialEllipsoid3DPtr partial = pGraphic; partial)
      made = ConstructPartialEllipsoidRenderable(name, partial, AutoAdd);
    else if (IEllipsoid3DPtr ellipsoid = pGraphic; ellipsoid)
      made = ConstructEllipsoidRenderable(name, ellipsoid, AutoAdd);
    else if (IGroupGraphic3DPtr group = pGraphic; group)
      made = ConstructGroupRenderable(name, group, AutoAdd);
    else if (ITextPoint3DPtr text = pGraphic; text)
      made = ConstructTextPointRenderable(name, text, AutoAdd);
    else
      built = false;
    // The flag tells that the kind was recognised, not that a renderable exists: a polyline
    // extrusion with no points yields null here and its graphic still joins the processed ones.
    if (built && AutoAdd) m_ProcessedGraphics->Add(pGraphic);
    // The renderable has just been built from the graphic's current state, so no earlier update
    // request remains to be applied. The level is reset for graphics of unknown kind too.
    if (IUpdate3DPtr update = pGraphic; update) update->put_UpdateLevel(vexoGLUpdateNone);
  } catch (...) {
    Fail(kSource, __LINE__);
    return nullptr;
  }
  Logger::Debug(L"Exiting ProcessGraphic...");
  return made;
}

// Copies what all kinds of graphic share into a renderable. The constructions call it after their
// own properties and before placing the renderable in a map. An exception ends here and is not
// passed on, so the caller carries on with whatever had been set by then. IgnoreMaterial leaves
// the renderable's material alone; Billboard is handed to SetMaterial and permits the shared
// atlas.
void SceneManager3D::SetGraphicBaseProperties(IGraphic3DPtr pGraphic, GraphicBase* pRenderable,
                                              bool IgnoreMaterial, bool Billboard) {
  Logger::Debug(L"Entering SetGraphicBaseProperties...");
  try {
    pRenderable->SetZExaggeration(static_cast<float>(m_BaseExaggeration));
    CComBSTR uid, name;
    IPointPtr centroid;
    vexoGLDisplayOption display = vexoGLDisplayNormal;
    IMaterial3DPtr material;
    VARIANT_BOOL selected = VARIANT_FALSE, visible = VARIANT_FALSE;
    LONG transparency = 255;
    double threshold = 0;
    IOrientation3DPtr orientation;
    pGraphic->get_UID(&uid);
    pGraphic->get_Centroid(&centroid);
    pGraphic->get_DisplayOption(&display);
    pGraphic->get_Material(&material);
    pGraphic->get_Name(&name);
    pGraphic->get_Selected(&selected);
    pGraphic->get_Transparency(&transparency);
    pGraphic->get_Visible(&visible);
    pGraphic->get_ThresholdElevation(&threshold);
    pGraphic->get_Orientation(&orientation);
    double heading = 0, pitch = 0, roll = 0;
    orientation->QueryOrientation(&heading, &pitch, &roll);
    if (!centroid) PungereHelfen::Proselytize(nullptr);
    const Geopunctus where = GeographicOf(centroid);

    // Setting starts only once the graphic has been read and its centroid converted. A graphic
    // without an orientation or centroid therefore fails above, with nothing but the exaggeration
    // changed.
    pRenderable->SetUID(uid);
    pRenderable->SetThresholdElevation(static_cast<float>(threshold));
    pRenderable->SetCentroidLocation(where, false);
    pRenderable->SetWireframe(display == vexoGLDisplayWireframe);
    pRenderable->SetNameBSTR(name);
    pRenderable->SetSelected(selected == VARIANT_TRUE);
    float r = 0, g = 0, b = 0;
    // The selection colour and style belong to the scene, not to the graphic. They are copied into
    // each renderable as it is built, so m_SelectionColor must be set before any graphic is
    // processed.
    ReadColourOf(m_SelectionColor, &r, &g, &b);
    pRenderable->SetSelectionRGB(r, g, b);
    if (m_SelectionOption == vexoGLSelectionOutline) pRenderable->SetSelectOutline();
    else if (m_SelectionOption == vexoGLSelectionOverlay) pRenderable->SetSelectOverlay();
    // The transparency value works as an opacity from 0 to 255: 255 gives alpha 1.0, fully opaque,
    // 51 gives 0.2, and 0 makes the graphic invisible.
    pRenderable->SetAlpha(static_cast<float>(transparency) / 255.0f);
    pRenderable->SetVisible(visible == VARIANT_TRUE);
    pRenderable->SetHeading(static_cast<float>(heading), false);
    pRenderable->SetPitch(static_cast<float>(pitch), false);
    pRenderable->SetRoll(static_cast<float>(roll), false);
    // Groups skip this step, because their members are built through ProcessGraphic and bring
    // materials of their own.
    if (!IgnoreMaterial) {
      RenderMaterial converted;
      SetMaterial(material, &converted, Billboard);
      pRenderable->SetRenderMaterial(converted);
    }
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting SetGraphicBaseProperties...");
}

// Translates a COM material into the native one. The line and fill patterns apply to every
// material; after them the first matching kind, textured, simple or gradient, supplies the
// surface. A material of no such kind keeps the colours that RenderMaterial starts with. Failures
// end here, leaving the material partly filled.
void SceneManager3D::SetMaterial(IMaterial3DPtr pMaterial, RenderMaterial* pRenderMaterial, bool Billboard) {
  Logger::Debug(L"Entering SetMaterial...");
  try {
    vexoGLLineOption line = vexoGLLineSolid;
    vexoGLFillOption fill = vexoGLFillSolid;
    pMaterial->get_LineOption(&line);
    pMaterial->get_FillOption(&fill);
    pRenderMaterial->SetLineOption(LinePattern(line, pMaterial));
    pRenderMaterial->SetFillOption(FillStipples::ForFillStyle(fill));
    if (ITextureMaterial3DPtr textured = pMaterial; textured) {
      ITexture3DPtr texture;
      vexoGLTextureOption mode = vexoGLTextureStretch;
      textured->get_Texture(&texture);
      textured->get_TextureMode(&mode);
      // A billboard stretching a picture of the scene's own textures draws it from the shared atlas.
      TextureAtlas::Cell cell;
      // Only stretched pictures may come from the atlas. Repeating relies on texture coordinates
      // running past the edge of the picture, and inside an atlas that would show the neighbouring
      // cells. The cast gives null for a texture implemented by another class, which then takes
      // the path through its handle, as does an own texture for which AtlasCell returns false.
      auto* own = Billboard && mode == vexoGLTextureStretch ? dynamic_cast<Texture3D*>(texture.GetInterfacePtr()) : nullptr;
      if (own && own->AtlasCell(&cell)) {
        pRenderMaterial->SetTextureCell(cell);
      } else {
        OLE_HANDLE handle = 0;
        texture->get_TextureHandle(&handle);
        pRenderMaterial->SetTexture(static_cast<GLuint>(handle));
      }
      pRenderMaterial->SetTextureRepeat(mode == vexoGLTextureRepeat);
    } else if (ISimpleMaterial3DPtr simple = pMaterial; simple) {
      IRgbColorPtr colour;
      simple->get_Color(&colour);
      float r = 0, g = 0, b = 0;
      ReadColourOf(colour, &r, &g, &b);
      pRenderMaterial->SetColor1RGB(r, g, b);
      // A plain colour fills both ends of the gradient as well, so the two colours agree whichever
      // one is read.
      pRenderMaterial->SetColor2RGB(r, g, b);
      pRenderMaterial->SetGradient(false);
    } else if (IGradientMaterial3DPtr gradient = pMaterial; gradient) {
      IRgbColorPtr start, end;
      float r = 0, g = 0, b = 0;
      gradient->get_StartColor(&start);
      ReadColourOf(start, &r, &g, &b);
      pRenderMaterial->SetColor1RGB(r, g, b);
      gradient->get_EndColor(&end);
      ReadColourOf(end, &r, &g, &b);
      pRenderMaterial->SetColor2RGB(r, g, b);
      pRenderMaterial->SetGradient(true);
    }
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting SetMaterial...");
}

// Copies the leader line, anchor and wind vane settings, for every kind of graphic that also
// answers to ICallout3D. All reading and converting comes before the first setter, so a callout
// without a line symbol or anchor leaves the renderable's callout settings as its constructor made
// them, even where the callout is disabled.
void SceneManager3D::SetCalloutBaseProperties(ICallout3DPtr pCallout, CalloutBase* pRenderable) {
  Logger::Debug(L"Entering SetCalloutBaseProperties...");
  try {
    VARIANT_BOOL enabled = VARIANT_FALSE;
    ISimpleLineSymbolPtr line;
    IPointPtr anchor;
    double azimuth = 0, size = 0;
    pCallout->get_EnableCallout(&enabled);
    pCallout->get_CalloutLineSymbol(&line);
    pCallout->get_CalloutAnchorLocation(&anchor);
    pCallout->get_WindVaneAzimuth(&azimuth);
    pCallout->get_WindVaneSize(&size);
    IColorPtr colour;
    line->get_Color(&colour);
    double r = 1, g = 1, b = 1;
    ReadRGB(colour, &r, &g, &b);
    double width = 0;
    vexoSimpleLineStyle style = vexoSLSSolid;
    line->get_Width(&width);
    line->get_Style(&style);
    // The symbol's style becomes a stipple pattern of the same 16-bit form that LinePattern gives
    // for materials.
    const GLushort pattern = Corvath::ConvertLineStyle(style);
    if (!anchor) PungereHelfen::Proselytize(nullptr);
    const Geopunctus where = GeographicOf(anchor);
    pRenderable->SetEnableCallout(enabled == VARIANT_TRUE);
    pRenderable->SetCalloutRGB(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
    pRenderable->SetCalloutWidth(static_cast<float>(width));
    pRenderable->SetCalloutStyle(pattern);
    pRenderable->SetCalloutLocation(where);
    pRenderable->SetWindVaneAzimuth(static_cast<float>(azimuth));
    pRenderable->SetWindVaneSize(static_cast<float>(size));
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting SetCalloutBaseProperties...");
}

// Shared by whole and partial ellipsoids: the grid line symbol becomes the outline, and the size
// is passed on along three axes. The grid symbol must exist, since its colour, width and style are
// read before anything is set. A symbol without an RGB colour gives a white outline.
void SceneManager3D::SetEllipsoidProperties(IEllipsoid3DPtr pEllipsoid, RenderEllipsoid* pRenderable) {
  Logger::Debug(L"Entering SetEllipsoidProperties...");
  try {
    vexoGLEllipsoidOption option = vexoGLEllipsoidFrameAndFill;
    ISimpleLineSymbolPtr grid;
    pEllipsoid->get_EllipsoidOption(&option);
    pEllipsoid->get_GridSymbol(&grid);
    IColorPtr colour;
    grid->get_Color(&colour);
    double r = 1, g = 1, b = 1, width = 0;
    ReadRGB(colour, &r, &g, &b);
    vexoSimpleLineStyle style = vexoSLSSolid;
    grid->get_Width(&width);
    grid->get_Style(&style);
    double x = 1, y = 1, z = 1;
    pEllipsoid->QuerySize(&x, &y, &z);
    pRenderable->SetOption(option);
    pRenderable->SetOutlineRGB(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
    pRenderable->SetOutlineWidth(static_cast<float>(width));
    pRenderable->SetOutlineStyle(Corvath::ConvertLineStyle(style));
    pRenderable->SetSize(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting SetEllipsoidProperties...");
}

// Builds a whole ellipsoid, also when it serves as a billboard's sensor. Placement comes last, so
// the draw passes find the renderable with its properties already transferred. With AutoAdd the
// map owns the result, and the returned pointer must then not be deleted by the caller; without it
// the caller owns it.
GraphicBase* SceneManager3D::ConstructEllipsoidRenderable(GLuint Name, IEllipsoid3DPtr pEllipsoid, bool AutoAdd) {
  Logger::Debug(L"Entering ConstructEllipsoidRenderable...");
  RenderEllipsoid* made = nullptr;
  try {
    made = new RenderEllipsoid(Name);
    SetEllipsoidProperties(pEllipsoid, made);
    if (ICallout3DPtr callout = pEllipsoid; callout) SetCalloutBaseProperties(callout, made);
    IGraphic3DPtr graphic(pEllipsoid);
    SetGraphicBaseProperties(graphic, made, false);
    if (AutoAdd) PlaceInRenderMap(m_OtherMap, UIDOf(graphic), made);
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting ConstructEllipsoidRenderable...");
  return made;
}

GraphicBase* SceneManager3D::ConstructPartialEllipsoidRenderable(GLuint Name, IPartialEllipsoid3DPtr pEllipsoid,
                                                                 bool AutoAdd) {
  Logger::Debug(L"Entering ConstructPartialEllipsoidRenderable...");
  RenderPartialEllipsoid* made = nullptr;
  try {
    made = new RenderPartialEllipsoid(Name);
    // The starting values describe a complete ellipsoid: once around in azimuth and from pole to
    // pole in inclination.
    double startAzimuth = 0, endAzimuth = 360, startInclination = -90, endInclination = 90;
    VARIANT_BOOL caps = VARIANT_TRUE;
    pEllipsoid->get_StartAzimuth(&startAzimuth);
    pEllipsoid->get_EndAzimuth(&endAzimuth);
    pEllipsoid->get_StartInclination(&startInclination);
    pEllipsoid->get_EndInclination(&endInclination);
    pEllipsoid->get_ShowCaps(&caps);
    made->SetStartAzimuth(static_cast<float>(startAzimuth));
    made->SetEndAzimuth(static_cast<float>(endAzimuth));
    made->SetStartInclination(static_cast<float>(startInclination));
    made->SetEndInclination(static_cast<float>(endInclination));
    made->SetShowCaps(caps == VARIANT_TRUE);
    SetEllipsoidProperties(IEllipsoid3DPtr(pEllipsoid), made);
    if (ICallout3DPtr callout = pEllipsoid; callout) SetCalloutBaseProperties(callout, made);
    IGraphic3DPtr graphic(pEllipsoid);
    SetGraphicBaseProperties(graphic, made, false);
    if (AutoAdd) PlaceInRenderMap(m_OtherMap, UIDOf(graphic), made);
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting ConstructPartialEllipsoidRenderable...");
  return made;
}

GraphicBase* SceneManager3D::ConstructBillboardRenderable(GLuint Name, IBillboard3DPtr pBillboard, bool AutoAdd) {
  Logger::Debug(L"Entering ConstructBillboardRenderable...");
  RenderBillboard* made = nullptr;
  try {
    made = new RenderBillboard(Name);
    // A false result changes only the trace, which then lacks its exit line. The same renderable
    // is returned either way.
    if (!SetBillboardProperties(pBillboard, made, AutoAdd)) return made;
  } catch (...) {
    Fail(kSource, __LINE__);
    return made;
  }
  Logger::Debug(L"Exiting ConstructBillboardRenderable...");
  return made;
}

// Fills a billboard that the caller has already constructed, which lets plain and labelled
// billboards share these steps. Size, sensor, callout and wind vane come first, then the common
// properties, and placement in the map last. An exception that reaches this level gives false and
// leaves the billboard out of the map.
bool SceneManager3D::SetBillboardProperties(IBillboard3DPtr pBillboard, RenderBillboard* made, bool AutoAdd) {
  try {
    double x = 1, y = 1;
    pBillboard->QuerySize(&x, &y);
    IEllipsoid3DPtr sensor;
    pBillboard->get_SensorEllipsoid(&sensor);
    made->SetSize(static_cast<float>(x), static_cast<float>(y));
    if (sensor) {
      // The sensor goes through ProcessGraphic without AutoAdd, so it enters no render map and
      // belongs to this billboard. A partial ellipsoid is accepted too, since its renderable is
      // also a RenderEllipsoid.
      if (GraphicBase* built = ProcessGraphic(IGraphic3DPtr(sensor), false)) {
        // A sensor object that builds as some other kind is no sensor: the billboard goes without one.
        if (auto* ellipsoid = dynamic_cast<RenderEllipsoid*>(built)) made->SetSensorEllipsoid(ellipsoid);
        else delete built;
      }
    }
    if (ICallout3DPtr callout = pBillboard; callout) SetCalloutBaseProperties(callout, made);
    double right = 0, up = 0;
    // The wind vane and standing settings come from optional interfaces. Each is applied only when
    // the graphic has the interface and the call succeeds; otherwise the renderable keeps its own
    // defaults instead of receiving the zeros declared here.
    if (IWindVaneOrigin3DPtr origin = pBillboard; origin && SUCCEEDED(origin->QueryWindVaneOrigin(&right, &up)))
      made->SetWindVaneOrigin(static_cast<float>(right), static_cast<float>(up));
    double staff = 0, arrow = 0, barb = 0;
    if (IWindVaneOrigin3DPtr figure = pBillboard; figure && SUCCEEDED(figure->QueryWindVaneFigure(&staff, &arrow, &barb)))
      made->SetWindVaneFigure(static_cast<float>(staff), static_cast<float>(arrow), static_cast<float>(barb));
    VARIANT_BOOL over = VARIANT_FALSE;
    if (IBillboardStandsOver3DPtr standing = pBillboard; standing && SUCCEEDED(standing->get_StandsOver(&over)))
      made->SetStandsOver(over != VARIANT_FALSE);
    IGraphic3DPtr graphic(pBillboard);
    SetGraphicBaseProperties(graphic, made, false, true);
    const CComBSTR uid = UIDOf(graphic);
    // Billboards have a map of their own because their draw passes run with culling on, while the
    // passes over m_OtherMap run with it off.
    if (AutoAdd) PlaceInRenderMap(m_BillboardMap, uid, made);
  } catch (...) {
    Fail(kSource, __LINE__);
    return false;
  }
  return true;
}

// Adds labels and a font to a billboard and then follows the same steps as a plain one. Labels are
// read only when a host font is available, so without one the billboard is built with no labels at
// all, whatever EnableLabels says.
GraphicBase* SceneManager3D::ConstructLabeledBillboardRenderable(GLuint Name, ILabeledBillboard3DPtr pBillboard,
                                                                 bool AutoAdd) {
  Logger::Debug(L"Entering ConstructLabeledBillboardRenderable...");
  RenderLabeledBillboard* made = nullptr;
  try {
    made = new RenderLabeledBillboard(Name);
    VARIANT_BOOL enabled = VARIANT_TRUE;
    IFont3DPtr font;
    CComPtr<IFont> hostFont;
    pBillboard->get_EnableLabels(&enabled);
    pBillboard->get_Font(&font);
    if (font) font->get_Font(&hostFont);
    made->SetEnableLabels(enabled == VARIANT_TRUE);
    if (hostFont) {
      IRgbColorPtr colour;
      pBillboard->get_FontColor(&colour);
      float r = 1, g = 1, b = 1;
      // An absent font colour leaves the white set above.
      if (colour) ReadColourOf(colour, &r, &g, &b);
      IArrayPtr labels;
      pBillboard->get_Labels(&labels);
      LONG count = 0;
      labels->get_Count(&count);
      for (LONG i = 0; i < count; ++i) {
        IUnknownPtr element;
        labels->get_Element(i, &element);
        IBillboardLabel3DPtr label(element);
        // Elements of the array that are not billboard labels are passed over, and the remaining
        // labels keep their order.
        if (!label) continue;
        CComBSTR text;
        double angle = 0, radius = 0;
        vexoGLHAlignOption align = vexoGLHAlignLeft;
        VARIANT_BOOL autoArrange = VARIANT_TRUE;
        label->get_Text(&text);
        label->get_Angle(&angle);
        label->get_HAOption(&align);
        label->get_AutoArrange(&autoArrange);
        label->get_ManualRadius(&radius);
        RenderLabeledBillboard::Label entry;
        entry.Text = text.m_str ? std::wstring(text.m_str) : std::wstring();
        entry.Angle = static_cast<float>(angle);
        // Right and centre are matched explicitly; any other value falls to left.
        entry.Alignment = align == vexoGLHAlignRight    ? RenderLabeledBillboard::RIGHT
                               : align == vexoGLHAlignCenter ? RenderLabeledBillboard::CENTER
                                                             : RenderLabeledBillboard::LEFT;
        entry.AutoArrange = autoArrange == VARIANT_TRUE;
        entry.Radius = static_cast<float>(radius);
        made->AddLabel(entry);
      }
      // The lookup may give null. The labels stay on the billboard then, and its font is simply
      // not replaced.
      if (BillboardFont* native = m_FontHelper.LookupBillboardFont(hostFont)) made->SetFont(native);
      made->SetFontRGB(r, g, b);
    }
    // This comes after the labels and font because it ends by placing the billboard in the map,
    // where the draw passes can reach it.
    if (!SetBillboardProperties(IBillboard3DPtr(pBillboard), made, AutoAdd)) return made;
  } catch (...) {
    Fail(kSource, __LINE__);
    return made;
  }
  Logger::Debug(L"Exiting ConstructLabeledBillboardRenderable...");
  return made;
}

GraphicBase* SceneManager3D::ConstructTextPointRenderable(GLuint Name, ITextPoint3DPtr pText, bool AutoAdd) {
  Logger::Debug(L"Entering ConstructTextPointRenderable...");
  RenderTextPoint* made = nullptr;
  try {
    made = new RenderTextPoint(Name);
    double scale = 0.0005;
    vexoGLHAlignOption hOption = vexoGLHAlignCenter;
    vexoGLVAlignOption vOption = vexoGLVAlignCenter;
    CComBSTR text;
    pText->get_TextScale(&scale);
    pText->get_HAOption(&hOption);
    pText->get_VAOption(&vOption);
    pText->get_Text(&text);
    made->SetTextScale(static_cast<float>(scale));
    made->SetHOption(hOption);
    made->SetVOption(vOption);
    made->SetText(text.m_str ? text : CComBSTR(L""));
    IFont3DPtr font;
    pText->get_Font(&font);
    if (font) SetFontProperties(font, made);
    if (ICallout3DPtr callout = pText; callout) SetCalloutBaseProperties(callout, made);
    IGraphic3DPtr graphic(pText);
    // The throw is caught just below: the text point is returned without common properties and is
    // not placed in a map.
    if (!graphic) throw ComError{E_POINTER};
    SetGraphicBaseProperties(graphic, made, false);
    const CComBSTR uid = UIDOf(graphic);
    if (AutoAdd) PlaceInRenderMap(m_OtherMap, uid, made);
  } catch (...) {
    Fail(kSource, __LINE__);
    return made;
  }
  Logger::Debug(L"Exiting ConstructTextPointRenderable...");
  return made;
}

// Chooses how a text point is drawn from the interfaces of its font. A billboard font gives
// BILLBOARD mode, an extruded font FLAT, and any other font UPRIGHT. The last two use the same
// native font from the helper and differ only in mode and extrusion. The mode is set even when
// there is no host font to look up.
void SceneManager3D::SetFontProperties(IFont3DPtr pFont, RenderTextPoint* pRenderable) {
  Logger::Debug(L"Entering SetFontProperties...");
  try {
    if (pFont && pRenderable) {
      CComPtr<IFont> hostFont;
      pFont->get_Font(&hostFont);
      if (IBillboardFont3DPtr billboard = pFont; billboard) {
        if (hostFont) pRenderable->SetBillboardFont(m_FontHelper.LookupBillboardFont(hostFont));
        pRenderable->SetMode(TextBase::BILLBOARD);
      } else {
        if (hostFont) pRenderable->SetFlatExtrusionFont(m_FontHelper.LookupExtrusionFlatFont(hostFont));
        if (IExtrudedFont3DPtr extruded = pFont; extruded) {
          pRenderable->SetMode(TextBase::FLAT);
          // Depth, outline and side material of extruded text are properties of the font object,
          // not of the text graphic, so they are transferred from there.
          if (IExtrusion3DPtr extrusion = pFont; extrusion)
            SetExtrusionBaseProperties(extrusion, static_cast<TextBase*>(pRenderable));
        } else {
          pRenderable->SetMode(TextBase::UPRIGHT);
        }
      }
    }
  } catch (...) {
    Fail(kSource, __LINE__);
    return;
  }
  Logger::Debug(L"Exiting SetFontProperties...");
}

namespace {

// Appends the points of a geometry to a line; false when it has none.
bool AppendPoints(IGeometry* geometry, RenderLine* line, bool innerContour) {
  IPointCollectionPtr points(geometry);
  if (!points) return false;
  LONG count = 0;
  points->get_PointCount(&count);
  // This test must stay ahead of StartInnerContour, so that an empty ring does not open a contour
  // without points.
  if (count < 1) return false;
  // The cast is unchecked: pass innerContour as true only with a line that really is a RenderArea,
  // as ConstructGEPolygon does.
  if (innerContour) static_cast<RenderArea*>(line)->StartInnerContour();
  for (LONG i = 0; i < count; ++i) {
    IPointPtr point;
    points->get_Point(i, &point);
    double x = 0, y = 0, z = 0;
    point->QueryCoords(&x, &y);
    point->get_Z(&z);
    // The coordinates are used as they stand, without the conversion GeographicOf makes, so x and
    // y must already be longitude and latitude. As there, y is passed first.
    line->AddGeographicLocation(Geopunctus::Precise(y, x, z));
  }
  return true;
}

}  // namespace

// Builds the line of a polyline extrusion with its points only; ConstructGeoExtrusionRenderable
// adds the remaining properties. A geometry with no points gives null instead of an empty line,
// while a single point is enough to make one.
GraphicBase* SceneManager3D::ConstructGEPolyline(GLuint Name, IGeometryPtr ipGeometry) {
  Logger::Debug(L"Entering ConstructGEPolyline...");
  RenderLine* made = nullptr;
  try {
    IPointCollectionPtr points(ipGeometry);
    LONG count = 0;
    points->get_PointCount(&count);
    if (count >= 1) {
      made = new RenderLine(Name);
      AppendPoints(ipGeometry, made, false);
    }
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting ConstructGEPolyline...");
  return made;
}

// Like ConstructGEPolyline, but makes an area that can have holes. The outer ring has to be added
// first, because each inner ring starts a new contour after the points already there. Null for an
// outer geometry with no points, in which case the inner ones are not looked at.
GraphicBase* SceneManager3D::ConstructGEPolygon(GLuint Name, IGeometryPtr ipGeometry, IArrayPtr ipInnerGeometries) {
  Logger::Debug(L"Entering ConstructGEPolygon...");
  RenderArea* made = nullptr;
  try {
    IPointCollectionPtr points(ipGeometry);
    LONG count = 0;
    points->get_PointCount(&count);
    if (count >= 1) {
      made = new RenderArea(Name);
      AppendPoints(ipGeometry, made, false);
      if (ipInnerGeometries) {
        LONG inner = 0;
        ipInnerGeometries->get_Count(&inner);
        for (LONG i = 0; i < inner; ++i) {
          IUnknownPtr element;
          ipInnerGeometries->get_Element(i, &element);
          IGeometryPtr ring(element);
          // The result is ignored on purpose of form: an inner geometry without points adds no
          // hole and the other rings still count.
          if (ring) AppendPoints(ring, made, true);
        }
      }
    }
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting ConstructGEPolygon...");
  return made;
}

// Serves both geographic extrusions and extruded fonts. The outline symbol and its RGB colour are
// required even when outlining is disabled, as they are read before the first setter; without them
// the extrusion keeps its defaults.
void SceneManager3D::SetExtrusionBaseProperties(IExtrusion3DPtr ipE3D, ExtrusionBase* pEB) {
  Logger::Debug(L"Entering SetExtrusionBaseProperties...");
  try {
    VARIANT_BOOL enabled = VARIANT_TRUE, autoDepth = VARIANT_FALSE, outlining = VARIANT_TRUE;
    double depth = 1.0;
    IMaterial3DPtr material;
    LONG transparency = 255;
    ISimpleLineSymbolPtr outline;
    ipE3D->get_EnableExtrusion(&enabled);
    ipE3D->get_EnableAutoExtrusionDepth(&autoDepth);
    ipE3D->get_ExtrusionDepth(&depth);
    ipE3D->get_ExtrusionMaterial(&material);
    ipE3D->get_ExtrusionTransparency(&transparency);
    ipE3D->get_EnableOutlining(&outlining);
    ipE3D->get_OutlineLineSymbol(&outline);
    IColorPtr colour;
    outline->get_Color(&colour);
    IRgbColorPtr rgb(colour);
    LONG red = 0, green = 0, blue = 0;
    BYTE alpha = 0;
    rgb->get_Red(&red);
    rgb->get_Green(&green);
    rgb->get_Blue(&blue);
    rgb->get_Transparency(&alpha);
    double width = 0;
    vexoSimpleLineStyle style = vexoSLSSolid;
    outline->get_Width(&width);
    outline->get_Style(&style);
    pEB->SetEnableExtrusion(enabled == VARIANT_TRUE);
    pEB->SetEnableAutoExtrusionDepth(autoDepth == VARIANT_TRUE);
    pEB->SetExDepth(static_cast<float>(depth));
    // As with a graphic's own transparency, 255 means opaque. The outline's alpha, a byte, is
    // scaled in the same way below.
    pEB->SetExAlpha(static_cast<float>(transparency) / 255.0f);
    pEB->SetEnableOutline(outlining == VARIANT_TRUE);
    pEB->SetOutlineRGBA(red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f);
    pEB->SetOutlineWidth(static_cast<float>(width));
    pEB->SetOutlineStyle(Corvath::ConvertLineStyle(style));
    RenderMaterial converted;
    // The billboard argument is left at false, so a textured side always binds the texture's own
    // handle and never an atlas cell.
    SetMaterial(material, &converted);
    pEB->SetExRenderMaterial(converted);
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting SetExtrusionBaseProperties...");
}

GraphicBase* SceneManager3D::ConstructGeoExtrusionRenderable(GLuint Name, IGeoExtrusion3DPtr ipGE3D, bool AutoAdd) {
  Logger::Debug(L"Entering ConstructGeoExtrusionRenderable...");
  GraphicBase* made = nullptr;
  try {
    IGeometryPtr geometry;
    IArrayPtr inner;
    vexoGLExtrusionTypeOption type = vexoGLExtrusionTypePolyline;
    ipGE3D->get_Geometry(&geometry);
    ipGE3D->get_InnerGeometries(&inner);
    ipGE3D->get_Type(&type);
    // An automatic ellipse is built exactly like a polygon, from the points its geometry already
    // holds. A type not listed here leaves null, and nothing is placed in the map.
    if (type == vexoGLExtrusionTypePolyline) made = ConstructGEPolyline(Name, geometry);
    else if (type == vexoGLExtrusionTypePolygon || type == vexoGLExtrusionTypeAutoEllipse)
      made = ConstructGEPolygon(Name, geometry, inner);
    if (made) {
      // The downcast holds because both builders return either a RenderLine or a RenderArea, which
      // derives from it. Keep that true when adding another extrusion type.
      SetExtrusionBaseProperties(IExtrusion3DPtr(ipGE3D), static_cast<RenderLine*>(made));
      IGraphic3DPtr graphic(ipGE3D);
      SetGraphicBaseProperties(graphic, made, false);
      if (AutoAdd) PlaceInRenderMap(m_OtherMap, UIDOf(graphic), made);
    }
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting ConstructGeoExtrusionRenderable...");
  return made;
}

// Builds the members first and then the group around them. Each member goes through
// ProcessGraphic, so a group may contain further groups. Members are built without AutoAdd: they
// enter no render map and are reached through the group, which alone is placed in m_OtherMap.
GraphicBase* SceneManager3D::ConstructGroupRenderable(GLuint Name, IGroupGraphic3DPtr pGroup, bool AutoAdd) {
  Logger::Debug(L"Entering ConstructGroupRenderable...");
  RenderGroup* made = nullptr;
  try {
    made = new RenderGroup(Name);
    VARIANT_BOOL asGroup = VARIANT_TRUE;
    pGroup->get_ControlAsGroup(&asGroup);
    made->SetSelectAsGroup(asGroup == VARIANT_TRUE);
    IArrayPtr members;
    pGroup->get_Graphics(&members);
    LONG count = 0;
    members->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      IUnknownPtr element;
      members->get_Element(i, &element);
      IGraphic3DPtr member(element);
      if (!member) continue;
      // A member that yields no renderable, such as one of unknown kind, is left out and the rest
      // of the group is still built.
      if (GraphicBase* built = ProcessGraphic(member, false)) made->AddGraphic(built);
    }
    IGraphic3DPtr graphic(pGroup);
    SetGraphicBaseProperties(graphic, made, true);
    if (AutoAdd) PlaceInRenderMap(m_OtherMap, UIDOf(graphic), made);
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting ConstructGroupRenderable...");
  return made;
}

}  // namespace halvo
