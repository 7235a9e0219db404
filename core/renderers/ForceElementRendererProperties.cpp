// The properties, identities and persisted forms of ForceElementRenderer. Style, frame outline symbol and
// field-name set are handed to the graphics made afterwards; what the renderer persists is the visibility of
// its factory's attribute labels. A load that cannot read the whole record fails and changes nothing.
#include "core/renderers/ForceElementRenderer.h"
#include "core/renderers/LabelVisibilityRecord.h"
#include "core/records/RecordAccessors.h"
#include "core/records/StreamItems.h"
#include "core/style/HostObject.h"
#include "host/display/HostDisplay.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"

namespace {

constexpr wchar_t kForceElementExtensionProgId[] = L"quolClassExtensions.ForceElements";

// The caller receives a reference of its own and must release it. A member that is not set gives
// S_OK with a null result, so callers need to test the pointer as well.
template <class I>
HRESULT HandOutMember(I* member, I** out) {
  if (!out) return E_POINTER;
  *out = member;
  if (member) member->AddRef();
  return S_OK;
}

template <class I>
void ReplaceMember(CComPtr<I>& member, I* value) {
  // The smart pointer takes a reference to the new object and releases the old one. Null clears
  // the member, and putting the same object again does nothing.
  if (member != value) member = value;
}

// A new host UID holding `text`; the result of setting the value is not looked at.
HRESULT HandOutTextUid(const wchar_t* text, IUID** out) {
  if (!out) return E_POINTER;
  CComPtr<IUID> uid;
  HRESULT hr = platform::CreateAndRun(CLSID_UID, IID_IUID, reinterpret_cast<void**>(&uid));
  if (FAILED(hr)) return hr;
  if (!uid) return E_POINTER;
  uid->put_Value(CComVariant(text));
  *out = uid.Detach();
  return S_OK;
}

// Success and E_POINTER pass through unchanged, so a missing stream or factory is not described as
// a damaged record. Other failures keep their code and gain an error text under the given class
// and interface.
HRESULT LabelRecordFailure(REFCLSID clsid, REFIID iid, HRESULT hr) {
  if (SUCCEEDED(hr) || hr == E_POINTER) return hr;
  return platform::ReportError(clsid, iid, hr, L"The stream holds no complete list of attribute labels.");
}

}  // namespace

// The ProgID accessor serves here as a general way to hand out a constant string.
STDMETHODIMP ForceElementRenderer::get_Name(BSTR* name) { return records::GetProgId(m_identity.name, name); }

STDMETHODIMP ForceElementRenderer::get_Description(BSTR* description) {
  return records::GetProgId(m_identity.description, description);
}

STDMETHODIMP ForceElementRenderer::get_Style(IFEGraphicStyle** style) { return HandOutMember(m_ipStyle.p, style); }

// Null is accepted, and MakeStyled then goes through the factory's public Make. Graphics that
// already exist are not touched.
STDMETHODIMP ForceElementRenderer::putref_Style(IFEGraphicStyle* style) {
  ReplaceMember(m_ipStyle, style);
  return S_OK;
}

STDMETHODIMP ForceElementRenderer::get_FrameOutlineSymbol(ILineSymbol** frameOutlineSymbol) {
  return HandOutMember(m_ipFrameOutlineSymbol.p, frameOutlineSymbol);
}

// The symbol is held by reference, so later calls to put_FrameOutlineColor or
// put_FrameOutlineWidth change the caller's own object.
STDMETHODIMP ForceElementRenderer::putref_FrameOutlineSymbol(ILineSymbol* frameOutlineSymbol) {
  ReplaceMember(m_ipFrameOutlineSymbol, frameOutlineSymbol);
  return S_OK;
}

// The first call for colour or width creates a simple line symbol if none is set. Later calls
// change that same symbol, so setting the colour and then the width yields one symbol with both.
STDMETHODIMP ForceElementRenderer::put_FrameOutlineColor(IColor* frameOutlineColor) {
  if (!m_ipFrameOutlineSymbol &&
      FAILED(platform::CreateAndRun(CLSID_SimpleLineSymbol, IID_ILineSymbol,
                                    reinterpret_cast<void**>(&m_ipFrameOutlineSymbol.p))))
    return E_POINTER;
  // Creation can report success and still leave no object, so the pointer is tested once more
  // before use.
  if (!m_ipFrameOutlineSymbol) return E_POINTER;
  return m_ipFrameOutlineSymbol->put_Color(frameOutlineColor);
}

STDMETHODIMP ForceElementRenderer::put_FrameOutlineWidth(double frameOutlineWidth) {
  if (!m_ipFrameOutlineSymbol &&
      FAILED(platform::CreateAndRun(CLSID_SimpleLineSymbol, IID_ILineSymbol,
                                    reinterpret_cast<void**>(&m_ipFrameOutlineSymbol.p))))
    return E_POINTER;
  if (!m_ipFrameOutlineSymbol) return E_POINTER;
  return m_ipFrameOutlineSymbol->put_Width(frameOutlineWidth);
}

