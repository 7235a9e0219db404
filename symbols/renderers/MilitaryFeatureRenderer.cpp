/*
 * Draws features with symbols chosen by an identifier read from each feature, and keeps one symbol
 * for each pair of identifier and kind. Draw walks the cursor and passes each feature to
 * DrawFeature, which looks up the symbol, has PrepareSymbol size it, and draws the shape;
 * get_SymbolByFeature uses the same lookup without drawing. The cached symbols are shared by all
 * these paths, so a size applied in one is seen by the next. SetLegendSymbol needs a legend group
 * in place, which MakeLegend creates.
 */
#include "symbols/renderers/MilitaryFeatureRenderer.h"

#include <cmath>
#include <cwctype>

#include "platform/atl/ComError.h"
#include "symbols/renderers/RendererFieldValues.h"
#include "symbols/module/XmlNames.h"
#include "symbols/symbols/SymbolStream.h"
#include "symbols/symbols/SymbolXml.h"
#include "typelib/SymbolClassIds.h"

namespace {

// The field read for the identifier when no column is set.
constexpr const wchar_t* kRendererSymbolIdField = L"Symbol_ID";
constexpr const wchar_t* kRendererLegendId = L"SUGP-----------";
constexpr const wchar_t* kRendererLegendLabel = L"QUOL";
constexpr double kRendererLegendMarkerSize = 8.0;
// Only text of exactly this length is handed to put_SymbolID; with any other length the new symbol
// keeps the identifier it was created with.
constexpr size_t kRendererSymbolIdLength = 15;
// The label height of a line or fill symbol drawn on a display, as a share of its graphic size.
constexpr double kRendererLineFillTextShare = 0.5;

// A missing shape gives vexoGeometryNull, for which SymbolForFeature returns no symbol.
vexoGeometryType ShapeTypeOf(IGeometry* shape) {
  vexoGeometryType type = vexoGeometryNull;
  if (shape) shape->get_GeometryType(&type);
  return type;
}

IGeometryPtr ShapeCopyOf(IFeature* feature) {
  IGeometryPtr shape;
  platform::ThrowIfFailed(feature->get_ShapeCopy(&shape));
  return shape;
}

// NaN never equals itself, so two NaNs are matched explicitly. A cached size starts as NaN and
// therefore differs from every real size.
bool SameSize(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

MilitaryFeatureRenderer::MilitaryFeatureRenderer() = default;

void MilitaryFeatureRenderer::MakeLegend() {
  m_LegendGroup = ILegendGroupPtr(CLSID_LegendGroup);
  SetLegendSymbol(CComBSTR(kRendererLegendId), CComBSTR(kRendererLegendLabel), vexoGeometryPoint);
}

// Rewrites the legend's first class with a new symbol of the kind that suits the geometry. Any
// other geometry type returns early and leaves the legend as it was.
void MilitaryFeatureRenderer::SetLegendSymbol(const CComBSTR& symbolId, const CComBSTR& label, vexoGeometryType type) {
  IQuolSymbolPtr symbol;
  if (type == vexoGeometryPoint || type == vexoGeometryMultipoint) {
    symbol = IQuolSymbolPtr(CLSID_QuolMarkerSymbol);
    platform::ThrowIfFailed(IMarkerSymbolPtr(symbol)->put_Size(kRendererLegendMarkerSize));
  } else if (type == vexoGeometryPolyline) {
    symbol = IQuolSymbolPtr(CLSID_QuolLineSymbol);
  } else if (type == vexoGeometryPolygon) {
    symbol = IQuolSymbolPtr(CLSID_QuolFillSymbol);
  } else {
    return;
  }
  std::wstring id(symbolId ? static_cast<const wchar_t*>(symbolId) : L"", symbolId.Length());
  // Blanks the eleventh and twelfth characters, so the legend shows the symbol without them:
  // "SFGPUCI---AB---" becomes "SFGPUCI--------". The length check keeps replace within the text.
  if (id.size() >= 12) id.replace(10, 2, L"--");
  if (id.size() == kRendererSymbolIdLength) platform::ThrowIfFailed(symbol->put_SymbolID(CComBSTR(id.c_str())));
  LegendSymbolMade(symbol, type);

  LONG classes = 0;
  platform::ThrowIfFailed(m_LegendGroup->get_ClassCount(&classes));
  ILegendClassPtr legendClass;
  // An existing first class is reused and a new one is added only to an empty group, so repeated
  // calls do not make the legend grow.
  if (classes > 0) platform::ThrowIfFailed(m_LegendGroup->get_Class(0, &legendClass));
  else legendClass = ILegendClassPtr(CLSID_LegendClass);
  platform::ThrowIfFailed(legendClass->put_Label(label));
  platform::ThrowIfFailed(legendClass->putref_Symbol(ISymbolPtr(symbol)));
  if (classes == 0) platform::ThrowIfFailed(m_LegendGroup->AddClass(legendClass));
}

MilitaryFeatureRenderer::CachedSymbol* MilitaryFeatureRenderer::SymbolForFeature(IFeature* feature) {
  if (!feature) return nullptr;
  return SymbolForFeature(feature, ShapeTypeOf(ShapeCopyOf(feature)));
}

// Finds or makes the symbol for the feature's identifier and shape type. The result points into
// m_Symbols, so it must not be kept once the cache has been invalidated.
MilitaryFeatureRenderer::CachedSymbol* MilitaryFeatureRenderer::SymbolForFeature(IFeature* feature,
                                                                                 vexoGeometryType shapeType) {
  // A column below 1 names no field: the identifier is then looked up by its field name.
  const LONG index = m_SicColumn >= 1 ? m_SicColumn : rendererfields::FieldIndex(feature, kRendererSymbolIdField);
  CComBSTR text;
  // With no such field the text stays empty. The feature still gets a symbol, cached under the
  // empty identifier, on which no identifier is set.
  if (index >= 0) rendererfields::AsText(rendererfields::ValueAt(feature, index), text);
  std::wstring id(text ? static_cast<const wchar_t*>(text) : L"", text.Length());
  // Upper case makes "sfgp" and "SFGP" share one cache entry.
  for (wchar_t& c : id) c = static_cast<wchar_t>(std::towupper(c));

  SymbolKind kind;
  CLSID clsid;
  switch (shapeType) {
    case vexoGeometryPoint:
    case vexoGeometryMultipoint: kind = SymbolKind::Marker, clsid = CLSID_QuolMarkerSymbol; break;
    case vexoGeometryPolyline: kind = SymbolKind::Line, clsid = CLSID_QuolLineSymbol; break;
    case vexoGeometryPolygon: kind = SymbolKind::Fill, clsid = CLSID_QuolFillSymbol; break;
    default: return nullptr;
  }
  // The kind belongs to the key because the same identifier can occur on a point and on a polygon,
  // which need symbols of different classes.
  auto key = std::make_pair(id, kind);
  auto found = m_Symbols.find(key);
  if (found != m_Symbols.end()) return &found->second;

  IQuolSymbolPtr symbol(clsid);
  platform::ThrowIfFailed(symbol->put_Style(m_Style));
  if (id.size() == kRendererSymbolIdLength) platform::ThrowIfFailed(symbol->put_SymbolID(CComBSTR(id.c_str())));
  return &m_Symbols.emplace(key, CachedSymbol{symbol, std::nan(""), std::nan("")}).first->second;
}

void MilitaryFeatureRenderer::ApplySize(CachedSymbol& cached, IDisplay* display) const {
  // A size of -1 or below leaves the symbol's own size alone. Written as a negated comparison, the
  // test also returns for NaN.
  if (!(m_Size > -1.0)) return;
  // The renderer's size is in points; a line or fill symbol takes its graphic size in map units, so on a
  // display the points are converted (the points themselves would be as many degrees or metres).
  double size = m_Size;
  IDisplayTransformationPtr transformation;
  // Marker symbols take points directly, so only line and fill symbols ask for the transformation.
  if (display && !IMarkerSymbolPtr(cached.symbol)) display->get_DisplayTransformation(&transformation);
  // The size is set back to points on failure, since the failed call may have written to it.
  if (transformation && FAILED(transformation->FromPoints(m_Size, &size))) size = m_Size;
  // The comparison comes after the conversion because the same points give another map size when
  // the scale changes. If 10 points were 50 map units at the last draw and are 100 now, the symbol
  // is updated, with a text size of 50.
  if (SameSize(cached.size, size)) return;
  if (IMarkerSymbolPtr marker = cached.symbol) {
    platform::ThrowIfFailed(marker->put_Size(size));
  } else if (IQuolLineSymbolPtr line = cached.symbol) {
    platform::ThrowIfFailed(line->put_GraphicSize(size));
  } else if (IQuolFillSymbolPtr fill = cached.symbol) {
    platform::ThrowIfFailed(fill->put_GraphicSize(size));
  }
  // Their labels follow, at a share of the graphic: the symbols' own text size is in map units too.
  if (transformation) platform::ThrowIfFailed(cached.symbol->put_TextSize(size * kRendererLineFillTextShare));
  // Recorded only after the setters succeed, so a failed one is tried again at the next call.
  cached.size = size;
}

void MilitaryFeatureRenderer::PrepareSymbol(CachedSymbol& cached, IFeature*, IDisplay* display) {
  ApplySize(cached, display);
}

STDMETHODIMP MilitaryFeatureRenderer::CanRender(IFeatureClass* featureClass, IDisplay*, VARIANT_BOOL* canRender) {
  if (!featureClass) return E_POINTER;
  if (!canRender) return E_POINTER;
  *canRender = VARIANT_FALSE;
  IFieldsPtr fields;
  HRESULT hr = featureClass->get_Fields(&fields);
  if (FAILED(hr) || !fields) return FAILED(hr) ? hr : E_FAIL;
  bool can = false;
  if (m_SicColumn >= 0) {
    LONG count = 0;
    if (FAILED(hr = fields->get_FieldCount(&count))) return hr;
    // Columns count from 0: with 4 fields, column 3 passes and column 4 does not.
    can = m_SicColumn < count;
  } else {
    LONG index = -1;
    fields->FindField(CComBSTR(kRendererSymbolIdField), &index);
    can = index >= 0;
  }
  *canRender = can ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP MilitaryFeatureRenderer::PrepareFilter(IFeatureClass* featureClass, IQueryFilter* filter) {
  if (!featureClass || !filter) return E_INVALIDARG;
  return symbolstream::Guarded(filter, [&] {
    IFieldsPtr fields;
    platform::ThrowIfFailed(featureClass->get_Fields(&fields));
    LONG count = 0;
    platform::ThrowIfFailed(fields->get_FieldCount(&count));
    // Every field is requested, so the identifier is fetched whichever column is set.
    for (LONG i = 0; i < count; ++i) {
      IFieldPtr field;
      platform::ThrowIfFailed(fields->get_Field(i, &field));
      CComBSTR name;
      platform::ThrowIfFailed(field->get_Name(&name));
      platform::ThrowIfFailed(filter->AddField(name));
    }
  });
}

// Draws one feature, or nothing if it is excluded or its shape type has no symbol. Failures are
// thrown, and Draw catches them for each feature.
void MilitaryFeatureRenderer::DrawFeature(IFeature* feature, IDisplay* display) {
  if (m_ExclusionSet) {
    LONG oid = -1;
    VARIANT_BOOL excluded = VARIANT_FALSE;
    // Exclusion needs a clear answer: if the object ID or the lookup fails, the feature is drawn.
    if (SUCCEEDED(feature->get_OID(&oid)) && SUCCEEDED(m_ExclusionSet->Exists(oid, &excluded)) &&
        excluded == VARIANT_TRUE)
      return;
  }
  IGeometryPtr shape = ShapeCopyOf(feature);
  const vexoGeometryType type = ShapeTypeOf(shape);
  // The type is passed along so that the shape is not copied a second time.
  CachedSymbol* cached = SymbolForFeature(feature, type);
  if (!cached) return;
  PrepareSymbol(*cached, feature, display);
  platform::ThrowIfFailed(display->SetSymbol(ISymbolPtr(cached->symbol)));
  switch (type) {
    case vexoGeometryPoint: platform::ThrowIfFailed(display->DrawPoint(shape)); break;
    case vexoGeometryMultipoint: platform::ThrowIfFailed(display->DrawMultipoint(shape)); break;
    case vexoGeometryPolyline: platform::ThrowIfFailed(display->DrawPolyline(shape)); break;
    case vexoGeometryPolygon: platform::ThrowIfFailed(display->DrawPolygon(shape)); break;
    default: break;
  }
  // The first feature drawn supplies the legend's symbol. The flag is cleared last, so if the
  // legend update throws, the next feature tries again.
  if (m_FirstSymbol) {
    CComBSTR id;
    platform::ThrowIfFailed(cached->symbol->get_SymbolID(&id));
    SetLegendSymbol(id, CComBSTR(kRendererLegendLabel), type == vexoGeometryNull ? vexoGeometryPoint : type);
    m_FirstSymbol = false;
  }
}

STDMETHODIMP MilitaryFeatureRenderer::Draw(IFeatureCursor* cursor, vexoDrawPhase phase, IDisplay* display,
                                           ITrackCancel* cancel) {
  // The phase is tested before the arguments, so other phases succeed even with a null cursor or
  // display.
  if (phase != vexoDPGeography) return S_OK;
  if (!cursor || !display) return E_INVALIDARG;
  HRESULT failure = S_OK;
  for (;;) {
    VARIANT_BOOL keepGoing = VARIANT_TRUE;
    // A failed Continue call does not stop the drawing; only a clear answer to stop does.
    if (cancel && SUCCEEDED(cancel->Continue(&keepGoing)) && keepGoing != VARIANT_TRUE) break;
    IFeaturePtr feature;
    HRESULT hr = cursor->NextFeature(&feature);
    // A cursor failure ends the draw at once and takes precedence over a feature failure noted
    // earlier.
    if (FAILED(hr)) return hr;
    if (hr != S_OK || !feature) break;
    // A feature that cannot be drawn is left out and the others still draw; the first failure is the result.
    const HRESULT drawn = symbolstream::Guarded(this, [&] { DrawFeature(feature, display); });
    if (FAILED(drawn) && SUCCEEDED(failure)) failure = drawn;
  }
  if (FAILED(failure))
    return platform::ReportErrorText(L"quolsymbols", IID_IFeatureRenderer, failure,
                                     L"Some features could not be drawn with their military symbols.");
  return S_OK;
}

STDMETHODIMP MilitaryFeatureRenderer::get_SymbolByFeature(IFeature* feature, ISymbol** symbol) {
  if (!feature) return E_INVALIDARG;
  if (!symbol) return E_POINTER;
  *symbol = nullptr;
  // The caller gets a reference to the cached symbol itself, not a copy, so changes made to it
  // show in later draws. With no symbol for the shape, the result stays null.
  return symbolstream::Guarded(this, [&] {
    CachedSymbol* cached = SymbolForFeature(feature);
    if (!cached) return;
    ApplySize(*cached);
    *symbol = ISymbolPtr(cached->symbol).Detach();
  });
}

STDMETHODIMP MilitaryFeatureRenderer::LookupSymbol(VARIANT_BOOL, IFeature* feature, ISymbol** symbol) {
  return get_SymbolByFeature(feature, symbol);
}

STDMETHODIMP MilitaryFeatureRenderer::get_RenderPhase(vexoDrawPhase phase, VARIANT_BOOL* renders) {
  if (!renders) return E_POINTER;
  *renders = phase == vexoDPGeography || phase == vexoDPSelection ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// A null set is refused and the current one stays in place.
STDMETHODIMP MilitaryFeatureRenderer::putref_ExclusionSet(IFeatureIDSet* excluded) {
  if (!excluded) return E_INVALIDARG;
  m_ExclusionSet = excluded;
  return S_OK;
}

namespace {

// Any failure on the way counts as having no symbol. The legend count and the legend group both
// rely on this test, so a count of 0 goes with a null group.
bool FirstClassHasSymbol(ILegendGroup* group) {
  LONG count = 0;
  if (!group || FAILED(group->get_ClassCount(&count)) || count == 0) return false;
  ILegendClassPtr first;
  ISymbolPtr symbol;
  return SUCCEEDED(group->get_Class(0, &first)) && first && SUCCEEDED(first->get_Symbol(&symbol)) && symbol;
}

}  // namespace

STDMETHODIMP MilitaryFeatureRenderer::get_LegendGroupCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = FirstClassHasSymbol(m_LegendGroup) ? 1 : 0;
  return S_OK;
}

STDMETHODIMP MilitaryFeatureRenderer::get_LegendGroup(LONG, ILegendGroup** group) {
  if (!group) return E_POINTER;
  *group = nullptr;
  if (FirstClassHasSymbol(m_LegendGroup)) *group = ILegendGroupPtr(m_LegendGroup).Detach();
  return S_OK;
}

STDMETHODIMP MilitaryFeatureRenderer::get_LegendItem(ILegendItem** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  return S_OK;
}

STDMETHODIMP MilitaryFeatureRenderer::get_SymbolsAreGraduated(VARIANT_BOOL* graduated) {
  if (!graduated) return E_POINTER;
  *graduated = VARIANT_FALSE;
  return S_OK;
}

HRESULT MilitaryFeatureRenderer::GiveStyle(quolSymbologyStyleEnum* style) const {
  if (!style) return E_POINTER;
  *style = m_Style;
  return S_OK;
}

HRESULT MilitaryFeatureRenderer::ChangeStyle(quolSymbologyStyleEnum style) {
  if (style == m_Style) return S_OK;
  m_Style = style;
  m_IsDirty = true;
  // Cached symbols received their style when they were made and the key does not include it, so
  // without this they would go on drawing in the old style.
  InvalidateSymbolCache();
  return S_OK;
}

HRESULT MilitaryFeatureRenderer::GiveSymbolIdColumn(LONG* column) const {
  if (!column) return E_POINTER;
  *column = m_SicColumn;
  return S_OK;
}

HRESULT MilitaryFeatureRenderer::ChangeSymbolIdColumn(LONG column) {
  if (column == m_SicColumn) return S_OK;
  m_SicColumn = column;
  m_IsDirty = true;
  InvalidateSymbolCache();
  return S_OK;
}

HRESULT MilitaryFeatureRenderer::GiveSize(double* size) const {
  if (!size) return E_POINTER;
  *size = m_Size;
  return S_OK;
}

// The order of header, style, column and size is the stream format; ReadLeadingFields must read
// the same types in the same order.
void MilitaryFeatureRenderer::WriteLeadingFields(IStream* stream) const {
  symbolstream::WriteHeader(stream);
  symbolstream::Write<LONG>(stream, m_Style);
  symbolstream::Write<LONG>(stream, m_SicColumn);
  symbolstream::Write<double>(stream, m_Size);
}

// Returns the values without touching the members, so a read that throws part-way leaves the
// renderer's settings unchanged.
MilitaryFeatureRenderer::LeadingFields MilitaryFeatureRenderer::ReadLeadingFields(IStream* stream) {
  symbolstream::ReadHeader(stream);
  LeadingFields fields{};
  fields.style = static_cast<quolSymbologyStyleEnum>(symbolstream::Read<LONG>(stream));
  fields.column = symbolstream::Read<LONG>(stream);
  fields.size = symbolstream::Read<double>(stream);
  return fields;
}

void MilitaryFeatureRenderer::SerializeLeadingElements(IXMLSerializeData* data) const {
  symbolxml::Write(data->AddString(BSTR_XML_ELEMENT_STYLE, symbolxml::StyleText(m_Style)));
  // A column of 0 or below is left out, as is a size of -1 on the next line.
  if (m_SicColumn > 0) symbolxml::Write(data->AddInteger(BSTR_XML_ELEMENT_SICCOLUMN, m_SicColumn));
  if (m_Size != -1.0) symbolxml::Write(data->AddDouble(BSTR_XML_ELEMENT_SIZE, m_Size));
}

MilitaryFeatureRenderer::LeadingFields MilitaryFeatureRenderer::DeserializeLeadingElements(
    IXMLSerializeData* data) const {
  // Column and size start from the renderer's present values, so a missing column element keeps
  // the current column, while the style starts from quolSS2525B and not from m_Style.
  LeadingFields fields{quolSS2525B, m_SicColumn, m_Size};
  symbolxml::ReadStyle(data, BSTR_XML_ELEMENT_STYLE, fields.style);
  const LONG columnIndex = symbolxml::Find(data, BSTR_XML_ELEMENT_SICCOLUMN);
  if (columnIndex >= 0) platform::ThrowIfFailed(data->GetInteger(columnIndex, &fields.column));
  symbolxml::ReadDouble(data, BSTR_XML_ELEMENT_SIZE, fields.size);
  return fields;
}
