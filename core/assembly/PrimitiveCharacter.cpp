/*
 * Wraps an inner PrimitiveComponent that holds a glyph's shapes and adds the glyph's own code,
 * name and metrics. FinalConstruct must run first, since it loads the column names that Load uses
 * and creates the inner component. Load fills only the glyph's own values, while geometry and
 * transform calls pass through Forward to the inner object. Clone builds a new character and lets
 * Assign copy the metrics and duplicate the inner component, so original and copy can be moved
 * independently.
 */
#include "core/assembly/PrimitiveCharacter.h"

#include "core/records/RecordAccessors.h"
#include "core/services/PersistedObjectHelper.h"
#include "core/services/ResourceString.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "quolcore2_strings.h"

namespace {

// The field's value as a number; `value` is kept when the row has none.
void ReadMetric(PersistedObjectHelper& reader, BSTR field, double& value) {
  CComVariant read;
  if (FAILED(reader.GetRowValue(&read, field))) return;
  // An empty variant would convert to 0 without an error and overwrite the default, so it is ruled
  // out before ChangeType. Text that reads as a number is accepted; other text fails the
  // conversion and leaves the value alone.
  if (read.vt == VT_EMPTY || read.vt == VT_NULL || FAILED(read.ChangeType(VT_R8))) return;
  value = read.dblVal;
}

}  // namespace

HRESULT PrimitiveCharacter::FinalConstruct() {
  m_sAsciiField = LoadResourceString(quolcore2_strings::kGlyphCodeField);
  m_sNameField = LoadResourceString(quolcore2_strings::kGlyphNameField);
  m_sDescenderField = LoadResourceString(quolcore2_strings::kGlyphDescenderField);
  m_sLowerCaseField = LoadResourceString(quolcore2_strings::kGlyphLowerCaseField);
  // The result is not examined and creation goes on; without an inner component, the forwarded
  // calls raise E_POINTER.
  m_ipPrimitiveComponent.CreateInstance(CLSID_PrimitiveComponent);
  return S_OK;
}

// Runs the call only when the inner component exists, so the lambdas passed in can use
// m_ipPrimitiveComponent without testing it. Both the test and the call happen inside ComInvoke.
template <class Call>
HRESULT PrimitiveCharacter::Forward(Call call) {
  return platform::ComInvoke([&]() -> HRESULT {
    if (!m_ipPrimitiveComponent) platform::ThrowComError(E_POINTER);
    return call();
  });
}

STDMETHODIMP PrimitiveCharacter::Load(IRow* row, VARIANT_BOOL* loaded) {
  return platform::ComInvoke([&]() -> HRESULT {
    PersistedObjectHelper reader(row);
    m_sID.Empty();
    reader.GetRowValue(m_sID, m_sAsciiField);
    m_sName.Empty();
    reader.GetRowValue(m_sName, m_sNameField);
    ReadMetric(reader, m_sDescenderField, m_dDescender);
    ReadMetric(reader, m_sLowerCaseField, m_dLowerCaseHeight);
    if (loaded) *loaded = VARIANT_TRUE;
    return S_OK;
  });
}

STDMETHODIMP PrimitiveCharacter::get_Descender(double* descender) { return records::GetValue(m_dDescender, descender); }

STDMETHODIMP PrimitiveCharacter::get_LowerCaseHeight(double* lowerCaseHeight) {
  return records::GetValue(m_dLowerCaseHeight, lowerCaseHeight);
}

STDMETHODIMP PrimitiveCharacter::get_FrameArea(IGeometry** frameArea) {
  return Forward([&] { return m_ipPrimitiveComponent->get_FrameArea(frameArea); });
}

STDMETHODIMP PrimitiveCharacter::putref_FrameArea(IGeometry* frameArea) {
  return Forward([&] { return m_ipPrimitiveComponent->putref_FrameArea(frameArea); });
}

STDMETHODIMP PrimitiveCharacter::get_GeometryBag(IGeometryBag** geometryBag) {
  return Forward([&] { return m_ipPrimitiveComponent->get_GeometryBag(geometryBag); });
}

