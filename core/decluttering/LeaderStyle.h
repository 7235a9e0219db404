// LeaderStyle: what the seven leader styles share around their construction of a leader's figure. A style
// carries the line symbol of the figure (a fill symbol for the areas of the second dog-leg styles), the
// custom properties that tune the construction (dog-leg and horizontal-bar styles), its name, description,
// picture and class for a user interface, and copies, compares and saves itself. A class describes itself
// with a LeaderStyleClass; its Construct lays a leader out (the helpers below read the leader and set its
// quadrant, order its members and build paths).
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>

#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "host/data/StreamInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/Persist.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "typelib/DisplayListInterfaces.h"

struct LeaderStyleRecord;

// One custom property of a style: its name, description, default value and the value types it admits
// (VT_EMPTY fills the unused places).
struct LeaderStyleProperty {
  const wchar_t* name;
  const wchar_t* description;
  VARTYPE defaultType;
  double defaultValue;  // a boolean default is 0 or -1
  std::array<VARTYPE, 4> admittedTypes;
};

// What tells one style class from another.
struct LeaderStyleClass {
  const CLSID* clsid;
  const IID* identity;         // the class's identity interface: Assign accepts only its own class
  const wchar_t* progId;
  LONG nameNumber;             // the description is the next text number
  const wchar_t* pictureFile;  // in the core library's home folder
  bool hasFillSymbol;
  std::span<const LeaderStyleProperty> properties;  // none: the class has no custom properties
};

// The interface map, construction and release of a style class with its identity interface; the second
// form answers ICustomProperties too.
#define QUOL_LEADER_STYLE_CLASS(Class, Identity, ...)          \
  BEGIN_COM_MAP(Class)                                          \
    COM_INTERFACE_ENTRY(Identity)                               \
    COM_INTERFACE_ENTRY(ISupportErrorInfo)                      \
    COM_INTERFACE_ENTRY(IGraphicLeaderStyle)                    \
    __VA_ARGS__                                                 \
    COM_INTERFACE_ENTRY(IPersistStream)                         \
    COM_INTERFACE_ENTRY(IPersistVariant)                        \
    COM_INTERFACE_ENTRY(IClone)                                 \
    COM_INTERFACE_ENTRY(IClassID)                               \
  END_COM_MAP()                                                 \
  HRESULT FinalConstruct() { return ConstructStyle(); }         \
  void FinalRelease() { ReleaseStyle(); }
#define QUOL_LEADER_STYLE_CLASS_WITH_PROPERTIES(Class, Identity) \
  QUOL_LEADER_STYLE_CLASS(Class, Identity, COM_INTERFACE_ENTRY(ICustomProperties))

class LeaderStyle : public IGraphicLeaderStyle,
                    public ICustomProperties,
                    public IClone,
                    public IPersistVariant,
                    public IPersistStream,
                    public IClassID {
 public:
  // IGraphicLeaderStyle (Construct is the class's)
  STDMETHOD(get_LineSymbol)(ILineSymbol** lineSymbol) override;
  STDMETHOD(putref_LineSymbol)(ILineSymbol* lineSymbol) override;
  STDMETHOD(get_FillSymbol)(IFillSymbol** fillSymbol) override;
  STDMETHOD(putref_FillSymbol)(IFillSymbol* fillSymbol) override;
  STDMETHOD(get_MarkerSymbol)(IMarkerSymbol** markerSymbol) override;
  STDMETHOD(putref_MarkerSymbol)(IMarkerSymbol* markerSymbol) override;
  STDMETHOD(DrawThumbnail)(IDispatch* pictureControl) override;
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_Description)(BSTR* description) override;
  STDMETHOD(get_CLSID)(BSTR* clsid) override;
  STDMETHOD(get_Picture)(BSTR* picture) override;

  // ICustomProperties (answered only by the classes that have custom properties)
  STDMETHOD(get_CustomPropertySet)(IPropertySet** customPropertySet) override;
  STDMETHOD(get_CustomPropertyName)(SHORT index, BSTR* name) override;
  STDMETHOD(get_CustomPropertyDescription)(SHORT index, BSTR* description) override;
  STDMETHOD(IsValidValue)(BSTR property, VARIANT value, VARIANT_BOOL* isValid) override;

  // IClone: a copy shares no symbol or property set with its source; two styles are equal when they are of
  // one class with equal symbols and equal custom properties.
  STDMETHOD(Clone)(IClone** clone) override;
  STDMETHOD(Assign)(IClone* source) override;
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override;
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override;

  // IPersistVariant and IPersistStream: the line symbol, then the fill symbol (second dog-leg styles), then
  // the custom property set, which is read only from layer streams newer than 9001.
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

 protected:
  explicit LeaderStyle(const LeaderStyleClass& style) : m_class(style) {}
  ~LeaderStyle() = default;

  // Makes the black line symbol of width 2, the fill symbol and the property set with its defaults.
  HRESULT ConstructStyle();
  void ReleaseStyle();

  // A custom property of the style, taken over by the leader's own value where it holds one, converted to
  // `type`; none when neither holds a value that converts. Raises E_POINTER when the style has no property
  // set or the leader no ICustomProperties.
  std::optional<CComVariant> CustomValue(IGraphicLeader* leader, const wchar_t* name, VARTYPE type) const;

  // What every construction reads of the leader: its line's two ends, its size, the sides on which the
  // elbow lies (+1 right or up, also when level) and the quadrant they name, and the member count.
  struct LeaderLayout {
    double startX = 0, startY = 0;
    double elbowX = 0, elbowY = 0;
    double size = 0;
    double xSign = 1, ySign = 1;
    quolQuadrantEnum quadrant = quolQuadrantUR;
    LONG count = 0;
  };
  // Reads the leader and sets its quadrant; false (nothing changed) when its geometry is no line. Raises
  // E_POINTER for a missing leader or one without ICachedGraphic.
  static bool ReadLeader(IGraphicLeader* leader, LeaderLayout* layout);
  // Orders the members by echelon, or by parent and echelon, keeping the elbow.
  static void SortMembers(IGraphicLeader* leader, bool byParentEchelon, bool ascending);
  // The leader's emptied geometry bag.
  static IGeometryCollectionPtr EmptiedFigure(IGraphicLeader* leader);
  // A new path through the points.
  static IGeometryPtr NewPath(std::initializer_list<std::pair<double, double>> points);
  static CComPtr<IPoint> NewPoint(double x, double y);
  // Gives member `index` of the leader a new anchor point. Raises E_POINTER when the member or its
  // IGraphicCallout is missing.
  static void PlaceMember(IGraphicLeader* leader, LONG index, double x, double y);
  static double SideToCenterDistance(IGraphicLeader* leader, LONG index);

  CComPtr<ILineSymbol> m_ipLineSymbol;
  CComPtr<IFillSymbol> m_ipFillSymbol;
  CComPtr<IPropertySet> m_ipProperties;

 private:
  bool HasProperties() const { return !m_class.properties.empty(); }
  HRESULT Text(LONG number, BSTR* text);
  // The persisted items of this style, and an empty record of its class to load into.
  LeaderStyleRecord Record() const;
  LeaderStyleRecord EmptyRecord() const;
  void TakeOver(const LeaderStyleRecord& record);

  const LeaderStyleClass& m_class;
};
