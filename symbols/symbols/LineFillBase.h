// LineFillBase: what the military line and fill symbols share. The host draws a geometry with either as with
// its own symbols (SetupDC, Draw per geometry, ResetDC); instead of stroking it, the symbol has the first
// tactical renderer that accepts its identifier build a graphic for the geometry, keeps it while the host
// draws an equal geometry and no property the graphic is made from changes, and draws it on the library's
// shared display started on the host's device context. A geometry no renderer accepts is drawn in magenta.
//
// The stream and XML forms of both begin alike (GraphicSize, Style, SymbolID, UID, the label set, TextSize,
// the last geometry and the user data); each class adds its own custom colours after them.
#pragma once

#include "host/carto/ElementInterfaces.h"
#include "host/data/DataInterfaces.h"
#include "host/data/XmlInterfaces.h"
#include "host/display/HostDisplay.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComCall.h"
#include "symbols/symbols/HelperBot.h"
#include "symbols/symbols/SymbolSharing.h"
#include "symbols/symbols/SymbolStream.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/SymbolDispatch.h"

class LineFillBase : public IDispatchImpl<IQuolSymbol>, public ISymbol {
 public:
  LineFillBase();
  virtual ~LineFillBase();
  LineFillBase(const LineFillBase&) = delete;
  LineFillBase& operator=(const LineFillBase&) = delete;

  // IQuolSymbol
  STDMETHOD(get_Style)(quolSymbologyStyleEnum* style) override;
  STDMETHOD(put_Style)(quolSymbologyStyleEnum style) override;
  STDMETHOD(get_SymbolID)(BSTR* symbolId) override;
  STDMETHOD(put_SymbolID)(BSTR symbolId) override;
  STDMETHOD(get_TextLabels)(IPropertySet** textLabels) override;
  STDMETHOD(put_TextLabels)(IPropertySet* textLabels) override;
  STDMETHOD(get_UID)(BSTR* uid) override;
  STDMETHOD(put_UID)(BSTR uid) override;
  STDMETHOD(get_TextSize)(double* textSize) override;
  STDMETHOD(put_TextSize)(double textSize) override;
  STDMETHOD(get_LastGeometry)(IGeometry** lastGeometry) override;
  STDMETHOD(get_UserData)(IPropertySet** userData) override;
  STDMETHOD(put_UserData)(IPropertySet* userData) override;

  // ISymbol
  STDMETHOD(SetupDC)(OLE_HANDLE hDC, ITransformation* transformation) override;
  STDMETHOD(ResetDC)() override;
  STDMETHOD(Draw)(IGeometry* geometry) override;
  STDMETHOD(QueryBoundary)(OLE_HANDLE hDC, ITransformation* displayTransform, IGeometry* geometry,
                           IPolygon* boundary) override;
  STDMETHOD(get_ROP2)(LONG* rop) override;
  STDMETHOD(put_ROP2)(LONG rop) override;

  // Makes the graphic for the geometry, applies the class's custom values and keeps a copy of the geometry.
  void ReloadQuolGraphic(IGeometryPtr geometry);

  // A new property set of the attribute texts of the set: their names and texts, "Type" as "EType".
  static IPropertySetPtr ConvertAttributeLabelsToPropertySet(ISetPtr attributeLabels);

 protected:
  // The members of a new symbol; the failure of a host object that cannot be made.
  HRESULT ConstructBase(const wchar_t* symbolId);
  void ReleaseBase();
  void InvalidateQuolGraphic();
  // The class's custom values given to the fitting symbols of the graphic; nothing when none is set.
  virtual void CustomizeQuolGraphic() = 0;
  // A new tactical graphic of the identifier for the geometry, null when no renderer accepts it. Raises.
  ICachedGraphicPtr MakeCurrentTGCachedGraphic(IGeometryPtr geometry);
  HRESULT GetGraphicSize(double* size);
  // A graphic size above 0 is stored and drops the graphic; NaN is refused; 0 and below change nothing.
  HRESULT PutGraphicSize(double size);

