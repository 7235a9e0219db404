/*
 * Turns VARIANT values into bytes and back, with writing and reading as mirror images that must
 * change together. AppendVariant and ReadVariant write or read the type and branch on it; arrays
 * go element by element through AppendElement and ReadElement, which return to the variant
 * functions for VT_VARIANT elements, so values nest. Writing fills a byte vector that is cut back
 * on failure, while reading takes from the stream directly and does not restore its position.
 */
#include "host/data/VariantCodec.h"

#include <cstring>

#include "platform/StreamText.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"

namespace hostdata {

namespace {

constexpr const wchar_t* kSource = L"VariantStream";

// The byte width of a scalar type's value, 0 for a type that is not a scalar.
size_t ScalarSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_ERROR: case VT_R4: return 4;
    case VT_I8: case VT_UI8: case VT_R8: case VT_DATE: case VT_CY: return 8;
    default: return 0;
  }
}

bool IsObjectType(VARTYPE vt) { return vt == VT_UNKNOWN || vt == VT_DISPATCH; }

// VT_VARIANT is allowed only here, as an element type, since a single value always has a concrete
// type of its own. VT_EMPTY and VT_NULL can stand in an array only inside such a VARIANT.
bool IsArrayElementType(VARTYPE vt) {
  return ScalarSize(vt) > 0 || vt == VT_BSTR || vt == VT_VARIANT || IsObjectType(vt);
}

HRESULT BadType(VARTYPE vt, const wchar_t* what) {
  std::wstring message = std::wstring(what) + L" (type " + std::to_wstring(vt) + L").";
  return platform::ReportErrorText(kSource, IID_NULL, DISP_E_BADVARTYPE, message.c_str());
}

HRESULT ReadFault(HRESULT hr) {
  return platform::ReportErrorText(kSource, IID_NULL, hr, L"The stream ends inside a value.");
}

void AppendU16(std::vector<uint8_t>& bytes, uint16_t value) { AppendBytes(bytes, &value, 2); }

HRESULT AppendObject(std::vector<uint8_t>& bytes, IUnknown* object, ObjectPersistence preferred) {
  return AppendObjectRecord(bytes, object, preferred);
}

// One element of an array: the raw element at `element` of type vt.
HRESULT AppendElement(std::vector<uint8_t>& bytes, VARTYPE vt, const void* element, ObjectPersistence preferred) {
  // The array's type is written once, ahead of its elements, so scalars, texts and objects follow
  // without one; a VT_VARIANT element brings its own.
  if (size_t size = ScalarSize(vt)) {
    AppendBytes(bytes, element, size);
    return S_OK;
  }
  if (vt == VT_BSTR) {
    BSTR text = *static_cast<const BSTR*>(element);
    // The null flag goes along with the length because SysStringLen gives 0 for a null BSTR and
    // for an empty one alike.
    platform::AppendStreamText(bytes, text, SysStringLen(text), text == nullptr);
    return S_OK;
  }
  if (vt == VT_VARIANT) return AppendVariant(bytes, *static_cast<const VARIANT*>(element), preferred);
  return AppendObject(bytes, *static_cast<IUnknown* const*>(element), preferred);
}

HRESULT AppendArray(std::vector<uint8_t>& bytes, VARTYPE vt, SAFEARRAY* array, ObjectPersistence preferred) {
  VARTYPE element = vt & VT_TYPEMASK;
  if (!IsArrayElementType(element)) return BadType(vt, L"An array of this element type cannot be kept in a stream");
  if (!array) {
    AppendU32(bytes, 0xFFFFFFFFu);  // a null array
    return S_OK;
  }
  if (SafeArrayGetDim(array) != 1) return BadType(vt, L"Only one-dimensional arrays can be kept in a stream");
  // These starting values describe an empty array. Bounds 1 to 3 give a count of 3, and an empty
  // array, whose upper bound lies one below its lower, gives 0.
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(array, 1, &lower);
  SafeArrayGetUBound(array, 1, &upper);
  uint32_t count = upper >= lower ? static_cast<uint32_t>(upper - lower + 1) : 0;
  AppendU32(bytes, static_cast<uint32_t>(lower));
  AppendU32(bytes, count);
  void* data = nullptr;
  HRESULT hr = SafeArrayAccessData(array, &data);
  if (FAILED(hr)) return hr;
  ULONG width = SafeArrayGetElemsize(array);
  // Stops at the first element that fails but still reaches the unaccess call below, without which
  // the array would stay locked. The bytes already added are cut off by AppendVariant.
  for (uint32_t i = 0; i < count && SUCCEEDED(hr); ++i)
    hr = AppendElement(bytes, element, static_cast<uint8_t*>(data) + size_t(i) * width, preferred);
  SafeArrayUnaccessData(array);
  return hr;
}

