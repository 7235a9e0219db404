// SimpleQuolRenderer: its settings, the label settings and the labels and direction it reads from each
// feature.
#include "symbols/renderers/SimpleQuolRenderer.h"

#include <cmath>

#include "platform/Variant.h"
#include "platform/atl/ComError.h"
#include "symbols/renderers/RendererFieldValues.h"
#include "symbols/symbols/HelperBot.h"
#include "symbols/symbols/SymbolStream.h"

namespace {

// The field and property name of each label, by quolTextLabelEnum value.
constexpr const wchar_t* kSimpleRendererLabelNames[] = {
    L"Name",     L"Name1",    L"Info",   L"Info1",    L"Info2",      L"Location",  L"DTG",
    L"DTG1",     L"EType",    L"Quantity", L"Speed",  L"Parent",     L"SComment",  L"Strength",
    L"EvalRating", L"Alt_Depth", L"HQ",  L"Effective", L"Signature", L"IFFSIF"};
// Must equal the number of names above, since LabelName checks a label against it before indexing
// the table.
constexpr LONG kSimpleRendererLabelCount = 20;
constexpr const wchar_t* kSimpleRendererStaffCommentAlternate = L"Comment";

// Null for a label outside 0 to 19, which the callers turn into E_INVALIDARG.
const wchar_t* LabelName(quolTextLabelEnum label) {
  return label >= 0 && label < kSimpleRendererLabelCount ? kSimpleRendererLabelNames[label] : nullptr;
}

// Only a setting that converts to false hides a label; one that cannot be converted counts as
// shown. Test for VT_EMPTY before calling, because an empty variant converts to false and would
// read as hidden.
bool IsShown(const VARIANT& setting) {
  CComVariant flag;
  return FAILED(VariantChangeType(&flag, &setting, 0, VT_BOOL)) || flag.boolVal != VARIANT_FALSE;
}

}  // namespace

HRESULT SimpleQuolRenderer::FinalConstruct() {
  return symbolstream::Guarded(this, [&] {
    // Empty sets stand for the defaults: labels shown, and fields found by name.
    m_LabelVisSet = IPropertySetPtr(CLSID_PropertySet);
    m_LabelColSet = IPropertySetPtr(CLSID_PropertySet);
    MakeLegend();
  });
}

void SimpleQuolRenderer::FinalRelease() {
  InvalidateSymbolCache();
  if (m_LegendGroup) m_LegendGroup->ClearClasses();
}

// The slots are shared by all simple renderers, so the latest legend symbol of a kind replaces the
// one another renderer put there. Other shape types change no slot.
void SimpleQuolRenderer::LegendSymbolMade(IQuolSymbol* symbol, vexoGeometryType type) {
  if (type == vexoGeometryPoint || type == vexoGeometryMultipoint) HelperBot::s_LegendMarker = IQuolMarkerSymbolPtr(symbol);
  else if (type == vexoGeometryPolyline) HelperBot::s_LegendLine = IQuolLineSymbolPtr(symbol);
  else if (type == vexoGeometryPolygon) HelperBot::s_LegendFill = IQuolFillSymbolPtr(symbol);
}

STDMETHODIMP SimpleQuolRenderer::get_Style(quolSymbologyStyleEnum* style) { return GiveStyle(style); }

STDMETHODIMP SimpleQuolRenderer::put_Style(quolSymbologyStyleEnum style) { return ChangeStyle(style); }

STDMETHODIMP SimpleQuolRenderer::get_SymbolIdColumn(LONG* column) { return GiveSymbolIdColumn(column); }

STDMETHODIMP SimpleQuolRenderer::put_SymbolIdColumn(LONG column) { return ChangeSymbolIdColumn(column); }

STDMETHODIMP SimpleQuolRenderer::get_Size(double* size) { return GiveSize(size); }

