// GLDisplay3D: drawn text as one text point per call, at the middle of the geometry's first segment (an
// envelope's top edge), in the display's shared 3D font of the text option, flat text headed along the segment.
#include <cmath>
#include <numbers>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "scene3d/com/ComSupport.h"
#include "scene3d/geo/Geopunctus.h"
#include "scene3d/geo/Vector.h"
#include "scene3d/gldisplay/GLDisplay3D.h"
#include "typelib/Logger.h"

namespace halvo {

namespace {

// Places one text per call. DrawText reduces the shape to two anchor points, takes the point
// midway between them as the position, and for flat text derives a heading from the anchors or,
// where they coincide, from the text's angle. Font, scale and alignment follow, and PlaceGraphic
// adds the finished text to the group or scene. The helper methods catch their own errors and
// return a fallback such as null, 90 degrees or a scale of 1, so DrawText has to cope with those
// values.
constexpr wchar_t kTextSource[] = L"./GLDisplay3D";
// The display is drawn in degrees: a text's em in GL units (globe radii) per degree of its size.
constexpr double kGLPerDegree = std::numbers::pi / 180.0;

// Throws when the point cannot be created; its callers catch that.
IPointPtr NewPoint(double x, double y, double z) {
  IPointPtr point;
  platform::ThrowIfFailed(point.CreateInstance(CLSID_Point));
  point->PutCoords(x, y);
  point->put_Z(z);
  return point;
}

struct XYZ {
  double x = 0, y = 0, z = 0;
};

// A null point throws E_POINTER, which spares the callers their own checks. The z is passed on as
// read and may be NaN, so callers that calculate with it test for that.
XYZ CoordsOf(IPoint* point) {
  if (!point) throw ComError{E_POINTER};
  XYZ c;
  point->QueryCoords(&c.x, &c.y);
  point->get_Z(&c.z);
  return c;
}

// The azimuth on the ground (degrees clockwise from north) of a text's angle at a point of the latitude: the
// angle (degrees counter-clockwise from east) turns the text among longitudes and latitudes, where a degree of
// longitude is the cosine of the latitude of a degree of latitude on the ground.
double HeadingOnTheGround(double angle, double latitude) {
  constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
  // At latitude 60 a text angle of 45 gives east 0.354 and north 0.707, a heading of about 26.6
  // degrees; on the equator it stays 45.
  const double east = std::cos(angle * kRadiansPerDegree) * std::cos(latitude * kRadiansPerDegree),
               north = std::sin(angle * kRadiansPerDegree);
  // The negated comparison also catches NaN. The fallback is the plain conversion from
  // counter-clockwise from east to clockwise from north.
  if (!(std::abs(east) + std::abs(north) > 0) || !std::isfinite(east) || !std::isfinite(north)) return 90 - angle;
  // East comes first, the reverse of the usual order, so that the angle is counted clockwise from
  // north.
  return std::atan2(east, north) / kRadiansPerDegree;
}

}  // namespace

// Both results stay null on failure and for an empty point collection. Otherwise the caller
// receives a reference to each and has to release it.
void GLDisplay3D::GetGeoAnchors(IGeometryPtr ipGeo, IPoint** ppLeft, IPoint** ppRight) {
  Logger::Debug(L"Entering GetGeoAnchors...");
  *ppLeft = nullptr;
  *ppRight = nullptr;
  try {
    IPointPtr left, right;
    // A lone point serves as both anchors. DrawText recognises equal anchors and then takes the
    // heading from the text angle.
    if (IPointPtr point = ipGeo; point) {
      const XYZ c = CoordsOf(point);
      left = NewPoint(c.x, c.y, c.z);
      right = NewPoint(c.x, c.y, c.z);
    } else if (IEnvelopePtr envelope = ipGeo; envelope) {
      double xmin = 0, ymin = 0, xmax = 0, ymax = 0, zmax = 0;
      envelope->QueryCoords(&xmin, &ymin, &xmax, &ymax);
      envelope->get_ZMax(&zmax);
      // The two ends of the top edge, at the envelope's greatest height.
      left = NewPoint(xmin, ymax, zmax);
      right = NewPoint(xmax, ymax, zmax);
    } else if (IPointCollectionPtr points = ipGeo; points) {
      LONG count = 0;
      points->get_PointCount(&count);
      if (count >= 1) {
        points->get_Point(0, &left);
        // Just the first segment counts, however long the line is; a collection of one point gives
        // that point twice.
        points->get_Point(count >= 2 ? 1 : 0, &right);
      }
    }
    *ppLeft = left.Detach();
    *ppRight = right.Detach();
  } catch (...) {
    Fail(kTextSource, __LINE__);
    return;
  }
  Logger::Debug(L"Exiting GetGeoAnchors...");
}

// Null when either point is missing or the new point cannot be made.
IPointPtr GLDisplay3D::GetCenter(IPointPtr ipFrom, IPointPtr ipTo) {
  Logger::Debug(L"Entering GetCenter...");
  IPointPtr centre;
  try {
    XYZ from = CoordsOf(ipFrom), to = CoordsOf(ipTo);
    // A missing height counts as 0; left as NaN at one end it would make the height of the centre
    // NaN as well.
    if (std::isnan(from.z)) from.z = 0;
    if (std::isnan(to.z)) to.z = 0;
    const float half = 0.5f;
    centre = NewPoint(from.x + (to.x - from.x) * half, from.y + (to.y - from.y) * half,
                      from.z + (to.z - from.z) * half);
  } catch (...) {
    Fail(kTextSource, __LINE__);
    return nullptr;
  }
  Logger::Debug(L"Exiting GetCenter...");
  return centre;
}

// Finds the azimuth from the left to the right point as seen on the globe, by the angle between
// two chords from the starting point: one to a place a degree further north, one to the other end.
double GLDisplay3D::CalculateAzimuth(IPointPtr ipLeft, IPointPtr ipRight) {
  Logger::Debug(L"Entering CalculateAzimuth...");
  // East is the answer for equal points and after an error, so the text then runs along the
  // parallel.
  double azimuth = 90;
  try {
    // Starts as unequal, so a comparison that gives no answer leads on to the calculation.
    LONG same = 1;
    ipLeft->Compare(ipRight, &same);
    if (same != 0) {
      const XYZ left = CoordsOf(ipLeft), right = CoordsOf(ipRight);
      const double plan = Vector(right.x - left.x, right.y - left.y, 0).GetAzimuth();
      if (plan == 0) {
        azimuth = 0;
      } else {
        // The measurement starts from the western end, since a direction in the eastern half has
        // an angle from north equal to its azimuth. A line towards 270 on the equator is measured
        // backwards as 90, and the 180 added below restores 270.
        const bool eastward = plan <= 180;
        const XYZ& start = eastward ? left : right;
        const XYZ& end = eastward ? right : left;
        const Geopunctus from(static_cast<float>(start.y), static_cast<float>(start.x), 0);
        const Geopunctus to(static_cast<float>(end.y), static_cast<float>(end.x), 0);
        const Geopunctus north(from.GetLat() + 1, from.GetLon(), from.GetAltMeters());
        float fx = 0, fy = 0, fz = 0, tx = 0, ty = 0, tz = 0, nx = 0, ny = 0, nz = 0;
        from.ConvertToGLLocation(&fx, &fy, &fz, 0, 1);
        to.ConvertToGLLocation(&tx, &ty, &tz, 0, 1);
        north.ConvertToGLLocation(&nx, &ny, &nz, 0, 1);
        const Vector up(Vector(nx, ny, nz) - Vector(fx, fy, fz));
        const Vector along(Vector(tx, ty, tz) - Vector(fx, fy, fz));
        azimuth = up.AngleToVector(along);
        const Geopunctus leftAt(static_cast<float>(left.y), static_cast<float>(left.x), 0);
        // Tells whether the ends were swapped. `from` and `leftAt` go through the same float
        // casts, so they match exactly when the left point was the start.
        if (from.GetLat() != leftAt.GetLat() || from.GetLon() != leftAt.GetLon() ||
            from.GetAltMeters() != leftAt.GetAltMeters())
          azimuth += 180.0f;
      }
    }
  } catch (...) {
    Fail(kTextSource, __LINE__);
    return 90;
  }
  Logger::Debug(L"Exiting CalculateAzimuth...");
  return azimuth;
}

// The camera's distance to the text divided by its distance to the ground below, which makes
// raised text look as large as it would on the ground. A camera twice as far from the ground as
// from the text gives 0.5.
double GLDisplay3D::NearnessScale(IPointPtr ipAt) {
  try {
    ICameraPtr camera;
    // Without a viewer the camera stays null, the globe camera with it, and the scale is 1.
    if (m_Viewer) m_Viewer->get_Camera(&camera);
    IGlobeCameraPtr globe(camera);
    double latitude = 0, longitude = 0, altitude = 0;
    if (!globe || FAILED(globe->GetObserverLatLonAlt(&latitude, &longitude, &altitude))) return 1;
    const XYZ at = CoordsOf(ipAt);
    const Geopunctus observer(static_cast<float>(latitude), static_cast<float>(longitude), static_cast<float>(altitude));
    const Geopunctus place(static_cast<float>(at.y), static_cast<float>(at.x), std::isnan(at.z) ? 0.0f : static_cast<float>(at.z));
    const Geopunctus ground(place.GetLat(), place.GetLon(), 0);
    float cx = 0, cy = 0, cz = 0, px = 0, py = 0, pz = 0, gx = 0, gy = 0, gz = 0;
    observer.ConvertToGLLocation(&cx, &cy, &cz, 0, 1);
    // The threshold elevation goes in for the text's place only, since the ground point is the
    // measure it is compared with.
    place.ConvertToGLLocation(&px, &py, &pz, static_cast<float>(m_ThresholdElevation), 1);
    ground.ConvertToGLLocation(&gx, &gy, &gz, 0, 1);
    const double toPlace = std::hypot(px - cx, py - cy, pz - cz), toGround = std::hypot(gx - cx, gy - cy, gz - cz);
    // A zero distance would give a scale of 0 or a division by zero, so 1 stands in; a NaN
    // distance fails the test as well.
    return toPlace > 0 && toGround > 0 ? toPlace / toGround : 1;
  } catch (...) {
    return 1;
  }
}

// Null after an error and for a text option other than billboard, flat or flat extruded.
IFont3DPtr GLDisplay3D::GetCurrentFont(IMaterial3DPtr ipCurrentFontMaterial) {
  Logger::Debug(L"Entering GetCurrentFont...");
  IFont3DPtr font;
  try {
    if (m_DisplayTextOption == vexoGLDisplayTextBillboard) {
      font = m_ComFontHelper.LookupBillboardFont(m_TextFont).p;
    } else if (m_DisplayTextOption == vexoGLDisplayTextFlat || m_DisplayTextOption == vexoGLDisplayTextFlatExtruded) {
      font = m_ComFontHelper.LookupExtrudedFont(m_TextFont).p;
      if (IExtrusion3DPtr extrusion = font; extrusion) {
        // Set on each call, so the font follows the current option, colour and alpha. Flat and
        // extruded text come from the same lookup and differ in this switch.
        extrusion->put_EnableExtrusion(m_DisplayTextOption == vexoGLDisplayTextFlatExtruded ? VARIANT_TRUE
                                                                                            : VARIANT_FALSE);
        extrusion->put_EnableAutoExtrusionDepth(VARIANT_TRUE);
        extrusion->put_EnableOutlining(m_EnableOutlining == VARIANT_TRUE ? VARIANT_TRUE : VARIANT_FALSE);
        extrusion->putref_ExtrusionMaterial(ipCurrentFontMaterial);
        extrusion->put_ExtrusionTransparency(Scaled(m_TextAlpha));
        extrusion->putref_OutlineLineSymbol(
            FetchOutlineLineSymbol(m_TextRed, m_TextGreen, m_TextBlue, vexoSLSSolid, 1.0));
      }
    }
  } catch (...) {
    Fail(kTextSource, __LINE__);
    return nullptr;
  }
  Logger::Debug(L"Exiting GetCurrentFont...");
  return font;
}

void GLDisplay3D::SetTextHorizontalAlignment(ITextPoint3DPtr ipText, vexoTextHorizontalAlignment alignment) {
  Logger::Debug(L"Entering SetTextHorizontalAlignment...");
  try {
    // An alignment that is neither centre nor right ends up left.
    vexoGLHAlignOption option = vexoGLHAlignLeft;
    if (alignment == vexoTHACenter) option = vexoGLHAlignCenter;
    if (alignment == vexoTHARight) option = vexoGLHAlignRight;
    ipText->put_HAOption(option);
  } catch (...) {
    Fail(kTextSource, __LINE__);
    return;
  }
  Logger::Debug(L"Exiting SetTextHorizontalAlignment...");
}

void GLDisplay3D::SetTextVerticalAlignment(ITextPoint3DPtr ipText, vexoTextVerticalAlignment alignment) {
  Logger::Debug(L"Entering SetTextVerticalAlignment...");
  try {
    // Stays for an alignment that none of the tests below names.
    vexoGLVAlignOption option = vexoGLVAlignNormal;
    if (alignment == vexoTVATop) option = vexoGLVAlignAbove;
    if (alignment == vexoTVACenter) option = vexoGLVAlignCenter;
    if (alignment == vexoTVABottom) option = vexoGLVAlignBelow;
    ipText->put_VAOption(option);
  } catch (...) {
    Fail(kTextSource, __LINE__);
    return;
  }
  Logger::Debug(L"Exiting SetTextVerticalAlignment...");
}

STDMETHODIMP GLDisplay3D::DrawText(IGeometry* shape, BSTR Text) {
  Logger::Debug(L"Entering DrawText...");
  try {
    if (shape) {
      IPointPtr left, right;
      GetGeoAnchors(IGeometryPtr(shape), &left, &right);
      // A shape that yields no anchors draws nothing, and the call still succeeds.
      if (left && right) {
        ITextPoint3DPtr text;
        platform::ThrowIfFailed(text.CreateInstance(CLSID_TextPoint3D));
        ICallout3DPtr callout(text);
        IGraphic3DPtr graphic(text);
        IMaterial3DPtr material = CreateMaterial(m_TextRed, m_TextGreen, m_TextBlue);
        IPointPtr centre = GetCenter(left, right);
        if (m_DisplayTextOption == vexoGLDisplayTextFlat || m_DisplayTextOption == vexoGLDisplayTextFlatExtruded) {
          LONG same = 1;
          left->Compare(right, &same);
          // The text angle runs counter-clockwise and the heading clockwise, hence the
          // subtraction: along a segment heading 90, an angle of 30 gives 60.
          const double heading = same == 0 ? HeadingOnTheGround(m_TextAngle, CoordsOf(centre).y)
                                           : CalculateAzimuth(left, right) - m_TextAngle;
          IOrientation3DPtr orientation;
          platform::ThrowIfFailed(orientation.CreateInstance(CLSID_Orientation3D));
          orientation->put_Heading(heading);
          // Billboard text is left without an orientation.
          graphic->putref_Orientation(orientation);
        }
        callout->putref_CalloutAnchorLocation(centre);
        callout->putref_CalloutLineSymbol(m_CalloutLineSymbol);
        callout->put_EnableCallout(m_EnableCallouts);
        text->putref_Font(GetCurrentFont(material));
        // A size of 2 with a nearness of 0.5 gives 2 times 0.5 times pi / 180, about 0.01745.
        text->put_TextScale(kGLPerDegree * m_TextSize * NearnessScale(centre));
        SetTextHorizontalAlignment(text, m_HorizontalAlignment);
        SetTextVerticalAlignment(text, m_VerticalAlignment);
        text->put_Text(Text);
        // Last, once the text, font and scale are in place; the centre serves as centroid and
        // callout anchor alike.
        PlaceGraphic(graphic, material, m_TextAlpha, centre);
      }
    }
  } catch (...) {
    Fail(kTextSource, __LINE__);
    return E_FAIL;
  }
  Logger::Debug(L"Exiting DrawText...");
  return S_OK;
}

}  // namespace halvo
