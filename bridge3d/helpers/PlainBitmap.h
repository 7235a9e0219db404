// PlainBitmap: a copy of a bitmap as a top-down DIB section of 24 bits a pixel, of the same size and pixels and
// with nothing else: a bitmap that was drawn into keeps the drawing surface it was drawn on, 32 bits a pixel,
// beside its own pixels; a copy made by blitting keeps none. Owned by the caller; 0 for an unreadable bitmap.
#pragma once

#include "platform/gdi/Gdi.h"

namespace quolddd {

HBITMAP PlainBitmapCopy(HBITMAP bitmap);
// The plain copy in place of the bitmap, which is deleted; the bitmap itself when no copy can be made.
HBITMAP PlainBitmapInstead(HBITMAP bitmap);
// A plain copy of a picture drawn on the key colour, in its place (the picture is deleted), whose pixels beside a
// pixel of the key, across or aslant, that are nearly the key's colour or lie less than half the way from it to
// the ink beside them are the key: they are the smoothing of an edge against the key, which would stand as a
// pale fringe round what was drawn once the key turns clear. The picture itself when it is unreadable.
HBITMAP UnfringedPictureInstead(HBITMAP picture, COLORREF key);

}  // namespace quolddd
