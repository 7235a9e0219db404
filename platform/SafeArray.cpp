/*
 * Creates, copies, resizes and frees automation arrays and gives access to their elements. An
 * array is two allocations: a block holding a small type header, the descriptor and its bounds,
 * and a separate buffer for the elements. Bounds are stored last dimension first, and functions
 * that take a dimension number, indices or bounds translate between that and the caller's order.
 * The descriptor's feature flags decide whether an element is plain bytes or something owned, and
 * the lock count makes destroying, resizing and storing fail while it is above zero.
 */
#include <cstdlib>
#include <cstring>

#include "platform/Automation.h"

namespace {

// Sits directly in front of the SAFEARRAY that callers hold. The padding brings it to 8 bytes, so
// the descriptor behind it stays aligned for its pointer member.
struct ArrayBlock {
  VARTYPE vt;  // kept in front of the descriptor
  uint16_t padding[3];
};

// Bytes per element; 0 marks a type that cannot be an element, such as VT_DECIMAL or VT_EMPTY, and
// makes SafeArrayCreate return null.
ULONG ElementSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR: return 4;
    case VT_I8: case VT_UI8: case VT_R8: case VT_CY: case VT_DATE: return 8;
    case VT_BSTR: case VT_UNKNOWN: case VT_DISPATCH: return sizeof(void*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

// Sets at most one of the ownership flags, so the if/else chains that test them elsewhere do not
// depend on their order.
USHORT FeaturesFor(VARTYPE vt) {
  USHORT f = FADF_HAVEVARTYPE;
  if (vt == VT_BSTR) f |= FADF_BSTR;
  if (vt == VT_UNKNOWN) f |= FADF_UNKNOWN;
  if (vt == VT_DISPATCH) f |= FADF_DISPATCH;
  if (vt == VT_VARIANT) f |= FADF_VARIANT;
  return f;
}

// Valid only for descriptors made by SafeArrayCreate, because it steps back over the header that
// function puts there.
ArrayBlock* BlockOf(SAFEARRAY* a) { return reinterpret_cast<ArrayBlock*>(reinterpret_cast<char*>(a) - sizeof(ArrayBlock)); }

// Product of the extents: 3 by 4 gives 12, and one empty dimension makes the whole count 0.
size_t ElementCount(const SAFEARRAY* a) {
  size_t n = 1;
  for (USHORT d = 0; d < a->cDims; ++d) n *= a->rgsabound[d].cElements;
  return n;
}

// Releases what the elements in [from, to) own, without clearing the slots; the caller must free
// or cut off that storage afterwards. Plain types need no work.
void DestroyElements(SAFEARRAY* a, size_t from, size_t to) {
  if (!a->pvData) return;
  for (size_t i = from; i < to; ++i) {
    void* element = static_cast<char*>(a->pvData) + i * a->cbElements;
    if (a->fFeatures & FADF_BSTR) SysFreeString(*static_cast<BSTR*>(element));
    else if (a->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
      if (auto* u = *static_cast<IUnknown**>(element)) u->Release();
    } else if (a->fFeatures & FADF_VARIANT) VariantClear(static_cast<VARIANT*>(element));
  }
}

// The element offset for indices given in the order of the dimensions (first index varies fastest).
HRESULT Offset(SAFEARRAY* a, const LONG* indices, size_t* offset) {
  // In a 3 by 4 array with lower bounds 0, indices {2, 1} give 2 + 1 * 3 = 5, or byte 20 for
  // 4-byte elements. An array with an empty dimension rejects any index here, so the element
  // functions never reach its null data.
  size_t index = 0, stride = 1;
  for (USHORT d = 0; d < a->cDims; ++d) {
    // rgsabound is stored from the last dimension to the first
    const SAFEARRAYBOUND& b = a->rgsabound[a->cDims - 1 - d];
    LONG i = indices[d] - b.lLbound;
    if (i < 0 || static_cast<ULONG>(i) >= b.cElements) return DISP_E_BADINDEX;
    index += static_cast<size_t>(i) * stride;
    stride *= b.cElements;
  }
  *offset = index * a->cbElements;
  return S_OK;
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, SAFEARRAYBOUND* bounds) {
  ULONG size = ElementSize(vt);
  if (!size || dims == 0 || !bounds) return nullptr;
  // SAFEARRAY already contains one bound, hence dims - 1 further ones.
  size_t descriptor = sizeof(SAFEARRAY) + (dims - 1) * sizeof(SAFEARRAYBOUND);
  // Zeroed memory gives a lock count of 0 and null data.
  auto* raw = static_cast<char*>(std::calloc(1, sizeof(ArrayBlock) + descriptor));
  if (!raw) return nullptr;
  reinterpret_cast<ArrayBlock*>(raw)->vt = vt;
  auto* a = reinterpret_cast<SAFEARRAY*>(raw + sizeof(ArrayBlock));
  a->cDims = static_cast<USHORT>(dims);
  a->fFeatures = FeaturesFor(vt);
  a->cbElements = size;
  // The caller gives the bounds first dimension first; they are kept in reverse order.
  for (UINT d = 0; d < dims; ++d) a->rgsabound[dims - 1 - d] = bounds[d];
  size_t count = ElementCount(a);
  if (count) {
    // All-zero bytes are valid elements of each supported type: null strings and interfaces, and
    // VT_EMPTY variants.
    a->pvData = std::calloc(count, size);
    if (!a->pvData) {
      std::free(raw);
      return nullptr;
    }
  }
  return a;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements) {
  SAFEARRAYBOUND bound{elements, lowerBound};
  return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* a) {
  if (!a) return S_OK;
  // A locked array is left whole, since someone may still hold its data pointer.
  if (a->cLocks) return DISP_E_ARRAYISLOCKED;
  DestroyElements(a, 0, ElementCount(a));
  std::free(a->pvData);
  std::free(BlockOf(a));
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* src, SAFEARRAY** dest) {
  if (!src || !dest) return E_INVALIDARG;
  *dest = nullptr;
  // The features do not tell a VT_I4 array from a VT_R4 one, so the type comes from the header.
  VARTYPE vt = BlockOf(src)->vt;
  SAFEARRAYBOUND bounds[64];
  if (src->cDims > 64) return E_INVALIDARG;
  // Turned back into caller order, because SafeArrayCreate reverses the bounds again.
  for (USHORT d = 0; d < src->cDims; ++d) bounds[d] = src->rgsabound[src->cDims - 1 - d];
  SAFEARRAY* copy = SafeArrayCreate(vt, src->cDims, bounds);
  if (!copy) return E_OUTOFMEMORY;
  size_t count = ElementCount(src);
  for (size_t i = 0; i < count; ++i) {
    void* from = static_cast<char*>(src->pvData) + i * src->cbElements;
    void* to = static_cast<char*>(copy->pvData) + i * copy->cbElements;
    if (src->fFeatures & FADF_BSTR) {
      BSTR s = *static_cast<BSTR*>(from);
      if (s) {
        *static_cast<BSTR*>(to) = SysAllocStringLen(s, SysStringLen(s));
        if (!*static_cast<BSTR*>(to)) {
          // Slots not yet filled are still zero, so destroying the partial copy releases only what
          // was copied so far.
          SafeArrayDestroy(copy);
          return E_OUTOFMEMORY;
        }
      }
    } else if (src->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
      auto* u = *static_cast<IUnknown**>(from);
      if (u) u->AddRef();
      *static_cast<IUnknown**>(to) = u;
    } else if (src->fFeatures & FADF_VARIANT) {
      HRESULT hr = VariantCopy(static_cast<VARIANT*>(to), static_cast<VARIANT*>(from));
      if (FAILED(hr)) {
        SafeArrayDestroy(copy);
        return hr;
      }
    } else {
      std::memcpy(to, from, src->cbElements);
    }
  }
  *dest = copy;
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* a) { return a ? a->cDims : 0; }
UINT SafeArrayGetElemsize(SAFEARRAY* a) { return a ? a->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* a, VARTYPE* vt) {
  if (!a || !vt) return E_INVALIDARG;
  *vt = BlockOf(a)->vt;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* a, UINT dim, LONG* bound) {
  if (!a || !bound) return E_INVALIDARG;
  // Dimensions count from 1, and cDims - dim finds the reversed slot: of two dimensions, the first
  // is slot 1.
  if (dim < 1 || dim > a->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& b = a->rgsabound[a->cDims - dim];
  *bound = b.lLbound + static_cast<LONG>(b.cElements) - 1;
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* a, UINT dim, LONG* bound) {
  if (!a || !bound) return E_INVALIDARG;
  if (dim < 1 || dim > a->cDims) return DISP_E_BADINDEX;
  *bound = a->rgsabound[a->cDims - dim].lLbound;
  return S_OK;
}

// Locks nest, and each needs its own unlock. This is a plain counter, not a thread lock.
HRESULT SafeArrayLock(SAFEARRAY* a) {
  if (!a) return E_INVALIDARG;
  ++a->cLocks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* a) {
  if (!a) return E_INVALIDARG;
  if (a->cLocks == 0) return E_UNEXPECTED;
  --a->cLocks;
  return S_OK;
}

// Takes a lock that SafeArrayUnaccessData must give back; the pointer is null when the array has
// no elements.
HRESULT SafeArrayAccessData(SAFEARRAY* a, void** data) {
  if (!a || !data) return E_INVALIDARG;
  ++a->cLocks;
  *data = a->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* a) { return SafeArrayUnlock(a); }

// The result belongs to the caller, and whatever value held before is overwritten without being
// released. Reading is allowed while the array is locked.
HRESULT SafeArrayGetElement(SAFEARRAY* a, LONG* indices, void* value) {
  if (!a || !indices || !value) return E_INVALIDARG;
  size_t offset = 0;
  HRESULT hr = Offset(a, indices, &offset);
  if (FAILED(hr)) return hr;
  void* element = static_cast<char*>(a->pvData) + offset;
  if (a->fFeatures & FADF_BSTR) {
    BSTR s = *static_cast<BSTR*>(element);
    BSTR copy = s ? SysAllocStringLen(s, SysStringLen(s)) : nullptr;
    if (s && !copy) return E_OUTOFMEMORY;
    *static_cast<BSTR*>(value) = copy;
  } else if (a->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    auto* u = *static_cast<IUnknown**>(element);
    if (u) u->AddRef();
    *static_cast<IUnknown**>(value) = u;
  } else if (a->fFeatures & FADF_VARIANT) {
    // The caller's variant may be uninitialized, and VariantCopy clears its destination first.
    VariantInit(static_cast<VARIANT*>(value));
    return VariantCopy(static_cast<VARIANT*>(value), static_cast<VARIANT*>(element));
  } else {
    std::memcpy(value, element, a->cbElements);
  }
  return S_OK;
}

// For strings and interfaces, value is the BSTR or interface pointer itself, and null stores null;
// for other types it points to the value.
HRESULT SafeArrayPutElement(SAFEARRAY* a, LONG* indices, void* value) {
  if (!a || !indices) return E_INVALIDARG;
  if (a->cLocks) return DISP_E_ARRAYISLOCKED;
  size_t offset = 0;
  HRESULT hr = Offset(a, indices, &offset);
  if (FAILED(hr)) return hr;
  void* element = static_cast<char*>(a->pvData) + offset;
  if (a->fFeatures & FADF_BSTR) {
    BSTR s = static_cast<BSTR>(value);
    // Copied before the old string is freed, so an element's own string can be put back.
    BSTR copy = s ? SysAllocStringLen(s, SysStringLen(s)) : nullptr;
    if (s && !copy) return E_OUTOFMEMORY;
    SysFreeString(*static_cast<BSTR*>(element));
    *static_cast<BSTR*>(element) = copy;
  } else if (a->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    auto* u = static_cast<IUnknown*>(value);
    // AddRef comes before Release, so storing the same object again cannot destroy it in between.
    if (u) u->AddRef();
    if (auto* old = *static_cast<IUnknown**>(element)) old->Release();
    *static_cast<IUnknown**>(element) = u;
  } else if (a->fFeatures & FADF_VARIANT) {
    return VariantCopy(static_cast<VARIANT*>(element), static_cast<VARIANT*>(value));
  } else {
    if (!value) return E_INVALIDARG;
    std::memcpy(element, value, a->cbElements);
  }
  return S_OK;
}

HRESULT SafeArrayRedim(SAFEARRAY* a, SAFEARRAYBOUND* newBound) {
  if (!a || !newBound) return E_INVALIDARG;
  if (a->cLocks) return DISP_E_ARRAYISLOCKED;
  size_t oldCount = ElementCount(a);
  // The last dimension varies slowest, so changing its extent leaves the offsets of the remaining
  // elements as they were.
  SAFEARRAYBOUND& last = a->rgsabound[0];  // the last dimension is the one that changes
  size_t perElement = 1;
  for (USHORT d = 1; d < a->cDims; ++d) perElement *= a->rgsabound[d].cElements;
  // For 3 by 4 resized to 3 by 6, perElement is 3 and the count goes from 12 to 18, with elements
  // 12 to 17 zeroed. Resized to 3 by 2, elements 6 to 11 are released.
  size_t newCount = perElement * newBound->cElements;
  if (newCount < oldCount) DestroyElements(a, newCount, oldCount);
  void* data = newCount ? std::realloc(a->pvData, newCount * a->cbElements) : nullptr;
  if (newCount && !data) return E_OUTOFMEMORY;
  if (!newCount) std::free(a->pvData);
  if (newCount > oldCount)
    std::memset(static_cast<char*>(data) + oldCount * a->cbElements, 0, (newCount - oldCount) * a->cbElements);
  a->pvData = data;
  last = *newBound;
  return S_OK;
}
