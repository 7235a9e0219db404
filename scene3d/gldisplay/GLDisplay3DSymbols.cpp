// GLDisplay3D: the selected host symbol taken apart into the current-symbol members of its kind.
#include "host/display/DisplayClassIds.h"
#include "scene3d/com/ComSupport.h"
#include "scene3d/gldisplay/GLDisplay3D.h"
#include "typelib/Logger.h"

namespace halvo {

namespace {

constexpr wchar_t kSymbolSource[] = L"./GLDisplay3D";

// Copies an RGB colour into the members; the alpha byte is capped at `cap`, and kept as read in `opacity` when
// given. Other colours leave them.
void ReadColour(IColor* colour, LONG* red, LONG* green, LONG* blue, BYTE* alpha, BYTE cap, BYTE* opacity = nullptr) {
  IRgbColorPtr rgb(colour);
  if (!rgb) return;
  rgb->get_Red(red);
  rgb->get_Green(green);
  rgb->get_Blue(blue);
  rgb->get_Transparency(alpha);
  if (opacity) *opacity = *alpha;
  if (*alpha > cap) *alpha = cap;
}

constexpr BYTE kDrawnAlphaCap = 30;

// The layer that draws a line's own stroke: the line itself, or a multi-layer line's first layer that is no
// marker line (the markers are drawn apart); null when it has none.
ILineSymbolPtr StrokeLayerOf(ILineSymbol* line) {
  IMultiLayerLineSymbolPtr layers(line);
  if (!layers) return ILineSymbolPtr(line);
  LONG count = 0;
  layers->get_LayerCount(&count);
  for (LONG i = 0; i < count; ++i) {
    ILineSymbolPtr layer;
    layers->get_Layer(i, &layer);
    if (layer && !IMarkerLineSymbolPtr(layer)) return layer;
  }
  return nullptr;
}

}  // namespace

STDMETHODIMP GLDisplay3D::SetSymbol(ISymbol* symbol) {
  Logger::Debug(L"Entering SetSymbol...");
  if (!symbol) return E_FAIL;
  try {
    if (IMarkerSymbolPtr marker = symbol; marker) {
      StoreMarkerSymbolProperties(marker);
    } else if (ILineSymbolPtr line = symbol; line) {
      StoreLineSymbolProperties(line);
    } else if (IFillSymbolPtr fill = symbol; fill) {
      StoreFillSymbolProperties(fill);
    } else if (ITextSymbolPtr text = symbol; text) {
      StoreTextSymbolProperties(text);
    } else {
      return E_FAIL;
    }
  } catch (...) {
    return Fail(kSymbolSource, __LINE__);
  }
  Logger::Debug(L"Exiting SetSymbol...");
  return S_OK;
}

void GLDisplay3D::StoreMarkerSymbolProperties(IMarkerSymbolPtr pMarker) {
  Logger::Debug(L"Entering StoreMarkerSymbolProperties...");
  try {
    if (pMarker) {
      IColorPtr colour;
      pMarker->get_Color(&colour);
      pMarker->get_Size(&m_MarkerPointSize);
      ReadColour(colour, &m_MarkerRed, &m_MarkerGreen, &m_MarkerBlue, &m_MarkerAlpha, kDrawnAlphaCap);
    }
  } catch (...) {
    Fail(kSymbolSource, __LINE__);
    return;
  }
  Logger::Debug(L"Exiting StoreMarkerSymbolProperties...");
}

void GLDisplay3D::StoreLineSymbolProperties(ILineSymbolPtr pLine) {
  Logger::Debug(L"Entering StoreLineSymbolProperties...");
  try {
    if (pLine) {
      IColorPtr colour;
      pLine->get_Color(&colour);
      ReadColour(colour, &m_LineRed, &m_LineGreen, &m_LineBlue, &m_LineAlpha, kDrawnAlphaCap, &m_LineOpacity);
      pLine->get_Width(&m_LineWidth);
      // A marker line's width is its marker's size: the line under the markers takes its own layers' width,
      // the markers are drawn as their figures.
      m_LineMarkers = LineMarkers::Of(pLine);
      m_LineDrawn = m_LineMarkers.Empty() || m_LineMarkers.DrawsLine();
      if (!m_LineMarkers.Empty()) m_LineWidth = m_LineMarkers.LineWidth();
      // A multi-layer line dashes as its stroke's layer does.
      const ILineSymbolPtr stroke = StrokeLayerOf(pLine);
      if (ISimpleLineSymbolPtr simple = stroke; simple) simple->get_Style(&m_LineStyle);
      m_UseStipple = false;
      if (ICartographicLineSymbolPtr cartographic = stroke; cartographic)
        StoreCartographicLineSymbolProperties(cartographic);
    }
  } catch (...) {
    Fail(kSymbolSource, __LINE__);
    return;
  }
  Logger::Debug(L"Exiting StoreLineSymbolProperties...");
}

void GLDisplay3D::StoreCartographicLineSymbolProperties(ICartographicLineSymbolPtr pLine) {
  Logger::Debug(L"Entering StoreCartographicLineSymbolProperties...");
  try {
    ILinePropertiesPtr properties(pLine);
    if (properties) {
      ITemplatePtr pattern;
      properties->get_Template(&pattern);
      LONG count = 0;
      pattern->get_PatternElementCount(&count);
      if (count > 0) {
        double mark = 0, gap = 0;
        pattern->QueryPatternElement(0, &mark, &gap);
        const double scale = (mark + gap) * 0.0625;
        if (scale > 0) {
          mark /= scale;
          gap /= scale;
        }
        // The pattern keeps the mark to gap ratio over 16 pixels; odd lengths shift by 0 to 16 bits only.
        long blank = static_cast<long>(gap);
        if (blank < 0) blank = 0;
        if (blank > 16) blank = 16;
        m_UseStipple = true;
        m_LineStipple = static_cast<unsigned short>(0xFFFFu >> blank);
      }
    }
  } catch (...) {
    Fail(kSymbolSource, __LINE__);
    return;
  }
  Logger::Debug(L"Exiting StoreCartographicLineSymbolProperties...");
}

void GLDisplay3D::StoreFillSymbolProperties(IFillSymbolPtr pFill) {
  Logger::Debug(L"Entering StoreFillSymbolProperties...");
  try {
    if (pFill) {
      if (IMultiLayerFillSymbolPtr layers = pFill; layers) {
        m_DisplayFillOption = vexoGLDisplayFillSimple;
        m_FillStyle = vexoSFSNull;
        m_FillRed = m_FillGreen = m_FillBlue = 0;
        m_FillAlpha = m_FillOpacity = kDrawnAlphaCap;
      } else {
        IColorPtr colour;
        pFill->get_Color(&colour);
        ReadColour(colour, &m_FillRed, &m_FillGreen, &m_FillBlue, &m_FillAlpha, kDrawnAlphaCap, &m_FillOpacity);
      }
      ILineSymbolPtr outline;
      pFill->get_Outline(&outline);
      if (!outline) {
        ISimpleLineSymbolPtr made;
        platform::ThrowIfFailed(made.CreateInstance(CLSID_SimpleLineSymbol));
        IRgbColorPtr colour;
        platform::ThrowIfFailed(colour.CreateInstance(CLSID_RgbColor));
        colour->put_Red(m_FillRed);
        colour->put_Green(m_FillGreen);
        colour->put_Blue(m_FillBlue);
        colour->put_Transparency(m_FillOpacity);
        made->put_Color(colour);
        outline = made;
      }
      StoreLineSymbolProperties(outline);
      if (ISimpleFillSymbolPtr simple = pFill; simple) simple->get_Style(&m_FillStyle);
    }
  } catch (...) {
    Fail(kSymbolSource, __LINE__);
    return;
  }
  Logger::Debug(L"Exiting StoreFillSymbolProperties...");
}

void GLDisplay3D::StoreTextSymbolProperties(ITextSymbolPtr pText) {
  Logger::Debug(L"Entering StoreTextSymbolProperties...");
  try {
    if (pText) {
      IColorPtr colour;
      pText->get_Color(&colour);
      ReadColour(colour, &m_TextRed, &m_TextGreen, &m_TextBlue, &m_TextAlpha, 255);
      pText->get_HorizontalAlignment(&m_HorizontalAlignment);
      pText->get_VerticalAlignment(&m_VerticalAlignment);
      pText->get_Angle(&m_TextAngle);
      pText->get_Size(&m_TextSize);
      CComPtr<IFontDisp> font;
      pText->get_Font(&font);
      m_TextFont.Release();
      if (font) font->QueryInterface(IID_IFont, reinterpret_cast<void**>(&m_TextFont));
    }
  } catch (...) {
    Fail(kSymbolSource, __LINE__);
    return;
  }
  Logger::Debug(L"Exiting StoreTextSymbolProperties...");
}

}  // namespace halvo
