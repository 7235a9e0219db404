// GraphicComponent: the common part of the frame, icon, echelon and mobility components of a force-element
// symbol. It holds the component's key (its masked symbol identifier, read from its row), the primitives
// that the kind's link table assigns to it (in link order, each once), and places scaled copies of their
// shapes into a caller's geometry collection. Not a class of its own: the four kinds are the COM classes.
//
// Placement: a vertex (u, v) of a primitive, offset P and anchor P, lands at
// (Px + s u, Py + s m_dOffsetY v). Areas are appended; points and lines are inserted before the position
// they have in their own primitive's bag.
#pragma once

#include <functional>

#include "core/services/PersistedObjectHelper.h"
#include "host/data/DataInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

class GraphicComponent : public IGraphicComponent, public IPersistedObject {
 public:
  // IGraphicComponent
  STDMETHOD(get_SymbolID)(BSTR* symbolId) override;
  STDMETHOD(LoadPrimitiveLinks)(ITable** linkTable, IObjectDictionary** primitives) override;
  STDMETHOD(Transform)
  (IPoint* offset, IPoint* anchorAt, double scaleBy, IGeometryCollection** transformedGeometry) override;
  // With VARIANT_TRUE fails with E_POINTER when a linked entry is no primitive with a geometry bag.
  STDMETHOD(Verify)(VARIANT_BOOL complete) override;

  virtual ~GraphicComponent();

  // IPersistedObject: the key, then the kind's own fields (AfterLoad). The loaded flag is not written.
  STDMETHOD(Load)(IRow* row, VARIANT_BOOL* loaded) override;

 protected:
  // Creates the empty primitive set and dictionary (failures leave them null).
  GraphicComponent();

  // Reads the kind's own fields from the row that Load read the key from.
  virtual void AfterLoad(PersistedObjectHelper& reader);

  // Runs `linked` for every primitive of the link rows that name this component's key and that the
  // dictionary of all primitives holds, after adding it to the component's own dictionary. Raises
  // E_POINTER without a link table, a cursor or a dictionary.
  void LinkPrimitives(ITable* linkTable, IObjectDictionary* primitives,
                      const std::function<void(BSTR id, IUnknown* primitive)>& linked);

  // The character at a 1-based position of the key, 0 beyond its end.
  LONG KeyCharacter(size_t position) const;
  // A field's value as a 16-bit integer, 0 when the row has no such field or no number there.
  static SHORT ReadShort(PersistedObjectHelper& reader, UINT field);

  ISetPtr m_ipPrimitives;
  CComBSTR m_sSymbolID;
  CComBSTR m_bstrSymbolIDField;
  CComBSTR m_bstrPrimitiveIDField;
  CComBSTR m_bstrSymbolLinkField;
  IObjectDictionaryPtr m_ipPrimitiveObjects;
  double m_dOffsetY = 1.0;
};
