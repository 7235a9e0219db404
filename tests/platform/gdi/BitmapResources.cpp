// A resource-only library holding bitmap 201: a packed 2 × 2 device-independent bitmap, 24 bits, bottom-up.
#include "platform/Resources.h"
#include "platform/gdi/Gdi.h"

namespace {

struct PackedBitmap {
  BITMAPINFOHEADER header;
  uint8_t rows[2][8];  // bottom row first, 6 bytes padded to 8
};

const PackedBitmap kBitmap = {
    {sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 16, 0, 0, 0, 0},
    {{0, 0, 255, 0, 255, 0, 0, 0},      // bottom: red, green
     {255, 0, 0, 255, 255, 255, 0, 0}}  // top: blue, white
};

const platform::ResourceEntry kResources[] = {
    {platform::ResourceKind::Bitmap, 201, &kBitmap, sizeof(kBitmap)},
};

}  // namespace

QUOL_RESOURCE_TABLE(kResources);
