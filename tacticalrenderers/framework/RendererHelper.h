// RendererHelper: the process-wide services every tactical-graphic renderer shares (static members only).
//  - The render pipeline: ProcessObject fills a new tactical graphic from a feature or a tactical element
//    (source, renderer, identifier, style, the shape projected into the display's reference, clean) and reads
//    the modifier texts; InternalRenderFeature re-binds the graphic a display list holds for a feature or adds
//    a new one (leaving on the thread the error information the new one's build left); SpatRefIt stamps the display's reference on built parts; TextFactory hands out the shared
//    vector-text factory; WGS84 the geographic reference of the metric constructions, which turn lengths on
//    the ground into map distances by ConvertMetersToMapDistance.
//  - Identifier and attribute helpers: field lookup through the field-name set (alias before name), the
//    identifier split into its nine parts, echelon texts, mine-type names, the hostile test.
//  - Symbols of explicit colours and of a symbol identifier's affiliation and status.
// Failures of host calls inside the helpers are raised as ComError (E_POINTER for a missing object), except
// where an operation says it returns a code.
#pragma once

#include <numbers>
#include <string>

#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/RendererInterfaces.h"
#include "tacticalrenderers/framework/FieldNumber.h"
#include "tacticalrenderers/shapes/SharedShapes.h"
#include "typelib/SymbolAssemblyInterfaces.h"

struct ISpatialReference;

// The fourteen texts ProcessObject reads for a graphic; the twelve modifiers start as empty strings.
struct GraphicTexts {
  CComBSTR symbolId, function;
  CComBSTR name{L""}, name1{L""}, dtg{L""}, dtg1{L""}, type{L""}, location{L""}, info{L""}, info1{L""},
      info2{L""}, direction{L""}, speed{L""}, quantity{L""};
};

// The filled graphic's projected shape, and its parts and symbols to build into (raises E_POINTER without them).
struct GraphicParts {
  IGeometryPtr shape;
  IGeometryCollectionPtr parts;
  IArrayPtr symbols;
};

// The shared constructions of the families are members through SharedShapes (tacticalrenderers/shapes/).
class RendererHelper : public SharedShapes {
 public:
  RendererHelper() = delete;

  static constexpr double kPi = std::numbers::pi;
  // The length of a symbol identifier.
  static constexpr size_t kSymbolIdLength = 15;

