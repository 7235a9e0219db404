// Construction of ForceElementRenderer, acceptance of feature classes and features, and the graphics it makes
// from features and force-element records and adds to display lists.
#include "core/renderers/ForceElementRenderer.h"

#include "core/assembly/FEGraphicFactoryInternal.h"
#include "core/records/RecordAccessors.h"
#include "core/services/InternalHelper.h"
#include "core/services/ResourceString.h"
#include "core/style/HostObject.h"
#include "host/geodatabase/GeodatabaseEnums.h"
#include "host/geometry/GeometryEnums.h"
#include "host/geometry/HostGeometry.h"
#include "platform/StateStamp.h"
#include "platform/Variant.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComVariant.h"
#include "quolcore2_strings.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"

namespace {

// The value converted to text; false for a null value or one that has no text.
bool FeatureValueText(IFeature* feature, LONG index, CComBSTR& text) {
  // Nothing is written to `text` until both the read and the conversion have worked, so on false
  // the caller's string is as it was.
  CComVariant value;
  if (FAILED(feature->get_Value(index, &value))) return false;
  CComVariant converted;
  // VT_NULL has no conversion to a string, so a null field value ends here with false. VT_EMPTY
  // does convert, to an empty string, and gives true.
  if (FAILED(VariantChangeType(&converted, &value, 0, VT_BSTR))) return false;
  text.Attach(converted.bstrVal);
  // Attach has taken over the BSTR. Marking the variant empty keeps its destructor from freeing
  // the same string a second time.
  converted.vt = VT_EMPTY;
  return true;
}

bool IsDrawableFeatureType(vexoFeatureType type) { return type == vexoFTSimple || type == vexoFTSimpleJunction; }

// Whether the field holds text long enough for a symbol identifier (a length of 0 or less is unbounded).
bool FieldTakesSymbolId(IFields* fields, LONG index) {
  CComPtr<IField> field;
  if (FAILED(fields->get_Field(index, &field)) || !field) return false;
  vexoFieldType type = vexoFieldTypeString;
  LONG length = 0;
  if (FAILED(field->get_Type(&type)) || FAILED(field->get_Length(&length))) return false;
  // With kShortestSymbolId at 15, a text field of length 14 is refused, while lengths 15 and 0
  // pass.
  return type == vexoFieldTypeString && (length <= 0 || length >= ForceElementRenderer::kShortestSymbolId);
}

}  // namespace

// The identity structure is copied but holds pointers, so the CLSID and strings it points at must
// outlive the renderer. The factory, style and pool come later, from one of the Construct methods.
ForceElementRenderer::ForceElementRenderer(const ForceElementRendererIdentity& identity) : m_identity(identity) {}

ForceElementRenderer::~ForceElementRenderer() = default;

// A factory that reports itself not valid is dropped and the call still returns S_OK, with
// m_ipFEGraphicFactory null and m_vbIsValid false. Callers must therefore check validity apart
// from the HRESULT. A failed creation gives E_POINTER whatever the cause, before the pool and
// style are made.
HRESULT ForceElementRenderer::ConstructWithOwnFactory() {
  CComPtr<IFEGraphicFactory> factory;
  HRESULT hr = platform::CreateAndRun(CLSID_FEGraphicFactory, IID_IFEGraphicFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(hr) || !factory) return E_POINTER;
  VARIANT_BOOL valid = VARIANT_FALSE;
  factory->get_IsValid(&valid);
  if (valid == VARIANT_TRUE) {
    m_ipFEGraphicFactory = factory;
    m_vbIsValid = VARIANT_TRUE;
  }
  ConstructPoolAndStyle();
  return S_OK;
}

// Unlike the own-factory path, a shared factory that reports itself not valid stays in the member,
// and just the flag tells the difference.
HRESULT ForceElementRenderer::ConstructWithSharedFactory() {
  // The address of the raw pointer is passed, which releases nothing, so the member must still be
  // empty when this runs.
  HRESULT hr = platform::ComInvoke([&] { return InternalHelper::GetFEGraphicFactory(&m_ipFEGraphicFactory.p); });
  if (FAILED(hr)) return hr;
  VARIANT_BOOL valid = VARIANT_FALSE;
  if (m_ipFEGraphicFactory) m_ipFEGraphicFactory->get_IsValid(&valid);
  m_vbIsValid = valid == VARIANT_TRUE ? VARIANT_TRUE : VARIANT_FALSE;
  ConstructPoolAndStyle();
  return S_OK;
}