  // A custom object handed out as it is held (null when none is set).
  template <class I>
  static HRESULT HandOut(const ComSmartPtr<I>& stored, I** given) {
    if (!given) return E_POINTER;
    *given = stored.GetInterfacePtr();
    if (*given) (*given)->AddRef();
    return S_OK;
  }
  // A custom object stored as a clone of the given one when that is an `Accepted` (an RGB colour, a simple
  // line symbol); the graphic is dropped. An object of another kind changes nothing.
  template <class Accepted, class I>
  HRESULT PutCustomClone(I* given, ComSmartPtr<I>& stored) {
    if (!given) return E_POINTER;
    return platform::ComInvoke([&] {
      ComSmartPtr<Accepted> accepted(given);
      if (!accepted) return S_OK;
      ComSmartPtr<I> copy(HelperBot::CloneIt(IClonePtr(accepted)));
      if (!copy) return E_NOINTERFACE;
      stored = copy;
      InvalidateQuolGraphic();
      m_IsDirty = true;
      return S_OK;
    });
  }

  // The shared parts of the stream form. Load reads them aside and takes them with TakeCommon.
  struct CommonFields {
    double graphicSize = 0;
    LONG style = 0;
    CComBSTR symbolId;
    CComBSTR uid;
    IPropertySetPtr labels;
    double textSize = 0;
    IGeometryPtr lastGeometry;
    IPropertySetPtr userData;
  };
  void SaveCommon(IStream* stream, BOOL clearDirty, REFIID lastGeometryKind);
  CommonFields LoadCommon(IStream* stream, REFCLSID lastGeometryClass);
  // Takes what was read; the XML form also clears the user data when the document holds none.
  void TakeCommon(CommonFields&& fields, bool replaceUserData);
  ULONGLONG CommonBytes(REFIID lastGeometryKind);

  // The shared parts of the XML form: the type, then the common elements; Deserialize reads them aside.
  void SerializeCommon(IXMLSerializeData* data, BSTR typeName);
  CommonFields DeserializeCommon(IXMLSerializeData* data);
  // IXMLSerialize of both classes, as the stream form: the common elements, then the class's own. A document
  // read whole without user data clears it.
  template <class WriteOwn>
  HRESULT SerializeSymbol(IXMLSerializeData* data, BSTR typeName, WriteOwn&& writeOwn) {
    return symbolstream::Guarded(data, [&] {
      SerializeCommon(data, typeName);
      writeOwn();
    });
  }
  template <class ReadOwn, class TakeOwn>
  HRESULT DeserializeSymbol(IXMLSerializeData* data, ReadOwn&& readOwn, TakeOwn&& takeOwn) {
    return symbolstream::Guarded(data, [&] {
      CommonFields fields = DeserializeCommon(data);
      readOwn();
      TakeCommon(std::move(fields), true);
      takeOwn();
    });
  }

  // Copies the common values of another symbol of the library through the setters; compares them.
  void AssignCommon(IQuolSymbol* source, double graphicSize);
  bool EqualsCommon(IQuolSymbol* other, double graphicSize);

  // IClone of both classes, for a symbol of the class's kind (IQuolFillSymbol or IQuolLineSymbol) and host
  // interface (IFillSymbol or ILineSymbol): Assign takes the common values, then `takeOwn` the host values of
  // a source that has them; IsEqual compares the common values, then `sameOwn` the host values.
  template <class Kind, class Host, class TakeOwn>
  HRESULT AssignSymbol(IClone* source, TakeOwn&& takeOwn) {
    return platform::ComInvoke([&] {
      ComSmartPtr<Kind> kind(source);
      IQuolSymbolPtr symbol(source);
      if (!kind || !symbol) return E_INVALIDARG;
      double graphicSize = 0;
      kind->get_GraphicSize(&graphicSize);
      AssignCommon(symbol, graphicSize);
      if (ComSmartPtr<Host> host = source) takeOwn(host.GetInterfacePtr());
      return S_OK;
    });
  }
  template <class Kind, class Host, class SameOwn>
  HRESULT CompareSymbol(IClone* other, VARIANT_BOOL* equal, SameOwn&& sameOwn) {
    if (!equal) return E_POINTER;
    *equal = VARIANT_FALSE;
    return platform::ComInvoke([&] {
      ComSmartPtr<Kind> kind(other);
      IQuolSymbolPtr symbol(other);
      ComSmartPtr<Host> host(other);
      if (!kind || !symbol || !host) return S_OK;
      double graphicSize = 0;
      kind->get_GraphicSize(&graphicSize);
      if (EqualsCommon(symbol, graphicSize) && sameOwn(host.GetInterfacePtr())) *equal = VARIANT_TRUE;
      return S_OK;
    });
  }
  template <class Kind>
  HRESULT IdentifySymbol(IClone* other, VARIANT_BOOL* identical) {
    if (!identical) return E_POINTER;
    *identical = VARIANT_FALSE;
    return platform::ComInvoke([&] {
      ComSmartPtr<Kind> kind(other);
      if (kind && IsSameComObject(kind, static_cast<IQuolSymbol*>(this))) *identical = VARIANT_TRUE;
      return S_OK;
    });
  }