  // Pipeline.
  // Fills `pGraphic` from the feature or element `pUnk`. E_FAIL when the source is neither or its projected
  // shape is empty (the texts are then untouched); any other failure stops the filling and is returned.
  static HRESULT ProcessObject(IDisplay* pDisplay, IUnknown* pUnk, IPropertySet* pFieldSet,
                               ITacticalGraphicStyle* pStyle, ITacticalGraphicRenderer* pTGR,
                               ICachedGraphic* pGraphic, GraphicTexts& texts);
  static HRESULT InternalRenderFeature(ICacheRenderer* pCacheRenderer, IDisplay* pDisplay, IFeature* pFeature,
                                       IDisplayList* pDisplayList);
  static GraphicParts PartsOf(ICachedGraphic* graphic);
  static void SpatRefIt(IGeometryCollection* pGeometryCollection, IDisplay* pDisplay);
  static CComPtr<IGraphicTextFactory> TextFactory();
  static CComPtr<ISpatialReference> WGS84();
  // The map distance that `Meters` on the ground stand for at the point (negative for a negative length): on
  // a display without a spatial reference (the globe's 3D pass), the span of longitude those metres cover on the
  // point's parallel (111132.875 m a degree on the equator, shrunk by the cosine of the latitude); on a map in a
  // reference, the length at the map's scale east-west at the point, measured from the point eastwards along its
  // parallel over a span short enough to run straight. The point is not changed. E_POINTER without a point or
  // transformation; E_INVALIDARG (with error information) for a length that is not a finite number, reaches
  // more than half way round the earth or has no finite map distance.
  static double ConvertMetersToMapDistance(double Meters, IPoint* pPoint, IDisplayTransformation* pDT);
  // How long on the map a length on the ground north-south is at the point, for each map unit the same length
  // east-west (ConvertMetersToMapDistance) takes: on a display without a spatial reference, whose coordinates
  // the conversion takes as longitudes and latitudes on the ground (the globe's 3D pass), a span of latitude is
  // the cosine of the latitude of the span of longitude; 1 on a map in a spatial reference (a projected map
  // keeps shapes, and a map in longitude and latitude is drawn at the scale of the parallel) and at a latitude
  // at or beyond a pole. E_POINTER without a point or transformation.
  static double NorthSouthShare(IPoint* pPoint, IDisplayTransformation* pDT);
  // The spatial reference a shape is drawn in on the display: the display transformation's; on a display
  // without one, whose coordinates are taken as longitudes and latitudes (the globe's 3D pass), WGS 1984 for a
  // shape of a projected system, none for any other (its coordinates drawn as they are).
  static CComPtr<ISpatialReference> ReferenceToDrawIn(IGeometry* shape, IDisplayTransformation* pDT);
  // On a display without a spatial reference (the globe's 3D pass), a line or area in longitudes and
  // latitudes is changed in place to run the short way round from each vertex to the next, as a map in a
  // projection draws it (a step between 179.5 E and 179.5 W crosses the antimeridian, not the world; a step of
  // a whole turn, a seam along the antimeridian, is kept), and moved by whole turns to lie nearest the middle of
  // the display's visible bounds; longitudes may then pass 180 or -180. Anything else is left as it is.
  static void TakeTheShortWay(IGeometry* shape, IDisplayTransformation* pDT);
  // A line or area in longitudes and latitudes as TakeTheShortWay takes it (without the move by whole turns),
  // a copy where that changes it, so that its angles and lengths are judged as a map draws them; anything else
  // as it is.
  static IGeometryPtr ShortWayCopy(IGeometry* shape);
  // Releases the process-wide references (library unload).
  static void ShutDown();

  // Identifier and attribute helpers.
  static CComBSTR ReturnAttributeValue(IPropertySet* pFieldSet, IFeature* pFeature, BSTR sFieldName);
  static HRESULT SetSymbolID(IPropertySet* pFieldSet, IFeature* pFeature, BSTR sSymbolID);
  static bool ReturnDirectVis(IPropertySet* pFieldSet, IFeature* pFeature, ITacticalElement* pTE);
  static double ReturnDirection(IPropertySet* pFieldSet, IFeature* pFeature, ITacticalElement* pTE);
  // The Direction field's or property's value as a number (empty when it holds the unset direction, -999).
  static FieldNumber ReturnDirectionNumber(IPropertySet* pFieldSet, IFeature* pFeature, ITacticalElement* pTE);
  // The length in metres above 0 that the Direction field or property holds as the graphic's size, `what`
  // naming it ("The radius in metres (Direction)"): E_INVALIDARG with the reason as error information when it
  // is empty, no number or not above 0.
  static double ReturnDirectionMetres(IPropertySet* pFieldSet, IFeature* pFeature, ITacticalElement* pTE,
                                      const wchar_t* what);
  // Gives the graphic the direction of movement the Direction field or property holds and whether it is shown
  // (DirectVis); a shown direction that is no number is not shown, and noted as the graphic's shortfall.
  static void ShowDirectionOfMovement(IDirectionAware* pAware, IPropertySet* pFieldSet, IFeature* pFeature,
                                      ITacticalElement* pTE);
  static void DecodeMessageString(BSTR MessageString, quolMessageStringType* pMSType);
  static CComBSTR GetEchelonString(char Echelon);
  static CComBSTR FetchEchelonText(BSTR sSymbolID);
  static CComBSTR GetMineType(BSTR sType);
  // The date-time line of a graphic with two date-time groups: the first alone when the second is empty, else
  // both joined by "-" without blanks (an empty first group gives "-" and the second).
  static CComBSTR DateTimeRange(BSTR dtg, BSTR dtg1);
  static bool IsHostile(BSTR bstrAffil);
  static bool IsGeometryEmpty(IGeometry* ipGeometry);
  // A string resource of the library (its localized library's when one is loaded); empty when missing.
  static CComBSTR LoadResourceString(UINT id);

