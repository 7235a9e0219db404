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
// One picture, drawn on the key colour and again on black, as a plain copy on the key in their place (both are
// deleted): each pixel that the drawing's ink covers at least half of in the ink's own colour, the smoothing of
// its edges against the background taken out, and the others the key. Drawn on the key alone, the edges stood as
// a pale fringe once the key turned clear, and a line a pixel or two wide (an echelon's bars) paler than its ink.
// The picture on the key itself when either is unreadable or their sizes differ.
HBITMAP InkedPictureInstead(HBITMAP onKey, HBITMAP onBlack, COLORREF key);

}  // namespace quolddd