void ForceElementRenderer::ConstructPoolAndStyle() {
  // A member that cannot be made stays null: the operations that need it answer E_POINTER.
  platform::CreateAndRun(CLSID_FEGraphicStyle, IID_IFEGraphicStyle, reinterpret_cast<void**>(&m_ipStyle));
  platform::CreateAndRun(CLSID_ObjectDictionary, IID_IObjectDictionary,
                         reinterpret_cast<void**>(&m_ipPreloadedGraphics));
  platform::CreateAndRun(CLSID_PropertySet, IID_IPropertySet, reinterpret_cast<void**>(&m_ipPreloadedGraphicCounts));
  // -1 means that no cursor is being drawn, which makes MakeFeatureGraphic look the field up for
  // itself.
  m_lSymbolIDField = -1;
}

// With the factory gone, GraphicByFeature and GraphicByForceElement return S_OK and a null
// graphic.
void ForceElementRenderer::ReleaseMembers() {
  m_ipFEGraphicFactory.Release();
  m_ipStyle.Release();
  m_ipFieldSet.Release();
  m_ipPreloadedGraphics.Release();
  m_ipPreloadedGraphicCounts.Release();
}

// Finding the symbol-identifier field.

CComBSTR ForceElementRenderer::SymbolIdFieldName() const {
  // The resource string serves twice: as the key into the field-name set and as the field name
  // itself when there is no set, the lookup fails or the mapped value has no text.
  CComBSTR key = LoadResourceString(quolcore2_strings::kSymbolIdFieldKey);
  if (!m_ipFieldSet || !key) return key;
  CComVariant mapped;
  if (FAILED(m_ipFieldSet->GetProperty(key, &mapped))) return key;
  CComVariant text;
  if (FAILED(VariantChangeType(&text, &mapped, 0, VT_BSTR))) return key;
  return CComBSTR(text.bstrVal);
}

// The last result is reused while the fields, the field-name set, both state stamps and the
// resource instance are unchanged. If either stamp cannot be had, the search runs afresh and
// nothing is remembered.
LONG ForceElementRenderer::FindSymbolIdField(IFields* fields) const {
  if (!fields) return -1;
  ULONGLONG fieldsStamp = 0, fieldSetStamp = 0;
  const HINSTANCE resources = platform::ThisModule().GetResourceInstance();
  const bool stamped =
      platform::StateStampOf(fields, &fieldsStamp) && platform::StateStampOf(m_ipFieldSet, &fieldSetStamp);
  FoundField& known = m_symbolIdField;
  if (stamped && known.fields.p == fields && known.fieldsStamp == fieldsStamp && known.fieldSet.p == m_ipFieldSet.p &&
      known.fieldSetStamp == fieldSetStamp && known.resources == resources)
    return known.index;
  CComBSTR name = SymbolIdFieldName();
  LONG index = -1;
  fields->FindFieldByAliasName(name, &index);
  if (index == -1) fields->FindField(name, &index);
  // The entry holds references to both objects, so neither address can pass to a new object and
  // match by accident. A result of -1 is remembered too, which spares repeated searches in fields
  // without the column.
  if (stamped) known = FoundField{fields, m_ipFieldSet, fieldsStamp, fieldSetStamp, resources, index};
  return index;
}

// The class overload tries the alias among the fields and then the name through the class itself.
// It does not use the remembered result.
LONG ForceElementRenderer::FindSymbolIdField(IFeatureClass* featureClass) const {
  CComPtr<IFields> fields;
  featureClass->get_Fields(&fields);
  if (!fields) return -1;
  CComBSTR name = SymbolIdFieldName();
  LONG index = -1;
  fields->FindFieldByAliasName(name, &index);
  if (index == -1) featureClass->FindField(name, &index);
  return index;
}

