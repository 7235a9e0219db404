/*
 * Tells a missing member from a present one by its first item alone, as nothing else in the
 * owner's sequence marks it. Loading has to take that item off the stream to look at it, so the
 * member is then loaded through a small stream that gives the item back first and passes later
 * reads on.
 */
#include "scene3d/serial/InlineMember.h"

#include "platform/atl/ComObject.h"
#include "platform/atl/ComVariant.h"
#include "scene3d/com/ComSupport.h"

namespace halvo {
namespace {

// A variant stream that gives one item read ahead before the items of the stream under it.
class ReplayStream : public CComObjectRootEx<CComSingleThreadModel>, public IVariantStream {
 public:
  BEGIN_COM_MAP(ReplayStream)
    COM_INTERFACE_ENTRY(IVariantStream)
  END_COM_MAP()

  void Start(IVariantStream* under, const VARIANT& first) {
    m_under = under;
    m_first.Copy(&first);
    m_pending = true;
  }
  STDMETHOD(Write)(VARIANT value) override { return m_under->Write(value); }
  STDMETHOD(Read)(VARIANT* value) override {
    if (!value) return E_POINTER;
    if (!m_pending) return m_under->Read(value);
    // Cleared before the copy, so the item is given out once even if copying fails.
    m_pending = false;
    VariantClear(value);
    return VariantCopy(value, &m_first);
  }

 private:
  CComPtr<IVariantStream> m_under;
  CComVariant m_first;
  bool m_pending = false;
};

}  // namespace

void SaveInline(SerialHelper& serial, IVariantStream* stream, IUnknown* member) {
  if (!member) {
    serial.SaveUnknown(stream, nullptr);
    return;
  }
  Need<IPersistVariant>(member)->Save(stream);
}

CComPtr<IUnknown> LoadInline(SerialHelper& serial, IVariantStream* stream, IUnknown* member, REFCLSID defaultClass,
                              bool nullIsAbsent) {
  CComVariant first;
  // When nothing can be read, the owner keeps the member it had.
  if (stream->Read(&first) != S_OK) return CComPtr<IUnknown>(member);
  if (nullIsAbsent && (first.vt == VT_UNKNOWN || first.vt == VT_DISPATCH) && !first.punkVal) return nullptr;
  CComPtr<IUnknown> target(member);
  if (!target) target = CreateObject<IUnknown>(defaultClass);
  CComObject<ReplayStream>* replay = nullptr;
  Check(CComObject<ReplayStream>::CreateInstance(&replay));
  // CreateInstance returns an object with no references; this pointer takes the first and frees it
  // on leaving.
  CComPtr<IVariantStream> replayed(replay);
  replay->Start(stream, first);
  Need<IPersistVariant>(target)->Load(replayed);
  return target;
}

}  // namespace halvo