  // Symbols of a symbol identifier's affiliation (position 2): dashed for status "A" (position 4).
  static HRESULT FetchLineSymbol(BSTR sSymbolID, ILineSymbol** ppSymbol, BSTR* pBstrAffil);
  static HRESULT FetchFillSymbol(BSTR sSymbolID, IFillSymbol** ppSymbol, BSTR* pBstrAffil);
  // Symbols of explicit colours.
  static CComPtr<ILineSymbol> FetchColorLineSymbol(LONG red, LONG green, LONG blue, double Width);
  static CComPtr<ILineSymbol> FetchDashedLineSymbol(LONG red, LONG green, LONG blue, double Width, double Mark,
                                                    double Gap);
  static CComPtr<IFillSymbol> FetchColorFillSymbol(LONG red, LONG green, LONG blue, ILineSymbol* outline);
  static CComPtr<ISimpleFillSymbol> MakeFillSymbol(IRgbColor* color);
  static CComPtr<ISimpleFillSymbol> MakeOutlinedFillSymbol(IRgbColor* color, double width);
  static CComPtr<ISimpleFillSymbol> MakeDashedOutlinedFillSymbol(IRgbColor* color, double width, double mark1,
                                                                 double gap1, double mark2, double gap2);

  // Geometry measures. Line angles are radians counter-clockwise from east; ConstructPointAtAngle takes
  // degrees the same way.
  static bool IsRotationClockwise(IPointCollection* ipPointCollection);
  static double FetchAngle(IPoint* ipP1, IPoint* ipP2);
  static int ReturnInclination(ISegment* pSegment);
  static int Return180Inclination(ISegment* pSegment);
  static CComPtr<IPoint> ConstructPointAtAngle(IPoint* ipOrigin, double Degrees, double Distance);
  static CComPtr<IPoint> ConstructAxisElbowPoint(ISegment* pSegment1, ISegment* pSegment2, double dDistance);
  static CComPtr<IPoint> ReturnPointForPolygon(IArea* pArea);
  static bool IsFinalAngleObtuse(IGeometry* pShape, double dMinAngle, double dMaxAngle);
  static bool IsShapePartArc(IGeometry* pShape);

  // Shape constructions. Azimuths are compass degrees (0 north, clockwise); sizes are full widths.
  static CComPtr<IPolygon> ConstructRectangle(IPoint* ipCenter, double SizeX, double SizeY);
  static CComPtr<IPolyline> ConstructOutlineRectangle(IPoint* ipCenter, double SizeX, double SizeY,
                                                      bool IncludeTopSegment, bool IncludeRightSegment);
  static CComPtr<IPolygon> ConstructTriangle(IPoint* pLocation, double dLength);
  static CComPtr<IPolygon> ConstructTriangleZ(IPoint* pLocation, double dLength, VARIANT_BOOL HasZ);
  static CComPtr<IPolygon> ConstructTriangle2(IPoint* pLocation, double dLength);
  static CComPtr<IPolyline> ConstructInvertedTriangle(IPoint* pLocation, double dLength);
  static CComPtr<ICircularArc> ConstructArc(IPoint* ipOrigin, double Radius, double StartAzimuth, double EndAzimuth);
  static CComPtr<ICircularArc> ConstructArcGrabEndPoints(IPoint* ipOrigin, double Radius, double StartAzimuth,
                                                         double EndAzimuth, IPoint** ppStart, IPoint** ppEnd,
                                                         bool ReverseOrientation);
  static CComPtr<ICircularArc> ConstructCCWRadialArc(double Radius, double StartAzimuth, double RotationDegrees,
                                                     IPoint* ipOrigin);
  static CComPtr<IPolygon> ConstructWedge(IPoint* ipOrigin, double Radius, double StartAzimuth, double EndAzimuth);
  static CComPtr<IPolygon> ConstructPointsWedge(IPoint* ipOrigin, IPoint* ipFrom, IPoint* ipThrough, IPoint* ipTo);
  static CComPtr<IPolygon> ConstructEllipse(IPoint* ipOrigin, double SizeX, double SizeY);
  static CComPtr<IPolyline> ConstructEllipseOutline(IPoint* ipOrigin, double SizeX, double SizeY);
  static CComPtr<IPolyline> ConstructRadialLine(IPoint* ipOrigin, double Angle, double StartDistance, double Length);
  static CComPtr<IPolyline> MakeSimpleLineSegment(IPoint* ipFrom, IPoint* ipTo);
  static CComPtr<ISegment> ConstructTwoPointCurvedSegment(IPoint* ipFrom, IPoint* ipTo, bool CCW);
  static CComPtr<IPolyline> ConstructPointsCurvedLine(IPoint* ipFrom, IPoint* ipThrough, IPoint* ipTo);
  // Makes the geometry Z-aware with every vertex at Z 0.
  static void MakeZAware(IGeometry* geometry);
  // The point at a compass azimuth and radius about the origin.
  static CComPtr<IPoint> PointAtAzimuth(IPoint* ipOrigin, double Azimuth, double Radius);