STDMETHODIMP ForceElementRenderer::get_FieldNameSet(IPropertySet** fieldNameSet) {
  return HandOutMember(m_ipFieldSet.p, fieldNameSet);
}

// FindSymbolIdField compares the set it last used with the current one, so after a change the next
// lookup searches again and does not reuse the old index.
STDMETHODIMP ForceElementRenderer::putref_FieldNameSet(IPropertySet* fieldNameSet) {
  ReplaceMember(m_ipFieldSet, fieldNameSet);
  return S_OK;
}

// The result is null with S_OK when the renderer's own factory reported itself not valid during
// construction.
STDMETHODIMP ForceElementRenderer::get_GraphicFactory(IFEGraphicFactory** graphicFactory) {
  return HandOutMember(m_ipFEGraphicFactory.p, graphicFactory);
}

// Identities.

STDMETHODIMP ForceElementRenderer::get_CLSID(IUID** clsid) { return HandOutTextUid(m_identity.progId, clsid); }

// The UID is filled from a ProgID string, as in get_CLSID, whereas get_ID, GetClassID and GetCLSID
// start from the binary class identifier.
STDMETHODIMP ForceElementRenderer::get_EXTCLSID(IUID** extensionClsid) {
  return HandOutTextUid(kForceElementExtensionProgId, extensionClsid);
}

STDMETHODIMP ForceElementRenderer::get_ID(IUID** id) { return records::ClassIdentity(*m_identity.clsid, id); }

STDMETHODIMP ForceElementRenderer::GetClassID(CLSID* clsid) { return records::GetClassId(*m_identity.clsid, clsid); }

STDMETHODIMP ForceElementRenderer::GetCLSID(CLSID* clsid) { return records::GetClassId(*m_identity.clsid, clsid); }

STDMETHODIMP ForceElementRenderer::GetProgID(BSTR* progId) { return records::GetProgId(m_identity.progId, progId); }

// Persistence.

IEnumAttributeLabelPtr ForceElementRenderer::FactoryLabels() const {
  // The labels are a second interface of the factory object itself. The result is null when there
  // is no factory or it does not offer that interface.
  return m_ipFEGraphicFactory ? IEnumAttributeLabelPtr(m_ipFEGraphicFactory.p) : IEnumAttributeLabelPtr();
}

// Changes are not tracked, so there is no dirty state to report, and Save ignores its clearDirty
// argument.
STDMETHODIMP ForceElementRenderer::IsDirty() { return E_NOTIMPL; }

STDMETHODIMP ForceElementRenderer::GetSizeMax(ULARGE_INTEGER* size) { return size ? E_NOTIMPL : E_POINTER; }

STDMETHODIMP ForceElementRenderer::Save(IStream* stream, BOOL) {
  IEnumAttributeLabelPtr labels = FactoryLabels();
  // The check comes before the stream is used, so a renderer without labels writes nothing.
  if (!labels) return E_POINTER;
  return records::WithStream(stream, [&](IStream* bytes) { LabelVisibilityRecord::Of(labels).Save(bytes); });
}

STDMETHODIMP ForceElementRenderer::Save(IVariantStream* stream) {
  IEnumAttributeLabelPtr labels = FactoryLabels();
  if (!labels) return E_POINTER;
  // The record is taken from the labels at the moment of saving, as in the byte-stream form, so
  // both forms carry the same visibility.
  return records::WithStream(stream, [&](IVariantStream* items) { LabelVisibilityRecord::Of(labels).Save(items); });
}

STDMETHODIMP ForceElementRenderer::Load(IStream* stream) {
  HRESULT hr = records::WithStream(stream, [&](IStream* bytes) {
    LabelVisibilityRecord record;
    // Reading goes into a local record first. The factory's labels are touched only after the read
    // has finished, so a read that throws leaves them unchanged.
    record.Load(bytes);
    IEnumAttributeLabelPtr labels = FactoryLabels();
    if (!labels) {
      // With no labels to apply to, an empty record still loads, but one that lists, say, three
      // labels fails with E_POINTER because its settings would be lost.
      if (!record.labels.empty()) platform::ThrowComError(E_POINTER);
      return;
    }
    record.ApplyTo(labels);
  });
  return LabelRecordFailure(*m_identity.clsid, IID_IPersistStream, hr);
}

STDMETHODIMP ForceElementRenderer::Load(IVariantStream* stream) {
  HRESULT hr = records::WithStream(stream, [&](IVariantStream* items) {
    LabelVisibilityRecord record;
    record.Load(items);
    // Here a factory without labels is no failure: the record has been read, so its items are
    // consumed from the stream, and the values are dropped.
    if (IEnumAttributeLabelPtr labels = FactoryLabels()) record.ApplyTo(labels);
  });
  return LabelRecordFailure(*m_identity.clsid, IID_IPersistVariant, hr);
}
