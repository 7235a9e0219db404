#include "core/assembly/MobilityGraphicComponent.h"

#include "core/services/ResourceString.h"
#include "quolcore2_strings.h"

MobilityGraphicComponent::MobilityGraphicComponent() {
  m_bstrSymbolIDField = LoadResourceString(quolcore2_strings::kMobilitySymbolIdField);
  m_bstrPrimitiveIDField = LoadResourceString(quolcore2_strings::kLinkPrimitiveIdField);
  m_bstrSymbolLinkField = LoadResourceString(quolcore2_strings::kMobilitySymbolLinkField);
}

void MobilityGraphicComponent::AfterLoad(PersistedObjectHelper&) {
  m_eMobilityCode = static_cast<quol2525BMobilityEnum>(KeyCharacter(12));
}

STDMETHODIMP MobilityGraphicComponent::get_MobilityCode(quol2525BMobilityEnum* mobilityCode) {
  if (!mobilityCode) return E_POINTER;
  *mobilityCode = m_eMobilityCode;
  return S_OK;
}