// Reads one raw element of type vt into `element` (a slot of that type, zeroed).
HRESULT ReadElement(ISequentialStream* stream, VARTYPE vt, void* element) {
  if (size_t size = ScalarSize(vt)) {
    HRESULT hr = platform::ReadExact(stream, element, static_cast<ULONG>(size));
    return FAILED(hr) ? ReadFault(hr) : S_OK;
  }
  if (vt == VT_BSTR) {
    HRESULT hr = platform::ReadStreamText(stream, static_cast<BSTR*>(element));
    return FAILED(hr) ? ReadFault(hr) : S_OK;
  }
  if (vt == VT_VARIANT) return ReadVariant(stream, static_cast<VARIANT*>(element));
  // The interface asked for follows the element type, so that a VT_DISPATCH slot holds a real
  // IDispatch pointer.
  return ReadObjectRecord(stream, vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, nullptr,
                          static_cast<void**>(element));
}

// Frees what one slot owns, for elements that were read but will not reach an array. Scalars own
// nothing and fall through.
void ReleaseElement(VARTYPE vt, void* element) {
  if (vt == VT_BSTR) SysFreeString(*static_cast<BSTR*>(element));
  else if (vt == VT_VARIANT) VariantClear(static_cast<VARIANT*>(element));
  else if (IsObjectType(vt) && *static_cast<IUnknown**>(element)) (*static_cast<IUnknown**>(element))->Release();
}

// Must equal the element size SAFEARRAY uses for the type, because ReadArray copies its slots into
// the array as one block. BSTR and object elements are single pointers.
size_t SlotSize(VARTYPE vt) {
  if (size_t size = ScalarSize(vt)) return size;
  return vt == VT_VARIANT ? sizeof(VARIANT) : sizeof(void*);
}

HRESULT ReadArray(ISequentialStream* stream, VARTYPE vt, VARIANT* value) {
  VARTYPE element = vt & VT_TYPEMASK;
  if (!IsArrayElementType(element)) return BadType(vt, L"The stream holds an array of an unknown element type");
  uint32_t lower = 0, count = 0;
  HRESULT hr = ReadU32(stream, &lower);
  if (FAILED(hr)) return ReadFault(hr);
  if (lower == 0xFFFFFFFFu) {
    value->vt = vt;
    value->parray = nullptr;
    return S_OK;
  }
  hr = ReadU32(stream, &count);
  if (FAILED(hr)) return ReadFault(hr);
  // Elements are gathered before the array is made, so a damaged count costs only what the stream holds.
  size_t slot = SlotSize(element);
  std::vector<uint8_t> slots;
  uint32_t read = 0;
  for (; read < count; ++read) {
    // New slots are zeroed, so an element starts as a null pointer or VT_EMPTY. Growing the vector
    // moves earlier elements as plain bytes, which BSTRs, interface pointers and VARIANTs allow.
    slots.resize(slots.size() + slot, 0);
    hr = ReadElement(stream, element, slots.data() + size_t(read) * slot);
    if (FAILED(hr)) break;
  }
  SAFEARRAY* array = nullptr;
  if (SUCCEEDED(hr)) {
    array = SafeArrayCreateVector(element, static_cast<LONG>(lower), count);
    if (!array) hr = E_OUTOFMEMORY;
  }
  if (FAILED(hr)) {
    // Only the elements counted in `read` are released. The one that failed is not among them, so
    // ReadElement must leave nothing owned in a slot when it fails.
    for (uint32_t i = 0; i < read; ++i) ReleaseElement(element, slots.data() + size_t(i) * slot);
    return hr;
  }
  void* data = nullptr;
  SafeArrayAccessData(array, &data);
  if (count > 0) std::memcpy(data, slots.data(), size_t(count) * slot);  // ownership moves into the array
  SafeArrayUnaccessData(array);
  value->vt = vt;
  value->parray = array;
  return S_OK;
}

}  // namespace

