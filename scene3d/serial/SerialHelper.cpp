/*
 * Turns single values into typed VARIANT items and back, through one private write and one private
 * read that log failures. Items carry no names, so a loader must ask for the same types in the
 * same order as they were saved. A failed or mistyped read gives the fallback value, and only the
 * flag of the last read tells a failure from real data. Bitmaps are built from the same integer
 * and byte items.
 */
#include "scene3d/serial/SerialHelper.h"

#include <cwchar>

#include "platform/atl/ComVariant.h"
#include "scene3d/imaging/BitmapBot.h"
#include "scene3d/imaging/ImageHelper.h"
#include "typelib/Logger.h"

namespace halvo {
namespace {

constexpr wchar_t kSerialHelperSource[] = L"./SerialHelper";

}  // namespace

// Takes over the item: clearing it frees the string or releases the object inside, whether or not
// the write succeeded.
void SerialHelper::Write(IVariantStream* stream, VARIANT& item) {
  const HRESULT hr = stream->Write(item);
  if (hr != S_OK) Logger::Warning(L"COM Error: %X File: %ls Line: %d\n", hr, kSerialHelperSource, __LINE__);
  VariantClear(&item);
}

void SerialHelper::Read(IVariantStream* stream, VARIANT& item) {
  // Callers pass an uninitialised VARIANT, so it must be set to VT_EMPTY before the stream sees
  // it; a failed read then matches no expected type.
  VariantInit(&item);
  const HRESULT hr = stream->Read(&item);
  m_LastReadFailed = hr != S_OK;
  if (hr != S_OK) Logger::Warning(L"COM Error: %X File: %ls Line: %d\n", hr, kSerialHelperSource, __LINE__);
}

void SerialHelper::SaveUChar(IVariantStream* stream, unsigned char value) {
  VARIANT item;
  VariantInit(&item);
  // The byte travels as a signed char: 200 is stored as -56, and LoadUChar casts it back to 200.
  item.vt = VT_I1;
  item.cVal = static_cast<char>(value);
  Write(stream, item);
}

void SerialHelper::SaveInt(IVariantStream* stream, int value) {
  VARIANT item;
  VariantInit(&item);
  // VT_INT and VT_I4 are different types to the loaders: an item saved here and read with LoadLong
  // gives -1.
  item.vt = VT_INT;
  item.intVal = value;
  Write(stream, item);
}

void SerialHelper::SaveLong(IVariantStream* stream, LONG value) {
  VARIANT item;
  VariantInit(&item);
  item.vt = VT_I4;
  item.lVal = value;
  Write(stream, item);
}

void SerialHelper::SaveDouble(IVariantStream* stream, double value) {
  VARIANT item;
  VariantInit(&item);
  item.vt = VT_R8;
  item.dblVal = value;
  Write(stream, item);
}

void SerialHelper::SaveBool(IVariantStream* stream, bool value) { SaveVarBool(stream, value ? VARIANT_TRUE : VARIANT_FALSE); }

void SerialHelper::SaveVarBool(IVariantStream* stream, VARIANT_BOOL value) {
  VARIANT item;
  VariantInit(&item);
  item.vt = VT_BOOL;
  item.boolVal = value;
  Write(stream, item);
}

void SerialHelper::SaveBSTR(IVariantStream* stream, const CComBSTR& value) {
  VARIANT item;
  VariantInit(&item);
  item.vt = VT_BSTR;
  item.bstrVal = nullptr;
  if (value.m_str) {
    item.bstrVal = SysAllocString(value.m_str);
    // An error item is still written, so the items after it keep their places; LoadBSTR reads it
    // as a null string.
    if (!item.bstrVal) {
      item.vt = VT_ERROR;
      item.scode = E_OUTOFMEMORY;
    }
  }
  Write(stream, item);
}

void SerialHelper::SaveUnknown(IVariantStream* stream, IUnknown* value) {
  VARIANT item;
  VariantInit(&item);
  item.vt = VT_UNKNOWN;
  item.punkVal = value;
  // Balances the release done when Write clears the item; without it the caller's reference would
  // be lost.
  if (value) value->AddRef();
  Write(stream, item);
}

unsigned char SerialHelper::LoadUChar(IVariantStream* stream) {
  VARIANT item;
  Read(stream, item);
  const unsigned char value = item.vt == VT_I1 ? static_cast<unsigned char>(item.cVal) : 0;
  VariantClear(&item);
  return value;
}

int SerialHelper::LoadInt(IVariantStream* stream) {
  VARIANT item;
  Read(stream, item);
  const int value = item.vt == VT_INT ? item.intVal : -1;
  VariantClear(&item);
  return value;
}

LONG SerialHelper::LoadLong(IVariantStream* stream) {
  VARIANT item;
  Read(stream, item);
  const LONG value = item.vt == VT_I4 ? item.lVal : -1;
  VariantClear(&item);
  return value;
}

double SerialHelper::LoadDouble(IVariantStream* stream) {
  VARIANT item;
  Read(stream, item);
  const double value = item.vt == VT_R8 ? item.dblVal : -1.0;
  VariantClear(&item);
  return value;
}

bool SerialHelper::LoadBool(IVariantStream* stream) {
  VARIANT item;
  Read(stream, item);
  const bool value = item.vt == VT_BOOL && item.boolVal == VARIANT_TRUE;
  VariantClear(&item);
  return value;
}

VARIANT_BOOL SerialHelper::LoadVarBool(IVariantStream* stream) {
  VARIANT item;
  Read(stream, item);
  // The fallback here is true, whereas LoadBool falls back to false.
  const VARIANT_BOOL value = item.vt == VT_BOOL ? item.boolVal : VARIANT_TRUE;
  VariantClear(&item);
  return value;
}

CComBSTR SerialHelper::LoadBSTR(IVariantStream* stream) {
  VARIANT item;
  Read(stream, item);
  CComBSTR value;
  if (item.vt == VT_BSTR && item.bstrVal) value = CComBSTR(static_cast<const wchar_t*>(item.bstrVal));
  VariantClear(&item);
  return value;
}

CComPtr<IUnknown> SerialHelper::LoadUnknown(IVariantStream* stream) {
  VARIANT item;
  Read(stream, item);
  CComPtr<IUnknown> value;
  // The smart pointer takes its own reference before VariantClear releases the item's.
  if (item.vt == VT_UNKNOWN || item.vt == VT_DISPATCH) value = item.punkVal;
  VariantClear(&item);
  return value;
}

void SerialHelper::SaveBitmap(IVariantStream* stream, HBITMAP bitmap) {
  bool deallocate = false;
  int height = 0, width = 0;
  uint8_t* bytes = bitmap ? ImageHelper::GetBitmapBGRBits(bitmap, deallocate, height, width) : nullptr;
  // Without pixel bits the sizes become 0 and 0, no bytes follow, and LoadBitmapW returns 0 for
  // them.
  if (!bytes) height = width = 0;
  SaveInt(stream, height);
  SaveInt(stream, width);
  for (size_t i = 0; i < size_t(height) * size_t(width) * 3; i += 3) {
    SaveUChar(stream, bytes[i]);
    SaveUChar(stream, bytes[i + 1]);
    SaveUChar(stream, bytes[i + 2]);
  }
  if (deallocate) delete[] bytes;
}

HBITMAP SerialHelper::LoadBitmapW(IVariantStream* stream) {
  const int height = LoadInt(stream);
  const int width = LoadInt(stream);
  // Sizes come from the stream: a negative pair must not pass for a positive product, nor a huge one read on.
  if (height <= 0 || width <= 0 || static_cast<long long>(height) * width > kMaxBitmapPixels) return 0;
  BitmapBot working(L"", 0, true, L"Arial", 8, RGB(255, 255, 255));
  const bool made = working.CreateNewBitmap(width, height, 0, false);
  const long long pixels = static_cast<long long>(height) * width;
  // Pixels are read even when the bitmap could not be made, so that the stream ends up at the item
  // after them. A failed read stops the loop.
  for (long long i = 0; i < pixels && !m_LastReadFailed; ++i) {
    // Separate declarators are evaluated from left to right, which keeps the saved order of blue,
    // green, red.
    const unsigned char blue = LoadUChar(stream), green = LoadUChar(stream), red = LoadUChar(stream);
    // With a width of 3, pixel 7 lands at column 1 of row 2.
    if (made) working.SetPixelColor(static_cast<int>(i % width), static_cast<int>(i / width), RGB(red, green, blue));
  }
  return made ? working.CopyBitmapByHandle() : 0;
}

}  // namespace halvo
