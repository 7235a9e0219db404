/*
 * Builds the frame of a symbol on the loading and linking steps of GraphicComponent. The
 * constructor supplies the field names that the base class needs to find the key and the link
 * rows. Load reads the key and then calls AfterLoad, which derives the codes from it;
 * LoadPrimitiveLinks comes after that, since the key selects the link rows, and collects the
 * primitives from which the frame area and the corner are taken.
 */
#include "core/assembly/FrameGraphicComponent.h"

#include "core/assembly/DictionaryLookup.h"
#include "core/records/RecordAccessors.h"
#include "core/services/ResourceString.h"
#include "platform/atl/ComCall.h"
#include "quolcore2_strings.h"

FrameGraphicComponent::FrameGraphicComponent() {
  m_bstrSymbolIDField = LoadResourceString(quolcore2_strings::kFrameSymbolIdField);
  m_bstrPrimitiveIDField = LoadResourceString(quolcore2_strings::kLinkPrimitiveIdField);
  m_bstrSymbolLinkField = LoadResourceString(quolcore2_strings::kFrameSymbolLinkField);
}

void FrameGraphicComponent::AfterLoad(PersistedObjectHelper& reader) {
  // The character's code itself becomes the enumeration value: the key "SFGP" has F at position 2,
  // so the affiliation is 70. A key too short for position 11 gives type 0.
  m_eAffiliationCode = static_cast<quol2525BAffiliationsEnum>(KeyCharacter(2));
  m_eTypeCode = static_cast<quol2525BTypeEnum>(KeyCharacter(11));
  m_sStandard = ReadShort(reader, quolcore2_strings::kFrameStandardField);
}

STDMETHODIMP FrameGraphicComponent::get_AffiliationCode(quol2525BAffiliationsEnum* affiliationCode) {
  return records::GetValue(m_eAffiliationCode, affiliationCode);
}

STDMETHODIMP FrameGraphicComponent::get_UnitTypeCode(quol2525BTypeEnum* unitTypeCode) {
  return records::GetValue(m_eTypeCode, unitTypeCode);
}

STDMETHODIMP FrameGraphicComponent::get_FrameArea(IGeometry** frameArea) {
  return records::GetInterface(m_ipFrameArea.GetInterfacePtr(), frameArea);
}

STDMETHODIMP FrameGraphicComponent::get_Standard(SHORT* standard) { return records::GetValue(m_sStandard, standard); }

STDMETHODIMP FrameGraphicComponent::get_LowerLeftCorner(IPoint** lowerLeftCorner) {
  return platform::ComInvoke([&]() -> HRESULT {
    const LONG count = assembly::DictionaryCount(m_ipPrimitiveObjects);
    // Without primitives the call succeeds and leaves the caller's pointer as it was, so the
    // caller must set it beforehand.
    if (count == 0) return S_OK;
    // Both minima start at the origin, not at the first extent: lower left corners (3, -2) and (5,
    // 1) give (0, -2).
    double x = 0, y = 0;
    for (LONG entry = 1; entry <= count; ++entry) {
      IPrimitiveComponentPtr primitive(assembly::DictionaryItemAt(m_ipPrimitiveObjects, entry));
      IGeometryBagPtr bag;
      primitive->get_GeometryBag(&bag);
      IEnvelopePtr extent;
      IGeometryPtr(bag)->get_Envelope(&extent);
      double xMin = 0, yMin = 0;
      if (!extent || FAILED(extent->get_YMin(&yMin))) continue;
      extent->get_XMin(&xMin);
      if (xMin < x) x = xMin;
      if (yMin < y) y = yMin;
    }
    IPointPtr corner(CLSID_Point);
    corner->PutCoords(x, y);
    if (lowerLeftCorner) records::GetInterface(corner.GetInterfacePtr(), lowerLeftCorner);
    return S_OK;
  });
}

STDMETHODIMP FrameGraphicComponent::LoadPrimitiveLinks(ITable** linkTable, IObjectDictionary** primitives) {
  return platform::ComInvoke([&]() -> HRESULT {
    if (!linkTable || !primitives) return E_POINTER;
    LinkPrimitives(*linkTable, *primitives, [&](BSTR, IUnknown* primitive) {
      ISetPtr(m_ipPrimitives)->Add(primitive);
      IGeometryPtr area;
      IPrimitiveComponentPtr(primitive)->get_FrameArea(&area);
      if (area) m_ipFrameArea = area;
    });
    return S_OK;
  });
}