STDMETHODIMP SimpleQuolRenderer::put_Size(double size) {
  if (std::isnan(size)) return E_FAIL;
  // -1 is accepted because it is the initial value, so a caller can go back to it; -2 is ignored
  // with S_OK and the former size stays.
  if (size < -1.0) return S_OK;
  m_Size = size;
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP SimpleQuolRenderer::get_TextSize(double* textSize) {
  if (!textSize) return E_POINTER;
  *textSize = m_TextSize;
  return S_OK;
}

STDMETHODIMP SimpleQuolRenderer::put_TextSize(double textSize) {
  if (std::isnan(textSize)) return E_FAIL;
  // At -1 PrepareSymbol gives the symbols no text size.
  if (textSize < -1.0) return S_OK;
  m_TextSize = textSize;
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP SimpleQuolRenderer::get_ShowLabels(VARIANT_BOOL* show) {
  if (!show) return E_POINTER;
  *show = m_ShowLabels;
  return S_OK;
}

STDMETHODIMP SimpleQuolRenderer::put_ShowLabels(VARIANT_BOOL show) {
  if (show == m_ShowLabels) return S_OK;
  m_ShowLabels = show;
  m_IsDirty = true;
  // PrepareSymbol hands over labels only when it has some, so a cached symbol would go on showing
  // its last labels after they are switched off.
  InvalidateSymbolCache();
  return S_OK;
}

CComVariant SimpleQuolRenderer::StoredSetting(IPropertySet* set, const wchar_t* name) {
  CComVariant value;
  // A failed read looks like a missing setting: the value stays VT_EMPTY, as it does for the null
  // name of an invalid label.
  if (set && name) set->GetProperty(CComBSTR(name), &value);
  return value;
}

// Shared by the visibility and column setters. Setting an equal value again costs nothing: the
// dirty flag and the symbol cache are touched only when the stored value really changes.
HRESULT SimpleQuolRenderer::StoreSetting(IPropertySet* set, quolTextLabelEnum label, const CComVariant& value) {
  const wchar_t* name = LabelName(label);
  if (!name) return E_INVALIDARG;
  CComVariant stored = StoredSetting(set, name);
  CComVariant next = value;
  if (stored.vt != VT_EMPTY) {
    if (stored == value) return S_OK;
    // A stored setting keeps its type.
    if (FAILED(VariantChangeType(&next, &value, 0, stored.vt))) next = value;
    // Compared again after the conversion: a new VT_I2 -1 against a stored VT_BOOL true differs in
    // type at first, but becomes the same true here.
    if (next == stored) return S_OK;
  }
  HRESULT hr = set->SetProperty(CComBSTR(name), next);
  if (FAILED(hr)) return hr;
  m_IsDirty = true;
  InvalidateSymbolCache();
  return S_OK;
}

STDMETHODIMP SimpleQuolRenderer::GetLabelVisibility(quolTextLabelEnum label, VARIANT_BOOL* visible) {
  if (!visible) return E_INVALIDARG;
  if (!LabelName(label)) return E_INVALIDARG;
  CComVariant stored = StoredSetting(m_LabelVisSet, LabelName(label));
  *visible = stored.vt == VT_EMPTY || IsShown(stored) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP SimpleQuolRenderer::SetLabelVisibility(quolTextLabelEnum label, VARIANT_BOOL visible) {
  CComVariant value;
  value.vt = VT_I2;
  // Any nonzero input becomes -1, so 1 and VARIANT_TRUE compare as equal in StoreSetting.
  value.iVal = visible ? VARIANT_TRUE : VARIANT_FALSE;
  return StoreSetting(m_LabelVisSet, label, value);
}

STDMETHODIMP SimpleQuolRenderer::SetLabelsVisible(VARIANT_BOOL visible) {
  // A missing setting means shown, so a fresh empty set shows the labels without storing a value
  // for each. This also drops an explicit "SComment" setting, after which the staff comment is
  // read from "Comment" again.
  if (visible) {
    LONG count = 0;
    m_LabelVisSet->get_Count(&count);
    if (count == 0) return S_OK;
    return symbolstream::Guarded(this, [&] {
      m_LabelVisSet = IPropertySetPtr(CLSID_PropertySet);
      m_IsDirty = true;
      InvalidateSymbolCache();
    });
  }
  for (LONG label = 0; label < kSimpleRendererLabelCount; ++label) {
    // A failure stops the loop, and the labels before it keep their new setting.
    HRESULT hr = SetLabelVisibility(static_cast<quolTextLabelEnum>(label), VARIANT_FALSE);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

LONG SimpleQuolRenderer::LabelColumnOf(quolTextLabelEnum label) const {
  CComVariant stored = StoredSetting(m_LabelColSet, LabelName(label));
  CComVariant index;
  // The VT_EMPTY test is needed because an empty variant converts to 0, which would pass for the
  // first field.
  return stored.vt != VT_EMPTY && SUCCEEDED(VariantChangeType(&index, &stored, 0, VT_I4)) ? index.lVal : -1;
}

STDMETHODIMP SimpleQuolRenderer::GetLabelColumn(quolTextLabelEnum label, LONG* column) {
  if (!column) return E_POINTER;
  if (!LabelName(label)) return E_INVALIDARG;
  *column = LabelColumnOf(label);
  return S_OK;
}

STDMETHODIMP SimpleQuolRenderer::SetLabelColumn(quolTextLabelEnum label, LONG column) {
  // The column is not checked here. LoadTextLabel takes a negative one as a lookup by name, so -1
  // undoes an earlier choice.
  return StoreSetting(m_LabelColSet, label, CComVariant(column));
}

// Returns true when the feature has a readable text for the label, even an empty one;
// LoadTextLabels uses this to decide whether the symbol gets a label set at all.
bool SimpleQuolRenderer::LoadTextLabel(IFeature* feature, quolTextLabelEnum label, IPropertySet* labels) const {
  if (!feature || !labels || m_ShowLabels == VARIANT_FALSE) return false;
  const wchar_t* name = LabelName(label);
  CComVariant visibility = StoredSetting(m_LabelVisSet, name);
  // The staff comment reads "SComment" only where that name is shown explicitly, else "Comment".
  if (label == quolLabelStaffComment && (visibility.vt == VT_EMPTY || !IsShown(visibility))) {
    // From here the alternate is the name of the setting, the field and the property. A column of
    // its own is still looked up by the label, so it is the one stored under "SComment".
    name = kSimpleRendererStaffCommentAlternate;
    visibility = StoredSetting(m_LabelVisSet, name);
  }
  if (visibility.vt != VT_EMPTY && !IsShown(visibility)) return false;
  LONG index = LabelColumnOf(label);
  if (index < 0) index = rendererfields::FieldIndex(feature, name);
  // A stored column past the end gives no label and does not fall back to the name: column 7 on a
  // feature with 5 fields ends here.
  if (index < 0 || index >= rendererfields::FieldCount(feature)) return false;
  CComBSTR text;
  if (!rendererfields::AsText(rendererfields::ValueAt(feature, index), text)) return false;
  // An empty text adds no property but still counts as found, so the set is handed over and takes
  // the place of the labels the shared symbol got from an earlier feature.
  if (text.Length() > 0) platform::ThrowIfFailed(labels->SetProperty(CComBSTR(name), CComVariant(text)));
  return true;
}

bool SimpleQuolRenderer::LoadDirection(IFeature* feature, IPropertySet* labels) {
  const LONG directionIndex = rendererfields::FieldIndex(feature, L"Direction");
  if (directionIndex < 0) return false;
  CComVariant direction = rendererfields::ValueAt(feature, directionIndex);
  // Without a direction value "DirectVis" is not read either.
  if (direction.vt == VT_EMPTY || direction.vt == VT_NULL) return false;
  // The symbols read the direction as degrees in a double and the switch as a boolean.
  CComVariant degrees;
  // A text such as "45" becomes 45.0. One that is no number leaves the property out, yet the
  // switch is still read and the result is true.
  if (SUCCEEDED(VariantChangeType(&degrees, &direction, 0, VT_R8)) && !std::isnan(degrees.dblVal))
    platform::ThrowIfFailed(labels->SetProperty(CComBSTR(L"Direction"), degrees));
  const LONG visibleIndex = rendererfields::FieldIndex(feature, L"DirectVis");
  if (visibleIndex >= 0) {
    CComVariant shown = rendererfields::ValueAt(feature, visibleIndex);
    // Integers and booleans only: 0 gives false and other numbers true, while a text or null
    // leaves the switch unset.
    switch (shown.vt) {
      case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4: case VT_INT: case VT_UINT:
      case VT_BOOL: {
        CComVariant flag;
        if (SUCCEEDED(VariantChangeType(&flag, &shown, 0, VT_BOOL)))
          platform::ThrowIfFailed(labels->SetProperty(CComBSTR(L"DirectVis"), flag));
        break;
      }
      default:
        break;
    }
  }
  return true;
}

IPropertySetPtr SimpleQuolRenderer::LoadTextLabels(IFeature* feature) const {
  IPropertySetPtr labels(CLSID_PropertySet);
  bool found = false;
  // The call stands left of the || so that it runs for each label; the other way round, loading
  // would stop after the first one found.
  for (LONG label = 0; label < kSimpleRendererLabelCount; ++label)
    found = LoadTextLabel(feature, static_cast<quolTextLabelEnum>(label), labels) || found;
  // Read even when labels are switched off, since only LoadTextLabel looks at m_ShowLabels.
  found = LoadDirection(feature, labels) || found;
  return found ? labels : nullptr;
}

// Runs before a symbol draws a feature. Features with the same identifier and kind share one
// cached symbol, so the labels are read anew each time, while the text size is given only when it
// changed.
void SimpleQuolRenderer::PrepareSymbol(CachedSymbol& cached, IFeature* feature, IDisplay* display) {
  ApplySize(cached, display);
  // A new symbol's textSize is NaN, which equals nothing, so its first pass gives it any size
  // above -1.
  if (m_TextSize > -1.0 && !(cached.textSize == m_TextSize)) {
    platform::ThrowIfFailed(cached.symbol->put_TextSize(m_TextSize));
    // Recorded only after the symbol took the size, so a failed call is tried again next time.
    cached.textSize = m_TextSize;
  }
  if (IPropertySetPtr labels = LoadTextLabels(feature)) platform::ThrowIfFailed(cached.symbol->put_TextLabels(labels));
}