  // IPersistStream of both classes: the common fields, then the class's own. Load reads the class's fields
  // aside (`readOwn`) and takes them (`takeOwn`) only when the whole form was read.
  template <class SaveOwn>
  HRESULT SaveSymbol(IStream* stream, BOOL clearDirty, REFIID lastGeometryKind, SaveOwn&& saveOwn) {
    return symbolstream::Guarded(stream, [&] {
      SaveCommon(stream, clearDirty, lastGeometryKind);
      saveOwn();
      if (clearDirty == 1) m_IsDirty = false;
    });
  }
  template <class ReadOwn, class TakeOwn>
  HRESULT LoadSymbol(IStream* stream, REFCLSID lastGeometryClass, ReadOwn&& readOwn, TakeOwn&& takeOwn) {
    return symbolstream::Guarded(stream, [&] {
      CommonFields fields = LoadCommon(stream, lastGeometryClass);
      readOwn();
      TakeCommon(std::move(fields), false);
      takeOwn();
    });
  }
  template <class OwnBytes>
  HRESULT SizeOfSymbol(ULARGE_INTEGER* size, REFIID lastGeometryKind, OwnBytes&& ownBytes) {
    return symbolstream::Guarded(size, [&] { size->QuadPart = CommonBytes(lastGeometryKind) + ownBytes(); });
  }
  HRESULT GetPersistClassID(REFCLSID clsid, CLSID* given);

  // The labels, identifier, UID and sizes of a tactical graphic; E_POINTER for one that is not a tactical
  // graphic or has no renderer (what was taken before stays).
  HRESULT TakeFromCachedGraphic(IUnknown* graphic);
  HRESULT MakeCachedGraphicFor(IGeometry* geometry, IUnknown** graphic);

  // The symbol drawn with the geometry into the exporter's image of the pixel size; labels shrink the fit by
  // `labelledShrink`. The caller's geometry is left as it was. The bitmap of a BMP exporter when asked for.
  HRESULT RenderImage(IExportPtr exporter, IGeometry* geometry, LONG width, LONG height, OLE_HANDLE* bitmap,
                      double labelledShrink, bool asPolygon);
  // ToImageFile and ToBitmapHandle of both classes: the arguments checked before anything is made.
  HRESULT ExportImageFile(IGeometry* geometry, BSTR fileName, LONG width, LONG height, double labelledShrink,
                          bool asPolygon);
  HRESULT ExportBitmapHandle(IGeometry* geometry, LONG width, LONG height, OLE_HANDLE* bitmap,
                             double labelledShrink, bool asPolygon);

  double m_GraphicSize = 0.005;
  double m_TextSize = 0.005;
  IGeometryPtr m_LastGeometry;
  bool m_IsDirty = false;
  IDisplayPtr m_SimpleDisplay;
  ICachedGraphicPtr m_QuolGraphic;
  IPropertySetPtr m_TextLabels;
  quolSymbologyStyleEnum m_Style = quolSS2525B;
  CComBSTR m_SymbolID;
  CComBSTR m_UID;
  IPropertySetPtr m_UserData;
  HDC m_CurrentDC = 0;
  IDisplayTransformationPtr m_DT;
};