  // Arrowheads: three points (first arm end, tip, second arm end), closed as a polygon or open as a polyline.
  // The tip is the base line's from point; the arms turn by the half-angle (30 degrees, or dAngle degrees).
  static CComPtr<IGeometry> ConstructArrowHead(ILine* pLine, double dLength);
  static CComPtr<IGeometry> ConstructArrowHeadAngle(ILine* pLine, double dLength, double dAngle);
  static CComPtr<IGeometry> ConstructArrowHead2(ILine* pLine, double dLength);
  static CComPtr<IGeometry> ConstructArrowHeadAngle2(ILine* pLine, double dLength, double dAngle);
  static CComPtr<IGeometry> ConstructArrowHead3(ISegment* pSegment, double dLength);
  static CComPtr<IGeometry> ConstructArrowHead4(ICurve* pCurve, double dLength, double dAlong);
  static CComPtr<IGeometry> ConstructArrowHeadAngle4(ICurve* pCurve, double dLength, double dAlong, double dAngle);

  // Text placement. AddText makes an attribute text of the labelled graphic while there is one, else glyph
  // outlines (each with a fill symbol of the affiliation) appended to the parts and symbols.
  static void AddText(IGraphicTextFactory* pFactory, IGeometryCollection* pGeometryCollection, IArray* pSymbols,
                      const CComBSTR& strAffiliation, const CComBSTR& strText, IPoint* pPoint, double dSize,
                      double dAngle, quolTextJustifyEnum eJustify);
  // The modifier texts around a point graphic: date-time groups to its left, name and location to its right.
  static void ConstructPointText(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                                 IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG, IArray* pSymbolSet,
                                 double dSize);
  static void ConstructClosePointText(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                                      IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG,
                                      IArray* pSymbolSet, double dSize, double dSpacing);
  static void ConstructPointText2(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                                  IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG, BSTR sLocation,
                                  IArray* pSymbolSet, double dSize, double dXOffset, double dTextSize);
  static void ConstructPointText3(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                                  IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG, BSTR sDTG1,
                                  BSTR sLocation, IArray* pSymbolSet, double dSize, double dXOffset, double dTextSize);
  static void ConstructPointText4(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                                  IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG, BSTR sDTG1,
                                  BSTR sLocation, IArray* pSymbolSet, double dSize, double dXOffset,
                                  double dXOffset2, double dTextSize);

