/*
 * Loads a component's key, gathers the primitives linked to it and copies their shapes into place.
 * Load has to come first, because LinkPrimitives builds its query from the stored key and from
 * field names that the derived class sets. LinkPrimitives fills the dictionary that Transform and
 * Verify walk from entry 1 up to its count. A derived class joins in through AfterLoad and through
 * the callback it hands to LinkPrimitives.
 */
#include "core/assembly/GraphicComponent.h"

#include "core/assembly/DictionaryLookup.h"
#include "core/services/ResourceString.h"
#include "core/services/SystemTables.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/WhereClause.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "typelib/CoreClassIds.h"

GraphicComponent::GraphicComponent() {
  m_ipPrimitives.CreateInstance(CLSID_Set);
  m_ipPrimitiveObjects.CreateInstance(CLSID_ObjectDictionary);
}

GraphicComponent::~GraphicComponent() {
  if (m_ipPrimitives) m_ipPrimitives->RemoveAll();
}

// The caller receives its own copy and must free it. An unset key comes back as a zero-length
// string, so a null result means that memory ran out.
STDMETHODIMP GraphicComponent::get_SymbolID(BSTR* symbolId) {
  if (!symbolId) return E_POINTER;
  *symbolId = SysAllocStringLen(m_sSymbolID.m_str, m_sSymbolID.Length());
  return *symbolId ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP GraphicComponent::Load(IRow* row, VARIANT_BOOL*) {
  return platform::ComInvoke([&]() -> HRESULT {
    PersistedObjectHelper reader(row);
    // Cleared first so that a second Load cannot keep the previous row's key when this row yields
    // none.
    m_sSymbolID.Empty();
    reader.GetRowValue(m_sSymbolID, m_bstrSymbolIDField);
    AfterLoad(reader);
    return S_OK;
  });
}

void GraphicComponent::AfterLoad(PersistedObjectHelper&) {}

LONG GraphicComponent::KeyCharacter(size_t position) const {
  std::wstring_view key = m_sSymbolID.View();
  return position >= 1 && position <= key.size() ? static_cast<LONG>(key[position - 1]) : 0;
}

SHORT GraphicComponent::ReadShort(PersistedObjectHelper& reader, UINT field) {
  CComVariant value;
  if (FAILED(reader.GetRowValue(&value, LoadResourceString(field)))) return 0;
  // Conversion also fails for a number outside 16 bits, so 40000 reads as 0.
  if (value.vt == VT_EMPTY || value.vt == VT_NULL || FAILED(value.ChangeType(VT_I2))) return 0;
  return value.iVal;
}

void GraphicComponent::LinkPrimitives(ITable* linkTable, IObjectDictionary* primitives,
                                      const std::function<void(BSTR id, IUnknown* primitive)>& linked) {
  std::wstring where(m_bstrSymbolLinkField.View());
  where += L" = " + hostgeodatabase::QuotedLiteral(m_sSymbolID.View());
  if (!linkTable) platform::ThrowComError(E_POINTER);
  ICursorPtr cursor = SearchSystemTable(linkTable, where.c_str(), true);
  IRowPtr row;
  while (NextSystemRow(linkTable, cursor, &row)) {
    PersistedObjectHelper reader(row);
    CComBSTR id;
    reader.GetRowValue(id, m_bstrPrimitiveIDField);
    // Tested per row, so a link table without matching rows succeeds even when there is no
    // dictionary.
    if (!primitives) platform::ThrowComError(E_POINTER);
    IUnknownPtr primitive = assembly::DictionaryItem(primitives, id);
    if (!primitive) continue;
    // A failed Add ends the linking before the callback sees this primitive; those linked earlier
    // stay in the dictionary.
    platform::ThrowIfFailed(IObjectDictionaryPtr(m_ipPrimitiveObjects)->Add(primitive, id));
    linked(id, primitive);
  }
}

STDMETHODIMP GraphicComponent::LoadPrimitiveLinks(ITable** linkTable, IObjectDictionary** primitives) {
  return platform::ComInvoke([&]() -> HRESULT {
    if (!linkTable || !primitives) return E_POINTER;
    LinkPrimitives(*linkTable, *primitives, [](BSTR, IUnknown*) {});
    return S_OK;
  });
}

STDMETHODIMP GraphicComponent::Transform(IPoint* offset, IPoint* anchorAt, double scaleBy,
                                         IGeometryCollection** transformedGeometry) {
  return platform::ComInvoke([&]() -> HRESULT {
    double x = 0, y = 0;
    IPointPtr(offset)->QueryCoords(&x, &y);
    const LONG count = assembly::DictionaryCount(m_ipPrimitiveObjects);
    if (!m_ipPrimitives) platform::ThrowComError(E_POINTER);
    for (LONG entry = 1; entry <= count; ++entry) {
      IPrimitiveComponentPtr primitive(assembly::DictionaryItemAt(m_ipPrimitiveObjects, entry));
      IGeometryBagPtr bag;
      primitive->get_GeometryBag(&bag);
      IGeometryCollectionPtr parts(bag);
      LONG partCount = 0;
      if (parts->get_GeometryCount(&partCount) != S_OK) continue;
      for (LONG i = 0; i < partCount; ++i) {
        IGeometryPtr part;
        parts->get_Geometry(i, &part);
        IClonePtr copy;
        // The primitives come from the caller's dictionary and may serve other components, so only
        // a clone is moved and scaled.
        platform::ThrowIfFailed(IClonePtr(part)->Clone(&copy));
        ITransform2DPtr placed(copy);
        // Moving comes before scaling, so the anchor acts on the placed shape. With offset and
        // anchor (10, 20), scale 2 and m_dOffsetY 1, the vertex (3, 4) moves to (13, 24) and then
        // lands at (16, 28).
        platform::ThrowIfFailed(placed->Move(x, y));
        platform::ThrowIfFailed(placed->Scale(anchorAt, scaleBy, scaleBy * m_dOffsetY));
        IGeometryPtr geometry(copy);
        vexoGeometryDimension dimension = vexoGeometryNoDimension;
        geometry->get_Dimension(&dimension);
        IGeometryCollectionPtr target(transformedGeometry ? *transformedGeometry : nullptr);
        if (!target) platform::ThrowComError(E_POINTER);
        if (dimension == vexoGeometry2Dimension) {
          target->AddGeometry(geometry);
        } else {
          // The index counts within the primitive's own bag but is applied to the shared target: a
          // line that is part 0 of a later primitive goes ahead of everything already collected.
          CComVariant before(i);
          target->AddGeometry(geometry, &before);
        }
      }
    }
    return S_OK;
  });
}

STDMETHODIMP GraphicComponent::Verify(VARIANT_BOOL complete) {
  if (complete != VARIANT_TRUE) return S_OK;
  return platform::ComInvoke([&]() -> HRESULT {
    const LONG count = assembly::DictionaryCount(m_ipPrimitiveObjects);
    for (LONG entry = 1; entry <= count; ++entry) {
      IPrimitiveComponentPtr primitive(assembly::DictionaryItemAt(m_ipPrimitiveObjects, entry));
      IGeometryBagPtr bag;
      primitive->get_GeometryBag(&bag);
      LONG partCount = 0;
      // The count itself is not used. The check lies in the calls: a null primitive or bag raises
      // E_POINTER when it is called through.
      IGeometryCollectionPtr(bag)->get_GeometryCount(&partCount);
    }
    return S_OK;
  });
}