// Acceptance.

STDMETHODIMP ForceElementRenderer::CanRender(IFeatureClass* featureClass, VARIANT_BOOL* canRender) {
  if (!canRender) return E_POINTER;
  *canRender = VARIANT_FALSE;
  // No class is a plain "no" here, whereas CanRenderFeature answers E_POINTER for a null feature.
  if (!featureClass) return S_OK;
  return platform::ComInvoke([&] {
    VARIANT_BOOL hasOid = VARIANT_FALSE;
    vexoFeatureType featureType = vexoFeatureType{};
    LONG shapeType = 0;
    // A property that cannot be read counts as not drawable and is not passed on as an error.
    if (FAILED(featureClass->get_HasOID(&hasOid)) || FAILED(featureClass->get_FeatureType(&featureType)) ||
        FAILED(featureClass->get_ShapeType(&shapeType)))
      return S_OK;
    if (!IsDrawableFeatureType(featureType) || hasOid != VARIANT_TRUE || shapeType != vexoGeometryPoint) return S_OK;
    const LONG index = FindSymbolIdField(featureClass);
    if (index == -1) return S_OK;
    CComPtr<IFields> fields;
    featureClass->get_Fields(&fields);
    // Finding the field is not enough: it must also be a text field with room for an identifier.
    if (fields && FieldTakesSymbolId(fields, index)) *canRender = VARIANT_TRUE;
    return S_OK;
  });
}

// Asking can change the feature: when its identifier is missing or too short, the default is put
// into the field. The value is set on the feature object, and no store follows here.
STDMETHODIMP ForceElementRenderer::CanRenderFeature(IFeature* feature, VARIANT_BOOL* canRender) {
  if (!canRender) return E_POINTER;
  *canRender = VARIANT_FALSE;
  if (!feature) return E_POINTER;
  return platform::ComInvoke([&] {
    // An empty shape places the feature nowhere: it counts as none.
    CComPtr<IGeometry> shape;
    feature->get_Shape(&shape);
    // Starting from true makes a missing shape, or one whose emptiness cannot be read, count as
    // empty.
    VARIANT_BOOL empty = VARIANT_TRUE;
    if (shape) shape->get_IsEmpty(&empty);
    if (empty != VARIANT_FALSE) return E_POINTER;
    VARIANT_BOOL hasOid = VARIANT_FALSE;
    vexoFeatureType featureType = vexoFeatureType{};
    vexoGeometryType geometryType = vexoGeometryType{};
    if (FAILED(feature->get_HasOID(&hasOid)) || FAILED(feature->get_FeatureType(&featureType)) ||
        FAILED(shape->get_GeometryType(&geometryType)))
      return S_OK;
    if (!IsDrawableFeatureType(featureType) || hasOid != VARIANT_TRUE || geometryType != vexoGeometryPoint)
      return S_OK;
    CComPtr<IFields> fields;
    feature->get_Fields(&fields);
    const LONG index = FindSymbolIdField(fields);
    if (index == -1) return S_OK;
    CComBSTR text;
    // Text of 15 characters or more is accepted as it stands. Text of 3 characters goes on to the
    // default below, just as a null value does.
    if (FeatureValueText(feature, index, text) && static_cast<LONG>(text.Length()) >= kShortestSymbolId) {
      *canRender = VARIANT_TRUE;
      return S_OK;
    }
    // The feature in memory gets the default identifier, but only in a field that can hold it.
    if (!FieldTakesSymbolId(fields, index)) return S_OK;
    // The default is exactly 15 characters long, so it meets the limit and a second call on the
    // same feature accepts it without writing again.
    if (FAILED(feature->put_Value(index, CComVariant(kDefaultSymbolId)))) return S_OK;
    *canRender = VARIANT_TRUE;
    return S_OK;
  });
}

// Making graphics.

HRESULT ForceElementRenderer::MakeGraphic(BSTR symbolId, IFEGraphic** graphic) { return MakeStyled(symbolId, graphic); }

