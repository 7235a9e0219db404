// Style galleries: named symbols by class ("Fill Symbols", "Line Symbols", "Marker Symbols"), style set (the
// file's base name) and category, read from style files added through IStyleGalleryStorage.
#pragma once

#include "host/display/DisplayInterfaces.h"

QUOL_INTERFACE(IEnumBSTR, "455CB050-7A07-4CD7-82BA-742BC4FE088D");
struct IEnumBSTR : IUnknown {
  // S_FALSE with a null text at the end.
  STDMETHOD(Next)(BSTR* text) PURE;
  STDMETHOD(Reset)() PURE;
};
QUOL_SMARTPTR(IEnumBSTR);

QUOL_INTERFACE(IStyleGalleryItem, "AAB3D942-CBC1-4A63-8D6A-62448C4ED5C0");
struct IStyleGalleryItem : IUnknown {
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(get_Category)(BSTR* category) PURE;
  // A new symbol object each time.
  STDMETHOD(get_Item)(IUnknown** item) PURE;
};
QUOL_SMARTPTR(IStyleGalleryItem);

QUOL_INTERFACE(IEnumStyleGalleryItem, "2A6266D3-7695-400B-822C-D74130E5802A");
struct IEnumStyleGalleryItem : IUnknown {
  STDMETHOD(Next)(IStyleGalleryItem** item) PURE;
  STDMETHOD(Reset)() PURE;
};
QUOL_SMARTPTR(IEnumStyleGalleryItem);

QUOL_INTERFACE(IStyleGallery, "0F3DFEC9-CD2A-4C43-AEBB-3EA29DB969E9");
struct IStyleGallery : IUnknown {
  // Categories of a class over all added files, each once, in file order.
  STDMETHOD(get_Categories)(BSTR className, IEnumBSTR** categories) PURE;
  // Items of the class in a style set (its base name or its file name "<set>.ServerStyle"; empty or null:
  // every set) and category (empty or null: every one), in file order.
  STDMETHOD(get_Items)(BSTR className, BSTR styleSet, BSTR category, IEnumStyleGalleryItem** items) PURE;
};
QUOL_SMARTPTR(IStyleGallery);

QUOL_INTERFACE(IStyleGalleryStorage, "D63032EF-7838-4174-90C6-B6734F6BABE0");
struct IStyleGalleryStorage : IUnknown {
  // Reads a style file; a file that cannot be read or parsed is refused (E_FAIL with error info) and
  // nothing of it is added.
  STDMETHOD(AddFile)(BSTR path) PURE;
  STDMETHOD(get_FileCount)(LONG* count) PURE;
  STDMETHOD(get_File)(LONG index, BSTR* path) PURE;
};
QUOL_SMARTPTR(IStyleGalleryStorage);
