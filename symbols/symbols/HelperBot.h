// HelperBot: the symbol library's process-wide helpers. Shared host objects made on first use (the display the
// symbols draw into, the marker background colour, the magenta line and fill that stand in for graphics no
// renderer makes, and the legend symbols of the simple feature renderer), the default fill colour of a marker
// by identifier, and the comparisons, copies and angle conversions the symbols, the group element and the
// renderers share. Operations that make host objects raise the COM error when one cannot be made.
#pragma once

#include "host/base/HostBase.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/QuolTypes.h"
#include "typelib/SymbolAssemblyInterfaces.h"
#include "typelib/SymbolInterfaces.h"

class HelperBot {
 public:
  HelperBot() = default;
  ~HelperBot() = default;

  // The shared host simple display; null when it cannot be made (the next call tries again).
  static IDisplayPtr GetSimpleDisplay();
  // The shared marker background colour, RGB (254, 254, 254).
  static IColorPtr GetMarkerBackColor();
  // The shared magenta (255, 0, 255) simple line of width 2, and the hollow simple fill outlined by it.
  static ISymbolPtr GetSweetMagentaLine();
  static ISymbolPtr GetSweetMagentaFill();

  // The graphic factory of quolcore2 that the library's marker symbols make their force-element graphics with,
  // every attribute label of it switched on: the library's own, so that neither its labels nor its standard
  // reach the graphics of other users of the process.
  static IFEGraphicFactoryPtr GetMarkerGraphicFactory();

  // A new RGB colour of the low bytes of the channels.
  static IColorPtr GetRGBColor(LONG red, LONG green, LONG blue);
  // red | green << 8 | blue << 16 of the colour's channels.
  static COLORREF GetGDIColor(IRgbColorPtr rgb);
  // Both null, or both of the same RGB value.
  static bool ColorsEqual(IColorPtr c1, IColorPtr c2);
  // The affiliation colour of a filled unit identifier, else the shared marker background colour.
  static IColorPtr GetDefaultFillColor(CComBSTR symbolID, quolSymbologyStyleEnum style, bool isFilled);
  // A new simple fill of the colour (the object itself) with a black outline 2 wide; null for no colour.
  static IFillSymbolPtr GetSimpleFillSymbol(IRgbColorPtr rgb);
  // The fill's outline made 2 wide; nothing for no fill or no outline.
  static void MakeFillThicker(IFillSymbolPtr fill);

  // A 15-character identifier of a unit: 2525B "S", "O" or "I" first; APP-6A "S" first, or "G" with "O" third.
  static bool IsUnitSymbolID(CComBSTR symbolID, quolSymbologyStyleEnum style);
  // A new GUID as 36 upper-case hexadecimal digits and hyphens, without braces.
  static CComBSTR GenerateGUID();

  // Equal lengths and characters; a null string equals only a null string.
  static bool CompareBSTR(CComBSTR s1, CComBSTR s2);
  // Equal, or closer than the tolerance, or both NaN: a stream may hold a NaN that no setter takes.
  static bool SameNumber(double a, double b, double tolerance = 0);
  // Both null, or the first finds the second identical or equal. A question that fails counts as unequal.
  static bool CompareClone(IClonePtr a, IClonePtr b);
  // Exactly the same x and y (raises E_POINTER for a null point).
  static bool ComparePoints(IPointPtr p1, IPointPtr p2);
  // The object's clone; null for a null object or a failed clone.
  static IClonePtr CloneIt(IClonePtr source);
  // A new point of the x and y of the given one.
  static IPointPtr CopyPoint(IPointPtr point);
  // A new polygon holding copies of the points, in order.
  static IPointCollectionPtr CopyPointCollectionPolygon(IPointCollectionPtr points);

  // Compass azimuth (clockwise from north) to a mathematical angle (counter-clockwise from east), and back.
  static double AzimuthToGeoDegrees(double azimuth);
  static double GeoToAzimuthDegrees(double angle);

  // Releases the shared objects (the marker factory last), each member emptied before its object goes; called once at detach.
  static void Shutdown();

  static IDisplayPtr s_SimpleDisplay;
  static IColorPtr s_MarkerBackColor;
  static ISymbolPtr s_SweetLine;
  static ISymbolPtr s_SweetFill;
  static IQuolMarkerSymbolPtr s_LegendMarker;
  static IQuolLineSymbolPtr s_LegendLine;
  static IQuolFillSymbolPtr s_LegendFill;
  static IFEGraphicFactoryPtr s_MarkerFactory;
};