STDMETHODIMP PrimitiveCharacter::get_ID(BSTR* id) { return records::GetString(m_sID, id); }

STDMETHODIMP PrimitiveCharacter::get_Name(BSTR* name) { return records::GetString(m_sName, name); }

STDMETHODIMP PrimitiveCharacter::Verify(VARIANT_BOOL) { return S_OK; }

STDMETHODIMP PrimitiveCharacter::Clone(IClone** clone) {
  return platform::ComInvoke([&]() -> HRESULT {
    if (!clone) return E_POINTER;
    IClonePtr copy(CLSID_PrimitiveCharacter);
    // The smart pointer still owns the copy here, so a failed Assign releases it and leaves the
    // caller's pointer unwritten; Detach hands the reference over only after success.
    HRESULT hr = copy->Assign(this);
    if (FAILED(hr)) return hr;
    *clone = copy.Detach();
    return S_OK;
  });
}

STDMETHODIMP PrimitiveCharacter::Assign(IClone* source) {
  return platform::ComInvoke([&]() -> HRESULT {
    IPrimitiveCharacterPtr metrics(source);
    if (!metrics) return E_FAIL;
    metrics->get_Descender(&m_dDescender);
    metrics->get_LowerCaseHeight(&m_dLowerCaseHeight);
    IPrimitiveComponentPtr component(source);
    // The inner component is reachable only through the class, not through an interface. The cast
    // therefore limits sources to PrimitiveCharacter objects called directly; another
    // implementation of IPrimitiveCharacter, or a proxy, ends in E_FAIL.
    auto* same = dynamic_cast<PrimitiveCharacter*>(metrics.GetInterfacePtr());
    if (!component || !same) return E_FAIL;
    IClonePtr innerClone;
    // The inner component is cloned, not shared. GraphicTextFactory places clones of its glyphs,
    // and with a shared component each placement would also shift the glyph in the set.
    platform::ThrowIfFailed(IClonePtr(same->m_ipPrimitiveComponent)->Clone(&innerClone));
    m_ipPrimitiveComponent = IPrimitiveComponentPtr(innerClone);
    return S_OK;
  });
}

STDMETHODIMP PrimitiveCharacter::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  return Forward([&] { return IClonePtr(m_ipPrimitiveComponent)->IsEqual(other, equal); });
}

// Compares addresses, not content. The cast is needed because each interface base of this class
// sits at its own address, and `other` points to the IClone part. A null `other` gives false.
STDMETHODIMP PrimitiveCharacter::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  if (!identical) return E_POINTER;
  *identical = other == static_cast<IClone*>(this) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP PrimitiveCharacter::Move(double dx, double dy) {
  return Forward([&] { return ITransform2DPtr(m_ipPrimitiveComponent)->Move(dx, dy); });
}

STDMETHODIMP PrimitiveCharacter::MoveVector(ILine* vector) {
  return Forward([&] { return ITransform2DPtr(m_ipPrimitiveComponent)->MoveVector(vector); });
}

// Only the inner geometry changes. The descender and lower-case height stay in the table's units:
// a descender of 0.2 still reads 0.2 after scaling by 2, so a caller has to apply the factor to
// it.
STDMETHODIMP PrimitiveCharacter::Scale(IPoint* origin, double sx, double sy) {
  return Forward([&] { return ITransform2DPtr(m_ipPrimitiveComponent)->Scale(origin, sx, sy); });
}

STDMETHODIMP PrimitiveCharacter::Rotate(IPoint* origin, double angle) {
  return Forward([&] { return ITransform2DPtr(m_ipPrimitiveComponent)->Rotate(origin, angle); });
}

STDMETHODIMP PrimitiveCharacter::Transform(vexoTransformDirection direction, ITransformation* transformation) {
  return Forward([&] { return ITransform2DPtr(m_ipPrimitiveComponent)->Transform(direction, transformation); });
}
