// SerialHelper: the one item encoder of every persisted 3D object. Each field is one VARIANT item of a fixed
// type on the host's variant stream, with no header, version or count; a reader meeting another type takes a
// fixed fallback and goes on. Failed stream calls are logged, never raised.
#pragma once

#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "platform/gdi/Gdi.h"

namespace halvo {

class SerialHelper {
 public:
  // Bitmaps read from a stream hold at most this many pixels.
  static constexpr long long kMaxBitmapPixels = 4096LL * 4096LL;

  void SaveUChar(IVariantStream* stream, unsigned char value);
  void SaveInt(IVariantStream* stream, int value);
  void SaveLong(IVariantStream* stream, LONG value);
  void SaveDouble(IVariantStream* stream, double value);
  void SaveBool(IVariantStream* stream, bool value);
  void SaveVarBool(IVariantStream* stream, VARIANT_BOOL value);
  void SaveBSTR(IVariantStream* stream, const CComBSTR& value);
  void SaveUnknown(IVariantStream* stream, IUnknown* value);
  // Height, width, then blue, green and red of every pixel, rows from the top.
  void SaveBitmap(IVariantStream* stream, HBITMAP bitmap);

  unsigned char LoadUChar(IVariantStream* stream);  // 0 on another type
  int LoadInt(IVariantStream* stream);              // -1
  LONG LoadLong(IVariantStream* stream);            // -1
  double LoadDouble(IVariantStream* stream);        // -1.0
  bool LoadBool(IVariantStream* stream);            // false; true only for -1
  VARIANT_BOOL LoadVarBool(IVariantStream* stream);  // -1
  CComBSTR LoadBSTR(IVariantStream* stream);        // a null string
  CComPtr<IUnknown> LoadUnknown(IVariantStream* stream);
  // A new bitmap the caller owns, or 0. Sizes of 0 or less, or of more than kMaxBitmapPixels pixels, read
  // nothing more.
  HBITMAP LoadBitmapW(IVariantStream* stream);
  // Whether the last item could not be read (the stream ended or failed): counts read from a stream stop
  // there.
  bool LastReadFailed() const { return m_LastReadFailed; }

 private:
  bool m_LastReadFailed = false;
  void Write(IVariantStream* stream, VARIANT& item);
  // The next item; VT_EMPTY when the read failed.
  void Read(IVariantStream* stream, VARIANT& item);
};

// Reads an object item and asks it for the interface: null when the item holds no object or one without it.
template <class I>
CComPtr<I> LoadObject(SerialHelper& serial, IVariantStream* stream) {
  CComPtr<IUnknown> object = serial.LoadUnknown(stream);
  CComPtr<I> result;
  if (object) object->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&result));
  return result;
}

}  // namespace halvo