// The factory must not be null here. GraphicByFeature, GraphicByForceElement and PreloadGraphics
// check it before they call MakeGraphic.
HRESULT ForceElementRenderer::MakeStyled(BSTR symbolId, IFEGraphic** graphic) {
  // The core's own factory puts the renderer's style at once instead of its default one first.
  CComQIPtr<IFEGraphicFactoryInternal> internal(m_ipFEGraphicFactory.p);
  if (internal && m_ipStyle) return internal->MakeWithStyle(symbolId, m_ipStyle, graphic);
  // Reached when the factory lacks the internal interface or the renderer has no style. In the
  // latter case the new graphic is given a null style.
  HRESULT hr = m_ipFEGraphicFactory->Make(symbolId, graphic);
  if (SUCCEEDED(hr) && graphic && *graphic) (*graphic)->putref_Style(m_ipStyle);
  return hr;
}

void ForceElementRenderer::ConfigureNewGraphic(IFEGraphic* graphic) const {
  // With no outline symbol set, the new graphic keeps whatever outline it was made with.
  if (m_ipFrameOutlineSymbol) graphic->putref_FrameOutlineSymbol(m_ipFrameOutlineSymbol);
}

STDMETHODIMP ForceElementRenderer::GraphicByFeature(IDisplay*, IFeature* feature, ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  // Having no factory is not an error: the caller gets S_OK and a null graphic, which
  // RenderFeature takes as nothing to add.
  if (!m_ipFEGraphicFactory) return S_OK;
  return platform::ComInvoke([&] { return MakeFeatureGraphic(feature, graphic); });
}

HRESULT ForceElementRenderer::MakeFeatureGraphic(IFeature* feature, ICachedGraphic** graphic) {
  if (!feature || !m_ipPreloadedGraphics) return E_POINTER;
  LONG pooled = 0;
  m_ipPreloadedGraphics->get_Count(&pooled);
  const bool poolInUse = pooled > 0;
  // TakePooledGraphic uses the counts without checking them, so a filled pool without counts must
  // stop here.
  if (poolInUse && !m_ipPreloadedGraphicCounts) return E_POINTER;

  // RenderCursor sets this index for the length of its loop, which saves a lookup for every row.
  LONG index = m_lSymbolIDField;
  if (index == -1) {
    CComPtr<IFields> fields;
    feature->get_Fields(&fields);
    index = FindSymbolIdField(fields);
  }
  if (index == -1) return S_OK;

  CComBSTR symbolId;
  const bool hasText = FeatureValueText(feature, index, symbolId);
  // A pooled graphic skips the set-up below, so it keeps the style and field-name set it got when
  // it was preloaded.
  if (hasText && poolInUse) {
    if (CComPtr<ICachedGraphic> taken = TakePooledGraphic(symbolId, feature)) {
      *graphic = taken.Detach();
      return S_OK;
    }
  }
  // The default replaces only a value with no text. An empty or short string goes to the factory
  // unchanged.
  if (!hasText) symbolId = kDefaultSymbolId;
  CComPtr<IFEGraphic> made;
  HRESULT hr = MakeGraphic(symbolId, &made);
  if (FAILED(hr)) return hr;
  if (!made) return S_OK;
  ConfigureNewGraphic(made);
  IFeatureGraphicPtr featureGraphic(made.p);
  if (!featureGraphic) return E_POINTER;
  featureGraphic->putref_Feature(feature);
  featureGraphic->putref_FieldNameSet(m_ipFieldSet);
  return made->QueryInterface(IID_ICachedGraphic, reinterpret_cast<void**>(graphic));
}

// The pool is not consulted here, and the message string of the record is used as the symbol
// identifier.
STDMETHODIMP ForceElementRenderer::GraphicByForceElement(IForceElement* forceElement, ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  if (!m_ipFEGraphicFactory) return S_OK;
  HRESULT hr = platform::ComInvoke([&] {
    if (!forceElement) return E_FAIL;
    CComBSTR symbolId;
    forceElement->get_MessageString(&symbolId);
    CComPtr<IFEGraphic> made;
    if (FAILED(MakeGraphic(symbolId, &made)) || !made) return E_FAIL;
    made->putref_ForceElement(forceElement);
    ConfigureNewGraphic(made);
    return made->QueryInterface(IID_ICachedGraphic, reinterpret_cast<void**>(graphic));
  });
  // Whatever went wrong inside, the caller sees E_FAIL as the one failure code.
  return FAILED(hr) ? E_FAIL : hr;
}

