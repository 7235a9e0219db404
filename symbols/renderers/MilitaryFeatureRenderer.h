// MilitaryFeatureRenderer: what the simple and quick military feature renderers share. Each feature is drawn
// with a military marker, line or fill symbol of the library, chosen by the kind of its shape and given the
// identifier read from the feature's symbol-identifier column (the field "Symbol_ID" unless a column index is
// set). Symbols are kept per upper-cased identifier and symbol kind, so that a point and an area of one
// identifier each get their own; one size is applied to every symbol before it draws. The legend is one
// class, "QUOL", whose symbol is made from the first drawn feature.
//
// A feature that cannot be drawn is left out and the others are drawn; only a failing cursor ends a draw.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "host/carto/HostCarto.h"
#include "host/data/XmlInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/QuolTypes.h"
#include "typelib/SymbolInterfaces.h"

QUOL_SMARTPTR(IFeatureIDSet);
QUOL_SMARTPTR(ILegendGroup);

class MilitaryFeatureRenderer : public IFeatureRenderer, public ILegendInfo, public ILookupSymbol {
 public:
  // IFeatureRenderer
  STDMETHOD(CanRender)(IFeatureClass* featureClass, IDisplay* display, VARIANT_BOOL* canRender) override;
  STDMETHOD(PrepareFilter)(IFeatureClass* featureClass, IQueryFilter* filter) override;
  STDMETHOD(Draw)(IFeatureCursor* cursor, vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override;
  STDMETHOD(get_SymbolByFeature)(IFeature* feature, ISymbol** symbol) override;
  STDMETHOD(get_RenderPhase)(vexoDrawPhase phase, VARIANT_BOOL* renders) override;
  STDMETHOD(putref_ExclusionSet)(IFeatureIDSet* excluded) override;

  // ILegendInfo: one group when its first class has a symbol.
  STDMETHOD(get_LegendGroupCount)(LONG* count) override;
  STDMETHOD(get_LegendGroup)(LONG index, ILegendGroup** group) override;
  STDMETHOD(get_LegendItem)(ILegendItem** item) override;
  STDMETHOD(get_SymbolsAreGraduated)(VARIANT_BOOL* graduated) override;
  STDMETHOD(put_SymbolsAreGraduated)(VARIANT_BOOL) override { return E_NOTIMPL; }

  // ILookupSymbol
  STDMETHOD(LookupSymbol)(VARIANT_BOOL firstPass, IFeature* feature, ISymbol** symbol) override;
  STDMETHOD(ResetLookupSymbol)(ISymbol*) override { return E_NOTIMPL; }

 protected:
  // The kinds of military symbol, by the shape they draw.
  enum class SymbolKind { Marker, Line, Fill };
  struct CachedSymbol {
    IQuolSymbolPtr symbol;
    // The sizes last given to the symbol (NaN: none yet).
    double size;
    double textSize;
  };

  MilitaryFeatureRenderer();
  virtual ~MilitaryFeatureRenderer() = default;

  // Makes the legend group and its first symbol (at construction); raises on failure.
  void MakeLegend();
  // Empties the symbol cache.
  void InvalidateSymbolCache() { m_Symbols.clear(); }
  // The legend symbol made from an identifier for a shape type (characters 11 and 12 set to "-").
  void SetLegendSymbol(const CComBSTR& symbolId, const CComBSTR& label, vexoGeometryType type);

  // The settings both renderers have: a changed style or column empties the symbol cache and marks the
  // renderer dirty.
  HRESULT GiveStyle(quolSymbologyStyleEnum* style) const;
  HRESULT ChangeStyle(quolSymbologyStyleEnum style);
  HRESULT GiveSymbolIdColumn(LONG* column) const;
  HRESULT ChangeSymbolIdColumn(LONG column);
  HRESULT GiveSize(double* size) const;
  // The fields both stream forms begin with: the version, style, column and size; raise on failure.
  void WriteLeadingFields(IStream* stream) const;
  struct LeadingFields {
    quolSymbologyStyleEnum style;
    LONG column;
    double size;
  };
  static LeadingFields ReadLeadingFields(IStream* stream);
  // The XML elements both forms begin with ("SymbologyStyle", "SymbolIdColumn" and "Size" when set), and
  // their reading (the style 2525B when absent, the others as they are).
  void SerializeLeadingElements(IXMLSerializeData* data) const;
  LeadingFields DeserializeLeadingElements(IXMLSerializeData* data) const;

  // Hooks of the two renderers: the legend symbol just made (the simple renderer shares it with the library),
  // and what a symbol gets from the feature before it draws (sizes, labels).
  virtual void LegendSymbolMade(IQuolSymbol*, vexoGeometryType) {}
  virtual void PrepareSymbol(CachedSymbol& cached, IFeature* feature, IDisplay* display);

  // The symbol of the feature, made and cached on first use; null for a shape no military symbol draws.
  CachedSymbol* SymbolForFeature(IFeature* feature);
  CachedSymbol* SymbolForFeature(IFeature* feature, vexoGeometryType shapeType);
  // The size of the renderer applied to the symbol when it differs from what the symbol was last given.
  // Gives the symbol the renderer's size: in points for a marker, for a line or fill symbol converted into
  // the display's map units (left in points without a display).
  void ApplySize(CachedSymbol& cached, IDisplay* display = nullptr) const;

  bool m_FirstSymbol = true;
  std::map<std::pair<std::wstring, SymbolKind>, CachedSymbol> m_Symbols;
  quolSymbologyStyleEnum m_Style = quolSS2525B;
  LONG m_SicColumn = -1;
  double m_Size = -1.0;
  IFeatureIDSetPtr m_ExclusionSet;
  ILegendGroupPtr m_LegendGroup;
  bool m_IsDirty = false;

 private:
  void DrawFeature(IFeature* feature, IDisplay* display);
};
