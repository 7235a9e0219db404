// FEOrvel: the symbol picture of a force-element graphic, drawn for the texture of its image key: a square
// of side 128 or a larger power of two, without text and direction line, on the transparency colour; for a
// layer whose billboards keep their size on the screen, drawn at the side they are shown at when that is
// smaller, so that the pictures take what the screen shows and no more.

#include <algorithm>
#include <cmath>

#include "bridge3d/feorvel/FEOrvel.h"
#include "bridge3d/helpers/PlainBitmap.h"
#include "bridge3d/helpers/SICHelfen.h"
#include "bridge3d/helpers/SettingsTable.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/DisplayInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/gdi/Gdi.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/LayerInterfaces.h"
#include "typelib/Logger.h"

namespace quolddd {

namespace {

constexpr wchar_t kFEOrvelImagesSource[] = L"./FEOrvelImages";
constexpr LONG kSmallestImage = 128;
constexpr double kStandInSize = 50;
constexpr LONG kBackground = 0xFEFEFE;

// A friendly frame's picture is this many symbol sizes across (its frame 1.5 wide and 1 high, with room of half
// its height above and below), and the layer's billboard size holds it.
constexpr double kFriendlyPictureSizes = 2;

// Shares of the layer's billboard size nearer 1 than this are 1.
constexpr double kSameShare = 1e-6;

// The smallest picture drawn for a billboard however small it is shown.
constexpr LONG kSmallestShownImage = 16;

// The largest power of two not above the value.
LONG PowerOfTwoBelow(LONG value) {
  LONG side = 1;
  while (side <= value / 2) side *= 2;
  return side;
}

// The whole pixels that hold the value, from kSmallestShownImage.
LONG PixelsHolding(double value) {
  return value < kSmallestShownImage ? kSmallestShownImage : static_cast<LONG>(std::min(std::ceil(value), 1e9));
}

double g_cumulative = 0;
int g_count = 0;

}  // namespace

OLE_HANDLE FEOrvel::GetQUOLBitmap(I3DSettings* settings, IFEGraphic* graphic, const std::wstring* key) {
  ICachedGraphicPtr cached;
  double size = 0;
  bool resized = false;
  OLE_HANDLE bitmap = 0;
  try {
    Logger::Debug(L"Entering GetQUOLBitmap...");
    cached = graphic;
    cached->get_Size(&size);
    if (!(size > 0)) {
      cached->put_Size(kStandInSize);
      resized = true;
      cached->Refresh(m_SimpleDisplay);
    }
    Logger::Debug(L"Exporting QUOL Image...");
    LONG imageSize = kSmallestImage;
    I3DSettingsPtr(settings)->get_QuolImageSize(&imageSize);
    double expand = 1;
    const std::wstring made = key ? std::wstring() : SICHelfen::HashSIC(graphic);
    if (!key) key = &made;
    const double share = PictureShare(graphic, &expand, key);
    bitmap = GetQUOLImage(graphic, imageSize, share * ShownBillboardPixels(settings), expand, key);
  } catch (...) {
    LogException(kFEOrvelImagesSource, __LINE__);
  }
  if (resized) {
    try {
      cached->put_Size(size);
      cached->Refresh(m_SimpleDisplay);
    } catch (...) {
      LogException(kFEOrvelImagesSource, __LINE__);
    }
  }
  Logger::Debug(L"Exiting GetQUOLBitmap...");
  return bitmap;
}

double FEOrvel::PictureShare(IFEGraphic* graphic, double* expand, const std::wstring* givenKey) {
  const std::wstring key = givenKey ? *givenKey : SICHelfen::HashSIC(graphic);
  auto found = m_PictureShares.find(key);
  if (found == m_PictureShares.end()) {
    std::pair<double, double> shareAndExpand{1, 1};
    try {
      // The graphic draws its picture in its frame's box with half the frame's height more above and below,
      // made square; the billboard shows the frame with half a size above and below (a friendly frame's two).
      ICachedGraphicPtr cached(graphic);
      double size = 0;
      cached->get_Size(&size);
      cached->Refresh(m_SimpleDisplay);
      CComPtr<IPolygon> frame;
      graphic->get_FrameArea(&frame);
      CComPtr<IEnvelope> box;
      if (frame) CComQIPtr<IGeometry>(frame)->get_Envelope(&box);
      double width = 0, height = 0;
      if (box) {
        box->get_Width(&width);
        box->get_Height(&height);
      }
      const double drawn = std::max(width, 2 * height), shown = std::max(width, height + size);
      CComPtr<IEnvelope> square;
      double side = 0;
      if (SquareAboutStaffFoot(graphic, &square)) square->get_Width(&side);
      if (size > 0 && side > 0 && std::isfinite(side))
        shareAndExpand = {side / (kFriendlyPictureSizes * size), 1};
      else if (size > 0 && std::isfinite(drawn) && drawn > 0 && std::isfinite(shown))
        shareAndExpand = {shown / (kFriendlyPictureSizes * size), shown / drawn};
    } catch (...) {
      LogException(kFEOrvelImagesSource, __LINE__);
    }
    // A share that differs from 1 by the rounding of the frame's box is 1: the billboard is the layer's size.
    if (std::abs(shareAndExpand.first - 1) < kSameShare) shareAndExpand.first = 1;
    found = m_PictureShares.emplace(key, shareAndExpand).first;
  }
  if (expand) *expand = found->second.second;
  return found->second.first;
}

bool FEOrvel::SquareAboutStaffFoot(IFEGraphic* graphic, IEnvelope** square, double* frameX, double* frameY) {
  CComBSTR symbolId;
  graphic->get_SymbolID(&symbolId);
  const std::wstring sic = Text(symbolId);
  if (sic.size() < 11 || sic[10] < L'A' || sic[10] > L'D') return false;
  ICachedGraphicPtr cached(graphic);
  cached->Refresh(m_SimpleDisplay);
  CComPtr<IGeometry> geometry;
  cached->get_Geometry(&geometry);
  CComQIPtr<IPoint> place(geometry);
  CComPtr<IPolygon> frame;
  graphic->get_FrameArea(&frame);
  CComPtr<IEnvelope> box;
  if (!place || !frame) return false;
  CComQIPtr<IGeometry>(frame)->get_Envelope(&box);
  double x = 0, y = 0, xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  place->QueryCoords(&x, &y);
  if (!box) return false;
  box->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  const double room = 0.5 * (yMax - yMin);
  const double half = std::max({std::abs(xMin - x), std::abs(xMax - x), std::abs(yMin - room - y),
                                std::abs(yMax + room - y)});
  if (!(half > 0) || !std::isfinite(half)) return false;
  double size = 0;
  cached->get_Size(&size);
  if (frameX && frameY && size > 0) {
    *frameX = (0.5 * (xMin + xMax) - x) / (kFriendlyPictureSizes * size);
    *frameY = (0.5 * (yMin + yMax) - y) / (kFriendlyPictureSizes * size);
  }
  IEnvelopePtr around = Create<IEnvelope>(CLSID_Envelope);
  around->PutCoords(x - half, y - half, x + half, y + half);
  *square = around.Detach();
  return true;
}

double FEOrvel::BillboardSize(const std::wstring& uid, double layerSize) const {
  const auto found = m_BillboardShares.find(uid);
  return found == m_BillboardShares.end() ? layerSize : found->second * layerSize;
}

double FEOrvel::ShownBillboardPixels(I3DSettings* settings) {
  const double share = SettingsTable::FEViewShare(settings);
  LONG height = 0;
  if (IGlobeFramePtr frame{m_Viewer.GetInterfacePtr()}; frame && share > 0) frame->get_FrameHeight(&height);
  return height > 0 ? share * height : 0;
}

OLE_HANDLE FEOrvel::GetQUOLImage(IFEGraphic* graphic, LONG size, double shownPixels, double expand,
                                  const std::wstring* givenKey) {
  Logger::Debug(L"Entering GetQUOLImage...");
  if (!graphic) {
    Logger::Warning(L"Cannot retrieve image for null FEGraphic!");
    Logger::Debug(L"Exiting GetQUOLImage...");
    return 0;
  }
  ILabeledGraphicPtr labeled;
  IFEGraphicStylePtr style;
  ILineSymbolPtr directionLine;
  bool prepared = false;
  OLE_HANDLE bitmap = 0;
  try {
    Logger::Debug(L"Getting the SIC code...");
    const std::wstring key = givenKey ? *givenKey : SICHelfen::HashSIC(graphic);
    if (key.empty()) {
      Logger::Warning(L"Skipping due to invalid SIC...");
      return 0;
    }
    const double start = SecondsNow();
    labeled = graphic;
    ICreateBitmapPtr drawer(graphic);
    labeled->put_ShowText(VARIANT_FALSE);
    prepared = true;
    graphic->get_Style(&style);
    style->get_DirectionLineSymbol(&directionLine);
    style->putref_DirectionLineSymbol(nullptr);
    graphic->putref_Style(style);
    IRgbColorPtr background = Create<IRgbColor>(CLSID_RgbColor);
    LogComError(background->put_RGB(kBackground), kFEOrvelImagesSource, __LINE__);
    LONG side = size;
    if (side < kSmallestImage) {
      Logger::Trace(L"Invalid QUOL Image Size: %d; substituting %d...", static_cast<int>(size),
                    static_cast<int>(kSmallestImage));
      side = kSmallestImage;
    }
    CComBSTR symbolId;
    graphic->get_SymbolID(&symbolId);
    const std::wstring sic = Text(symbolId);
    if (sic.size() >= 12 && sic[10] == L'-' && sic[11] == L'-') side = kSmallestImage;
    side = PowerOfTwoBelow(side);
    // Shown smaller, the picture is drawn at the side it is shown at, without the fringe its edges' smoothing
    // against the background would leave (the texture squeezing a larger picture showed none).
    const bool shownSmaller = shownPixels > 0 && PixelsHolding(shownPixels) < side;
    if (shownSmaller) side = PixelsHolding(shownPixels);
    // A headquarters' picture is centred on the foot of its staff, where its billboard stands; another is drawn
    // about its frame as laid out on the bridge's display, each time alike.
    CComPtr<IEnvelope> square;
    const bool aboutTheStaff = SquareAboutStaffFoot(graphic, &square);
    auto draw = [&](IColor* on, OLE_HANDLE* picture) {
      const HRESULT drawn = aboutTheStaff ? ICreateBitmap2Ptr(graphic)->DrawToDIBWithExtent(square, side, side, on, picture)
                                          : drawer->DrawToDIB(m_SimpleDisplay, side, side, expand, on, picture);
      if (LogComError(drawn, kFEOrvelImagesSource, __LINE__) == S_OK) return;
      if (*picture) DeleteObject(static_cast<HBITMAP>(*picture));
      *picture = 0;
    };
    draw(IColorPtr(background), &bitmap);
    // The texture keeps the picture alone, not the surface it was drawn on; shown at its side, its ink alone,
    // taken from a second drawing on black.
    OLE_HANDLE onBlack = 0;
    if (bitmap && shownSmaller) {
      IRgbColorPtr black = Create<IRgbColor>(CLSID_RgbColor);
      LogComError(black->put_RGB(0), kFEOrvelImagesSource, __LINE__);
      draw(IColorPtr(black), &onBlack);
    }
    if (bitmap)
      bitmap = onBlack ? InkedPictureInstead(static_cast<HBITMAP>(bitmap), static_cast<HBITMAP>(onBlack), kBackground)
                       : PlainBitmapInstead(static_cast<HBITMAP>(bitmap));
    g_cumulative += SecondsNow() - start;
    ++g_count;
    Logger::Trace(L"QUOL export cumulative time is %g s for %d unique image(s)..", g_cumulative, g_count);
  } catch (...) {
    LogException(kFEOrvelImagesSource, __LINE__);
    if (bitmap) DeleteObject(static_cast<HBITMAP>(bitmap));
    bitmap = 0;
  }
  if (prepared) {
    try {
      if (style) {
        style->putref_DirectionLineSymbol(directionLine);
        graphic->putref_Style(style);
      }
      labeled->put_ShowText(VARIANT_TRUE);
    } catch (...) {
      LogException(kFEOrvelImagesSource, __LINE__);
    }
  }
  Logger::Debug(L"Exiting GetQUOLImage...");
  return bitmap;
}

}  // namespace quolddd
