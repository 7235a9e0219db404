/*
 * Answers COM calls by forwarding them to InternalHelper and to the global version and status
 * values, so nearly everything set here is seen by every instance. Operations that open the
 * workspace, read fields, fetch renderers or touch a dataset run inside platform::ComInvoke, while
 * plain value accessors only check their out pointer. Field lookups first map the name through an
 * optional property set, then try it as an alias and finally as a field name. The engine status is
 * a number that doubles as the id of its message in the display strings.
 */
#include "core/services/QuolCoreHelper.h"

#include "core/services/CoreGlobals.h"
#include "core/services/HeldPointers.h"
#include "core/services/InternalHelper.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "typelib/RendererInterfaces.h"

namespace {

constexpr wchar_t kProgID[] = L"vexoMarvenn.QuolCoreHelper";

// The name to look for: the field-name set's property of that name as text, when a set is given.
CComBSTR MappedFieldName(IPropertySet* fieldNameSet, BSTR fieldName, bool keepNameWhenUnmapped) {
  // Without a set the name is used unchanged.
  if (!fieldNameSet) return CComBSTR(fieldName);
  CComVariant value;
  HRESULT hr = fieldNameSet->GetProperty(fieldName, &value);
  // For a set without the property "Name", the flag decides: true looks for "Name" itself, false
  // looks for the empty name.
  if (FAILED(hr) || value.vt == VT_EMPTY) return keepNameWhenUnmapped ? CComBSTR(fieldName) : CComBSTR(L"");
  // A value without a text form, such as null, gives the empty name whatever the flag says.
  if (FAILED(value.ChangeType(VT_BSTR))) return CComBSTR(L"");
  return CComBSTR(value.bstrVal);
}

}  // namespace

QuolCoreHelper::QuolCoreHelper() = default;

QuolCoreHelper::~QuolCoreHelper() {
  // The member is a raw pointer, so its reference has to be given back by hand.
  if (m_ipWorkspace) m_ipWorkspace->Release();
}

STDMETHODIMP QuolCoreHelper::get_Home(BSTR* home) {
  if (!home) return E_POINTER;
  *home = InternalHelper::Home().Detach();
  return S_OK;
}

STDMETHODIMP QuolCoreHelper::get_QuolWorkspace(IWorkspace** workspace) {
  return platform::ComInvoke([&] {
    // Detach moves the opened workspace's reference into the member. If opening yields nothing,
    // the member stays null and the next call tries again.
    if (!m_ipWorkspace) m_ipWorkspace = InternalHelper::OpenWorkspaceFromDatabase().Detach();
    HandOut(m_ipWorkspace, workspace);
    return S_OK;
  });
}

STDMETHODIMP QuolCoreHelper::GetFieldFromFeature(IFeature* feature, IPropertySet* fieldNameSet, BSTR fieldName,
                                                 LONG* fieldIndex) {
  if (!fieldIndex) return E_POINTER;
  return platform::ComInvoke([&] {
    IFeaturePtr checkedFeature(feature);
    IFieldsPtr fields;
    platform::ThrowIfFailed(checkedFeature->get_Fields(&fields));
    // A name that the set does not map is still searched for under its own name.
    CComBSTR name = MappedFieldName(fieldNameSet, fieldName, true);
    LONG index = -1;
    fields->FindFieldByAliasName(name, &index);
    // The name is tried only when no alias matched, so an alias wins over another field's name.
    if (index == -1) fields->FindField(name, &index);
    *fieldIndex = index;
    return S_OK;
  });
}

STDMETHODIMP QuolCoreHelper::GetFieldFromFeatureClass(IFeatureClass* featureClass, IPropertySet* fieldNameSet,
                                                      BSTR fieldName, LONG* fieldIndex) {
  if (!fieldIndex) return E_POINTER;
  return platform::ComInvoke([&] {
    IFeatureClassPtr checkedClass(featureClass);
    IFieldsPtr fields;
    platform::ThrowIfFailed(checkedClass->get_Fields(&fields));
    // Here an unmapped name becomes the empty string, in contrast to GetFieldFromFeature.
    CComBSTR name = MappedFieldName(fieldNameSet, fieldName, false);
    LONG index = -1;
    fields->FindFieldByAliasName(name, &index);
    // The second lookup asks the class itself, not its field collection.
    if (index == -1) checkedClass->FindField(name, &index);
    *fieldIndex = index;
    return S_OK;
  });
}

STDMETHODIMP QuolCoreHelper::LoadDBString(LONG stringId, BSTR* text) {
  if (!text) return E_POINTER;
  *text = InternalHelper::GetQuolCoreDBString(stringId).Detach();
  return S_OK;
}