// Adding graphics to display lists.

STDMETHODIMP ForceElementRenderer::RenderFeature(IDisplay* display, IFeature* feature, IDisplayList* displayList) {
  IFeatureGraphicSetPtr set(displayList);
  if (!set) return E_POINTER;
  return platform::ComInvoke([&] {
    CComPtr<IFeatureGraphic> found;
    // The feature's own IUnknown, wrapped in a variant, is the key for finding its graphic in the
    // list.
    CComVariant key(static_cast<IUnknown*>(feature));
    HRESULT hr = set->Find(key, &found);
    if (FAILED(hr)) return hr;
    if (found) {
      // A graphic already in the list is bound to this feature object and refreshed. It is not
      // added again, and its size and outline are left as they are.
      found->putref_Feature(feature);
      ICachedGraphicPtr cached(found.p);
      if (!cached) return E_POINTER;
      return cached->Refresh(display);
    }
    IForceElementDisplayListPtr forceElementList(displayList);
    if (!forceElementList) return E_POINTER;
    CComPtr<ICachedGraphic> graphic;
    hr = GraphicByFeature(display, feature, &graphic);
    if (FAILED(hr) || !graphic) return hr;
    double size = 0;
    forceElementList->get_Size(&size);
    graphic->put_Size(size);
    // A null symbol is passed on as well, unlike in ConfigureNewGraphic, so a pooled graphic does
    // not keep an outline from the time it was preloaded.
    if (IFEGraphicPtr feGraphic = graphic.p) feGraphic->putref_FrameOutlineSymbol(m_ipFrameOutlineSymbol);
    // Size and outline are set before the refresh so that it can work with them. Adding comes
    // last, which keeps a graphic whose refresh failed out of the list.
    hr = graphic->Refresh(display);
    if (FAILED(hr)) return hr;
    return displayList->Add(graphic);
  });
}

STDMETHODIMP ForceElementRenderer::RenderCursor(IDisplay* display, IFeatureCursor* cursor, IDisplayList* displayList) {
  if (!cursor) return E_POINTER;
  return platform::ComInvoke([&] {
    CComPtr<IFields> fields;
    cursor->get_Fields(&fields);
    const LONG index = FindSymbolIdField(fields);
    if (index == -1) return S_OK;
    // The rows share the cursor's fields, so one lookup serves them all.
    m_lSymbolIDField = index;
    try {
      CComPtr<IFeature> feature;
      while (cursor->NextFeature(&feature) == S_OK) {
        // The result is not looked at, so a feature that fails does not stop the ones after it.
        RenderFeature(display, feature, displayList);
        // The pointer must be empty before NextFeature writes the next feature into it, or the
        // reference to this one would be lost.
        feature.Release();
      }
    } catch (...) {
      // The index belongs to this cursor alone. Left in place, it would make a later
      // GraphicByFeature read the wrong column of a feature with other fields.
      m_lSymbolIDField = -1;
      throw;
    }
    m_lSymbolIDField = -1;
    return S_OK;
  });
}

// IsOK and IsValid report the same flag, which is set once when the renderer is constructed.
STDMETHODIMP ForceElementRenderer::get_IsOK(VARIANT_BOOL* isOk) { return records::GetValue(m_vbIsValid, isOk); }

STDMETHODIMP ForceElementRenderer::get_IsValid(VARIANT_BOOL* isValid) { return records::GetValue(m_vbIsValid, isValid); }

STDMETHODIMP ForceElementRenderer::get_IsEnabled(VARIANT_BOOL*) { return S_OK; }

STDMETHODIMP ForceElementRenderer::put_IsEnabled(VARIANT_BOOL) { return S_OK; }