  // Stacked texts: `aStrings` (iCount lines, a missing or empty one is blank) as a block at a point or beside
  // an end of a reference line, each line handed to AddText. iIncline is +1 or -1 as ReturnInclination gives it.
  static void ConstructStackedText(IGraphicTextFactory* pFactory, IPoint* pPoint, const CComBSTR& sAffiliation,
                                   IGeometryCollection* pGeometryCollection, const BSTR* aStrings, int iCount,
                                   IArray* pSymbolSet, double dSize, double dAngle, int iIncline,
                                   quolTextJustifyEnum eJustify, ILine* pLine, VARIANT_BOOL bEnd, double dSpace,
                                   double dXOffset, double dYOffset, double dOffsetSize);
  static void ConstructStackedText2(IGraphicTextFactory* pFactory, IPoint* pPoint, const CComBSTR& sAffiliation,
                                    IGeometryCollection* pGeometryCollection, const BSTR* aStrings, int iCount,
                                    IArray* pSymbolSet, double dSize, double dAngle, int iIncline,
                                    quolTextJustifyEnum eJustify, ILine* pLine, VARIANT_BOOL bEnd, double dSpace,
                                    double dXOffset, double dYOffset, bool bAtEnds, double dVerticalSpace,
                                    bool bAllowSpaces);
  static void ConstructStackedText3(IGraphicTextFactory* pFactory, IPoint* pPoint, const CComBSTR& sAffiliation,
                                    IGeometryCollection* pGeometryCollection, const BSTR* aStrings, int iCount,
                                    IArray* pSymbolSet, double dSize, double dAngle, int iIncline,
                                    quolTextJustifyEnum eJustify, ILine* pLine, VARIANT_BOOL bEnd, double dSpace,
                                    double dXOffset, double dYOffset);
  static void ConstructStackedText4(IGraphicTextFactory* pFactory, IPoint* pPoint, const CComBSTR& sAffiliation,
                                    IGeometryCollection* pGeometryCollection, const BSTR* aStrings, int iCount,
                                    IArray* pSymbolSet, double dSize, double dAngle, int iIncline,
                                    quolTextJustifyEnum eJustify, ILine* pLine, VARIANT_BOOL bEnd, double dSpace,
                                    double dXOffset, double dYOffset, double dTextSize);
  // Lines parallel to a line at a distance along it, on a side (+1 right of its direction, -1 left).
  static void ConstructStackedLineText(IGraphicTextFactory* pFactory, const CComBSTR& sAffiliation,
                                       IGeometryCollection* pGeometryCollection, const BSTR* aStrings, int iCount,
                                       IArray* pSymbolSet, double dSize, quolTextJustifyEnum eJustify, ILine* pLine,
                                       double dDistance, double dFirstOffset, int iSide, bool bIsRatio);

  // Texts of lines: labels beyond the ends, texts across a segment, the gap of a segment, and "ENY".
  static void ConstructLineText2(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                                 IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG, BSTR sDTG1,
                                 IArray* pSymbolSet, BSTR sPrefix, double dSize, VARIANT_BOOL bStackPrefix,
                                 BSTR sStackPrefix);
  static void ConstructLineText(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                                IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG, IArray* pSymbolSet,
                                BSTR sPrefix, double dSize, VARIANT_BOOL bStackPrefix, BSTR sStackPrefix);
  static void ConstructPerpendicularText(IGraphicTextFactory* pFactory, ISegment* pSegment,
                                         IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                         int iPerpendicularSide, double dTextSize, double dAlongSegment,
                                         double dFinalOffset, const BSTR* sArray, int iCount, BSTR sAffil);
  static void ConstructForkText(ISegment* pSegment, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                BSTR sName, BSTR sDTG, BSTR sDTG1, BSTR sAffil, BSTR sLocation,
                                double dProjectedTextSize);
  static CComPtr<IPoint> FetchIdealTextPoint(IPoint* ipP1, IPoint* ipP2, double TextSize);
  static CComPtr<IPointCollection> SplitSegment(ISegment* pInSegment, double dFromDistance, double dToDistance);
  // "ENY" twice across the curve, beside it: at each spot's ratio of its length, the spot's side distance (in
  // sizes) to the right of it.
  struct HostileLabelSpot {
    double ratio, side;
  };
  static constexpr HostileLabelSpot kHostileLabelSpots[] = {{0.4, 0.4}, {0.9, 0.5}};
  static void ConstructENY(ICurve* pCurve, IGraphicTextFactory* pTextFactory, IGeometryCollection* pGeometryCollection,
                           IArray* pSymbolSet, BSTR sAffiliation, double dSize);
  // Where ConstructENY centres an "ENY" of the size for a ratio and side distance, and its angle.
  struct TextPlace {
    CComPtr<IPoint> anchor;
    double angle;
  };
  static TextPlace HostileLabelPlace(ICurve* pCurve, double dRatio, double dSide, double dSize);
  static void ConstructLineENYIfNeeded(ICurve* pCurve, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                       BSTR bstrAffil, double size, double percentDistanceAlong);
  static void ConstructBoundaryLineENYIfNeeded(ICurve* pCurve, IGeometryCollection* pGeometryCollection,
                                               IArray* pSymbolSet, BSTR bstrAffil, double dSize);