STDMETHODIMP QuolCoreHelper::LoadDBStrings(VARIANT* stringIds, VARIANT* texts) {
  if (!stringIds || !texts) return E_POINTER;
  // A variant that holds no array leaves `ids` null and is refused below with E_INVALIDARG.
  SAFEARRAY* ids = (stringIds->vt & VT_ARRAY) ? stringIds->parray : nullptr;
  if (!ids || SafeArrayGetDim(ids) < 1) return E_INVALIDARG;
  LONG upper = -1;
  SafeArrayGetUBound(ids, 1, &upper);
  LONG lower = 0;
  SafeArrayGetLBound(ids, 1, &lower);
  // The input may start at any lower bound, but the result starts at 0: bounds 1 to 3 give a count
  // of 3, and ids 1, 2, 3 fill places 0, 1, 2. An empty array with bounds 0 to -1 gives 0 and an
  // empty result.
  LONG count = upper - lower + 1;
  if (count < 0) count = 0;
  SAFEARRAYBOUND bound{static_cast<ULONG>(count), 0};
  SAFEARRAY* result = SafeArrayCreate(VT_BSTR, 1, &bound);
  if (!result) return E_OUTOFMEMORY;
  for (LONG i = 0; i < count; ++i) {
    LONG source = lower + i;
    CComVariant element;
    // Stays 0 when an element does not convert to a number or the array is of another type, so
    // string 0 is looked up in its place and the positions still match.
    LONG number = 0;
    // An array of variants may mix types, so each element is converted; an array of VT_I4 is read
    // directly into the number.
    if ((stringIds->vt & VT_TYPEMASK) == VT_VARIANT) {
      SafeArrayGetElement(ids, &source, &element);
      if (SUCCEEDED(element.ChangeType(VT_I4))) number = element.lVal;
    } else if ((stringIds->vt & VT_TYPEMASK) == VT_I4) {
      SafeArrayGetElement(ids, &source, &number);
    }
    CComBSTR text;
    LoadDBString(number, &text);
    // SafeArrayPutElement stores a copy of the string, so `text` frees its own at the end of each
    // pass.
    SafeArrayPutElement(result, &i, static_cast<BSTR>(text));
  }
  // The variant is filled without being cleared, so it must hold nothing that needs releasing on
  // entry. The array then belongs to the caller.
  texts->vt = VT_ARRAY | VT_BSTR;
  texts->parray = result;
  return S_OK;
}

STDMETHODIMP QuolCoreHelper::get_EngineVersion(LONG* version) {
  if (!version) return E_POINTER;
  *version = g_lVersionOut;
  return S_OK;
}

STDMETHODIMP QuolCoreHelper::get_VersionLastLoaded(LONG* version) {
  if (!version) return E_POINTER;
  *version = g_lVersionIn;
  return S_OK;
}

STDMETHODIMP QuolCoreHelper::get_ForceElementRenderer(ICacheRenderer** renderer) {
  return platform::ComInvoke([&] {
    // The options are loaded on each request, before the renderer is asked for.
    InternalHelper::LoadOptions();
    return InternalHelper::GetForceElementRenderer(renderer);
  });
}

STDMETHODIMP QuolCoreHelper::ReleaseForceElementRenderer() {
  // Saving comes before ShutDown, and only ShutDown's result is returned.
  InternalHelper::SaveOptions();
  return InternalHelper::ShutDown();
}

STDMETHODIMP QuolCoreHelper::get_TacticalGraphicRenderers(IArray** renderers) {
  return platform::ComInvoke([&] { return InternalHelper::GetTacticalGraphicRenderers(renderers); });
}

STDMETHODIMP QuolCoreHelper::ReleaseTacticalGraphicRenderers() {
  return InternalHelper::ReleaseTacticalGraphicRenderers();
}

STDMETHODIMP QuolCoreHelper::get_Number(LONG* number) {
  if (!number) return E_POINTER;
  *number = g_lEngineStatus;
  return S_OK;
}

STDMETHODIMP QuolCoreHelper::get_Message(BSTR* message) {
  if (!message) return E_POINTER;
  // The status number is used directly as the string id, so after Clear this returns the text of
  // string 0.
  return LoadDBString(g_lEngineStatus, message);
}

STDMETHODIMP QuolCoreHelper::Clear() {
  g_lEngineStatus = 0;
  return S_OK;
}

STDMETHODIMP QuolCoreHelper::put_SymbologyStandard(quolSymbologyStandardEnum standard) {
  // Stored as a SHORT in a static member, so values outside that range would not survive the round
  // trip.
  InternalHelper::s_sStandard = static_cast<SHORT>(standard);
  return S_OK;
}

STDMETHODIMP QuolCoreHelper::get_SymbologyStandard(quolSymbologyStandardEnum* standard) {
  if (!standard) return E_POINTER;
  *standard = static_cast<quolSymbologyStandardEnum>(InternalHelper::s_sStandard);
  return S_OK;
}

STDMETHODIMP QuolCoreHelper::put_ShouldPromptForStandard(VARIANT_BOOL prompt) {
  InternalHelper::s_bPromptForStandard = prompt;
  return S_OK;
}

STDMETHODIMP QuolCoreHelper::get_ShouldPromptForStandard(VARIANT_BOOL* prompt) {
  if (!prompt) return E_POINTER;
  *prompt = InternalHelper::s_bPromptForStandard;
  return S_OK;
}

STDMETHODIMP QuolCoreHelper::GetDatasetSymbologyStandard(IGeoDataset* dataset, quolSymbologyStandardEnum* standard) {
  return platform::ComInvoke([&] {
    if (!dataset) return S_FALSE;
    // -1 stands for "nothing recorded" and must not be used as a standard; if GetStandard leaves
    // it in place, the answer is S_FALSE.
    SHORT recorded = -1;
    InternalHelper::GetStandard(dataset, &recorded);
    if (recorded == -1) return S_FALSE;
    // Tested only once a standard was found, so a null out pointer still gives S_FALSE for a
    // dataset without one.
    if (!standard) return E_POINTER;
    *standard = static_cast<quolSymbologyStandardEnum>(recorded);
    return S_OK;
  });
}

STDMETHODIMP QuolCoreHelper::SetDatasetSymbologyStandard(IGeoDataset* dataset, quolSymbologyStandardEnum standard) {
  // A null dataset is an error when setting, whereas the getter answers S_FALSE.
  if (!dataset) return E_FAIL;
  return platform::ComInvoke([&] { return InternalHelper::SetStandard(dataset, static_cast<SHORT>(standard)); });
}

STDMETHODIMP QuolCoreHelper::GetCLSID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_QuolCoreHelper;
  return S_OK;
}

STDMETHODIMP QuolCoreHelper::GetProgID(BSTR* progId) {
  if (!progId) return E_POINTER;
  *progId = SysAllocString(kProgID);
  return S_OK;
}
