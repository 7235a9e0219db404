// PlainBitmap: a copy of a bitmap as a top-down DIB section of 24 bits a pixel, of the same size and pixels and
// with nothing else: a bitmap that was drawn into keeps the drawing surface it was drawn on, 32 bits a pixel,
// beside its own pixels; a copy made by blitting keeps none. Owned by the caller; 0 for an unreadable bitmap.
#pragma once

#include "platform/gdi/Gdi.h"

namespace quolddd {

HBITMAP PlainBitmapCopy(HBITMAP bitmap);
// The plain copy in place of the bitmap, which is deleted; the bitmap itself when no copy can be made.
HBITMAP PlainBitmapInstead(HBITMAP bitmap);
// A plain bitmap of half the size of a picture drawn on the key colour, in its place (the picture is deleted):
// each pixel of the half holds the mean of the pixels of its two by two that are not the key, or the key where
// fewer than two are, so that the edges the picture's drawing smoothed against the key keep the colour of what
// was drawn and turn no paler. The picture itself when it is smaller than two pixels or unreadable.
HBITMAP HalvedPictureInstead(HBITMAP picture, COLORREF key);

}  // namespace quolddd