  // Area texts: the prefixed name and the date-time group at the area's label point; "ENY" on a hostile
  // area's boundary (or at the sides of its envelope).
  static void ConstructAreaText(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                                IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG, IArray* pSymbolSet,
                                BSTR sPrefix, double dSize, VARIANT_BOOL bStackPrefix);
  static void ConstructAreaENYIfNeeded(IGeometry* pBaseShape, IGeometryCollection* pGeometryCollection,
                                       IArray* pSymbolSet, BSTR bstrAffil, double size);
  // As ConstructAreaENYIfNeeded on an outline that carries a text already (its extent `pClearOf`): an "ENY"
  // whose extent would meet it, or the other "ENY"'s, moves along the outline, a quarter of the size at a
  // time either way, to the nearest place where it meets neither (within 16 sizes; else it stays).
  static void ConstructAreaENYClearOf(IGeometry* pBaseShape, IGeometryCollection* pGeometryCollection,
                                      IArray* pSymbolSet, BSTR bstrAffil, double size, IEnvelope* pClearOf);
  // As ConstructAreaENYIfNeeded on a ring that carries a pattern of width `band` on its inner side (the
  // fortified area's crenels): each "ENY" moved inwards until none of its letters stands in the band.
  static void ConstructAreaENYInsideBand(IGeometry* pRing, IGeometryCollection* pGeometryCollection,
                                         IArray* pSymbolSet, BSTR bstrAffil, double size, double band);
  // Labelled lines: the line in the affiliation symbol (dashed for status "A") with labels beyond both ends.
  static void ConstructLine2(IGeometry* pShape, const CComBSTR& sSymbolID, IGeometryCollection* pGeometryCollection,
                             IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sPrefix, VARIANT_BOOL bStack,
                             BSTR sStackPrefix, IGraphicTextFactory* pFactory, double dProjectedSize,
                             double dProjectedTextSize, BSTR sLocation);
  static void ConstructLine(IGeometry* pShape, const CComBSTR& sSymbolID, IGeometryCollection* pGeometryCollection,
                            IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sPrefix, VARIANT_BOOL bStack,
                            BSTR sStackPrefix, IGraphicTextFactory* pFactory, double dProjectedSize, BSTR sLocation);
  static void ConstructLine3(IGeometry* pShape, const CComBSTR& sSymbolID, IGeometryCollection* pGeometryCollection,
                             IArray* pSymbolSet, BSTR sName, BSTR sName1, BSTR sDTG, BSTR sDTG1, BSTR sType,
                             bool bReverseType, double TextSize);
  // An area with a hollow fill outlined in the affiliation line (dashed for status "A"); and the APP-6A texts of
  // an action point (the name or code inside, the code and a second text beside).
  static void ConstructArea(IGeometry* pShape, const CComBSTR& sSymbolID, IGeometryCollection* pGeometryCollection,
                            IArray* pSymbolSet);
  static void ConstructApp6ActionPointText(IPoint* pPoint, const CComBSTR& sSymbolID,
                                           IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                           double dProjectedSize, const CComBSTR& sName, const CComBSTR& sText,
                                           const CComBSTR& sInformation, IGraphicTextFactory* pFactory);

  static CComPtr<IGraphicTextFactory> s_pTextFactory;
  // The graphic whose texts become attribute texts (its style draws with fonts); none otherwise.
  static CComPtr<ILabeledGraphic> s_pLabeledGraphic;
  static VARIANT_BOOL s_vbAllowAPP6ASupport;
  static CComPtr<ISpatialReference> s_pWGS84;
};
