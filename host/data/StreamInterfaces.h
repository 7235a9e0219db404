// Persistence of the host: variant streams and the objects that save themselves into them, object streams
// laid over a caller's byte stream, and memory streams.
#pragma once

#include "host/data/DataInterfaces.h"
#include "platform/Persist.h"

// A strictly sequential stream of VARIANT items. Every item keeps its exact type: VT_EMPTY, VT_NULL, the
// integer types (VT_I1 ≠ VT_UI1, VT_INT ≠ VT_I4), VT_R4, VT_R8, VT_CY, VT_DATE, VT_BSTR (a null BSTR stays
// null), VT_BOOL (the 16-bit value as given), VT_ERROR, one-dimensional arrays of those or of VT_VARIANT,
// and objects (VT_UNKNOWN, VT_DISPATCH, null included). An object is stored by its class identity and its
// own persisted data (IPersistVariant, else IPersistStream) and comes back as a new object of that class.
// A VT_BYREF item is written as the value it refers to.
QUOL_INTERFACE(IVariantStream, "1B781D94-5806-4640-8A5E-04DF9D926E21");
struct IVariantStream : IUnknown {
  // Writes one item; on failure nothing is written (DISP_E_BADVARTYPE for a type it cannot keep, or the
  // object's own failure).
  STDMETHOD(Write)(VARIANT value) PURE;
  // Reads the next item into value (cleared first). A truncated or foreign stream fails with
  // STG_E_READFAULT or DISP_E_BADVARTYPE; an object whose class cannot be made fails with that code.
  STDMETHOD(Read)(VARIANT* value) PURE;
};
QUOL_SMARTPTR(IVariantStream);

// The byte stream under a VariantStream. Items are read and written at the stream's position, one call at a
// time, with no buffering. Without a stream the first Write binds a new memory stream.
QUOL_INTERFACE(IVariantStreamIO, "522D878D-A3AA-4F59-9FE7-B7FD81D0A8BD");
struct IVariantStreamIO : IUnknown {
  STDMETHOD(putref_Stream)(IStream* stream) PURE;
  STDMETHOD(get_Stream)(IStream** stream) PURE;
};
QUOL_SMARTPTR(IVariantStreamIO);

// Objects that save themselves as a sequence of variant items.
QUOL_INTERFACE(IPersistVariant, "152937D7-DD99-4634-8D06-AAC3E4EC07FF");
struct IPersistVariant : IUnknown {
  // The class identity under which the object is recreated (when it fails, the streams ask IClassID).
  STDMETHOD(get_ID)(IUID** id) PURE;
  STDMETHOD(Save)(IVariantStream* stream) PURE;
  STDMETHOD(Load)(IVariantStream* stream) PURE;
};
QUOL_SMARTPTR(IPersistVariant);

// Writes and reads one object record at the current position of a caller's byte stream: the class
// identifier, the kind of persistence and the length of the object's own data, then that data. Each call
// reads or writes exactly its record, so raw fields may lie between records.
QUOL_INTERFACE(IObjectStream, "4EB5C056-A3B2-4350-8B5F-46977A656BBC");
struct IObjectStream : IUnknown {
  STDMETHOD(putref_Stream)(IStream* stream) PURE;
  STDMETHOD(get_Stream)(IStream** stream) PURE;
  // Writes the object's record (a null object is a record of its own). E_INVALIDARG for an object that
  // persists neither way; on failure nothing is written.
  STDMETHOD(SaveObject)(IUnknown* object) PURE;
  // Reads the next record and creates the object (aggregated in outer when given), asked for iid; a null
  // record gives S_OK and null.
  STDMETHOD(LoadObject)(REFIID iid, IUnknown* outer, IUnknown** object) PURE;
};
QUOL_SMARTPTR(IObjectStream);

// A growable in-memory byte stream (IStream) that can be saved to and loaded from a file. A read beyond the
// end gives the bytes that remain and S_FALSE.
QUOL_INTERFACE(IMemoryStream, "97F0E8C3-3BB4-4CE8-9AF5-0CD53DBD37E1");
struct IMemoryStream : IUnknown {
  STDMETHOD(get_Size)(ULONG* size) PURE;
  // Writes the whole content to the file, replacing it only once everything is written.
  STDMETHOD(SaveToFile)(BSTR path) PURE;
  // Replaces the content with the file's bytes and puts the position at 0; on failure the content stays.
  STDMETHOD(LoadFromFile)(BSTR path) PURE;
  // The whole content as a VT_ARRAY | VT_UI1 array, and its replacement from one (position at 0).
  STDMETHOD(ExportMemory)(VARIANT* bytes) PURE;
  STDMETHOD(ImportMemory)(VARIANT bytes) PURE;
};
QUOL_SMARTPTR(IMemoryStream);

QUOL_CLASS_ID(VariantStream, "C571F5AE-BC18-404D-AC24-A48AAC5960CE");
QUOL_CLASS_ID(ObjectStream, "AB4669E7-BA69-4A71-AD98-C55167D2EEDF");
QUOL_CLASS_ID(MemoryStream, "CBECCA5E-4717-434B-8A20-20612AC4060E");