HRESULT AppendVariant(std::vector<uint8_t>& bytes, const VARIANT& value, ObjectPersistence preferred) {
  // References are followed before a type is written, so VT_BYREF does not get into the stream;
  // ReadVariant accordingly refuses it as an unknown type.
  if (value.vt & VT_BYREF) {
    CComVariant target;
    HRESULT hr = VariantCopyInd(&target, &value);
    if (FAILED(hr)) return BadType(value.vt, L"The value this item refers to cannot be read");
    return AppendVariant(bytes, target, preferred);
  }
  // Taken before the type is appended, so a failure deep inside an array also removes the type and
  // the elements before it.
  size_t mark = bytes.size();
  VARTYPE vt = value.vt;
  AppendU16(bytes, vt);
  HRESULT hr = S_OK;
  if (vt & VT_ARRAY) {
    // Bits beyond the array flag and the element type, such as VT_VECTOR, are refused, since the
    // element type alone would not show them.
    hr = (vt & ~(VT_ARRAY | VT_TYPEMASK)) ? BadType(vt, L"This value cannot be kept in a stream")
                                           : AppendArray(bytes, vt, value.parray, preferred);
  } else if (vt == VT_EMPTY || vt == VT_NULL) {
  } else if (size_t size = ScalarSize(vt)) {
    // The members of the union share one address, so the first `size` bytes from llVal are the
    // value of whichever scalar this is. A VT_BOOL of VARIANT_TRUE is written as 0B 00 FF FF: type
    // 11, then the 16-bit value.
    AppendBytes(bytes, &value.llVal, size);
  } else if (vt == VT_BSTR) {
    platform::AppendStreamText(bytes, value.bstrVal, SysStringLen(value.bstrVal), value.bstrVal == nullptr);
  } else if (IsObjectType(vt)) {
    hr = AppendObject(bytes, value.punkVal, preferred);
  } else {
    hr = BadType(vt, L"This value cannot be kept in a stream");
  }
  if (FAILED(hr)) bytes.resize(mark);
  return hr;
}

HRESULT ReadVariant(ISequentialStream* stream, VARIANT* value) {
  if (!value) return E_POINTER;
  if (!stream) return E_POINTER;
  // This initialises without releasing, so anything the caller left in `value` would leak.
  VariantInit(value);
  uint16_t vt = 0;
  HRESULT hr = platform::ReadExact(stream, &vt, 2);
  // A failure here falls on the type and not within a value, hence the message of its own; the
  // code from the read is passed on.
  if (FAILED(hr)) return platform::ReportErrorText(kSource, IID_NULL, hr, L"The stream holds no further item.");
  if (vt & VT_ARRAY) {
    if (vt & ~(VT_ARRAY | VT_TYPEMASK)) return BadType(vt, L"The stream holds a value of an unknown type");
    return ReadArray(stream, vt, value);
  }
  if (vt == VT_EMPTY || vt == VT_NULL) {
    value->vt = vt;
    return S_OK;
  }
  if (size_t size = ScalarSize(vt)) {
    // Read into a local first, so that a short read leaves `value` empty rather than half filled.
    VARIANT read{};
    hr = platform::ReadExact(stream, &read.llVal, static_cast<ULONG>(size));
    if (FAILED(hr)) return ReadFault(hr);
    read.vt = vt;
    *value = read;
    return S_OK;
  }
  if (vt == VT_BSTR) {
    BSTR text = nullptr;
    hr = platform::ReadStreamText(stream, &text);
    if (FAILED(hr)) return ReadFault(hr);
    value->vt = VT_BSTR;
    value->bstrVal = text;
    return S_OK;
  }
  if (IsObjectType(vt)) {
    IUnknown* object = nullptr;
    hr = ReadObjectRecord(stream, vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, nullptr,
                          reinterpret_cast<void**>(&object));
    if (FAILED(hr)) return hr;
    // The type is set only once the object exists. punkVal and pdispVal share storage, and the
    // pointer was requested for the interface that `vt` names.
    value->vt = vt;
    value->punkVal = object;
    return S_OK;
  }
  return BadType(vt, L"The stream holds a value of an unknown type");
}

}  // namespace hostdata
