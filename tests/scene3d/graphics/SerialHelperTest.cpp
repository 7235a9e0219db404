// The stream item encoder: the readers' fallbacks for items of another type, and bitmaps as height, width
// and blue-green-red bytes, with sizes from the stream that cannot be a bitmap refused.
#include "platform/gdi/Gdi.h"
#include "scene3d/serial/SerialHelper.h"
#include "tests/scene3d/graphics/GraphicsTestSupport.h"

namespace scene3dtest {
namespace {

using halvo::SerialHelper;

// Items are put on a stream by hand or by the helper, then read back through the helper one at a
// time. Each reader takes the next item whether or not its type fits, so the order of calls has to
// match the order of items. After a read, LastReadFailed tells a missing item from one of the
// wrong type, which the returned fallback alone cannot.
class SerialHelperTest : public GraphicsTest {
 protected:
  // Red follows x and green follows y, so swapped axes or colour channels would show. The caller
  // deletes the bitmap.
  static HBITMAP TwoByThree() {
    return Painted(2, 3, [](int x, int y) { return RGB(10 * x, 20 * y, 30); });
  }
  // The remaining items after the reader has taken its own.
  static size_t Left(Items& items) {
    size_t count = 0;
    for (;;) {
      CComVariant item;
      if (items.Stream()->Read(&item) != S_OK) break;
      ++count;
    }
    return count;
  }
  SerialHelper serial;
};

TEST_F(SerialHelperTest, ReadersFallBackOnOtherTypes) {
  Items items;
  for (int i = 0; i < 6; ++i) items.Write(CComVariant(L"text"));
  items.Rewind();
  EXPECT_EQ(-1, serial.LoadInt(items.Stream()));
  EXPECT_EQ(-1, serial.LoadLong(items.Stream()));
  EXPECT_EQ(-1.0, serial.LoadDouble(items.Stream()));
  EXPECT_FALSE(serial.LoadBool(items.Stream()));
  EXPECT_EQ(0, serial.LoadUChar(items.Stream()));
  EXPECT_FALSE(serial.LoadUnknown(items.Stream()));
  // All six items were there, so a wrong type is no failed read; the seventh read below finds
  // nothing and is one.
  EXPECT_FALSE(serial.LastReadFailed());
  serial.LoadInt(items.Stream());
  EXPECT_TRUE(serial.LastReadFailed()) << "past the end";
}

TEST_F(SerialHelperTest, BitmapIsHeightWidthAndBytes) {
  HBITMAP bitmap = TwoByThree();
  Items items;
  serial.SaveBitmap(items.Stream(), bitmap);
  std::vector<VARTYPE> types = items.Types();
  // Two sizes and 2 x 3 pixels of 3 bytes make 20 items; the rows carry no padding.
  ASSERT_EQ(2u + 2 * 3 * 3, types.size());
  EXPECT_EQ(VT_INT, types[0]);
  EXPECT_EQ(VT_INT, types[1]);
  EXPECT_EQ(VT_I1, types[2]);
  HBITMAP loaded = serial.LoadBitmapW(items.Stream());
  ASSERT_TRUE(loaded);
  HDC screen = GetDC(0);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ previous = SelectObject(memory, loaded);
  EXPECT_EQ(RGB(10, 40, 30), GetPixel(memory, 1, 2));
  EXPECT_EQ(RGB(0, 0, 30), GetPixel(memory, 0, 0));
  // GDI does not delete a bitmap that is still selected into a device context.
  SelectObject(memory, previous);
  DeleteDC(memory);
  ReleaseDC(0, screen);
  DeleteObject(loaded);
  DeleteObject(bitmap);

  Items none;
  serial.SaveBitmap(none.Stream(), 0);
  EXPECT_EQ((std::vector<VARTYPE>{VT_INT, VT_INT}), none.Types());
}

TEST_F(SerialHelperTest, SizesThatCannotBeABitmapAreRefused) {
  struct Case {
    int height, width;
  };
  // The product of -2 and -3 is positive, 100000 x 100000 overflows 32 bits, and 4097 x 4096 is
  // one row more than 4096 x 4096.
  for (Case c : {Case{0, 5}, Case{-2, -3}, Case{-1, 4}, Case{100000, 100000}, Case{4097, 4096}}) {
    Items items;
    items.Write(CComVariant(c.height, VT_INT));
    items.Write(CComVariant(c.width, VT_INT));
    for (int i = 0; i < 9; ++i) items.Write(CComVariant(static_cast<char>(1)));
    items.Rewind();
    EXPECT_EQ(0u, serial.LoadBitmapW(items.Stream())) << c.height << " x " << c.width;
    EXPECT_EQ(9u, Left(items)) << "only the two sizes are read";
  }
  // A size the stream cannot fill stops at its end.
  Items shortItems;
  shortItems.Write(CComVariant(64, VT_INT));
  shortItems.Write(CComVariant(64, VT_INT));
  shortItems.Write(CComVariant(static_cast<char>(1)));
  shortItems.Rewind();
  // 64 x 64 pixels need 12288 bytes and one is there. Either result is accepted, but a bitmap
  // returned has to be deleted.
  HBITMAP partial = serial.LoadBitmapW(shortItems.Stream());
  EXPECT_TRUE(serial.LastReadFailed());
  if (partial) DeleteObject(partial);
}

}  // namespace
}  // namespace scene3dtest
