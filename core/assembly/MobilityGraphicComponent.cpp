/*
 * Loads the column names for mobility rows and, after a load, takes the mobility code from the
 * key.
 */
#include "core/assembly/MobilityGraphicComponent.h"

#include "core/records/RecordAccessors.h"
#include "core/services/ResourceString.h"
#include "quolcore2_strings.h"

MobilityGraphicComponent::MobilityGraphicComponent() {
  m_bstrSymbolIDField = LoadResourceString(quolcore2_strings::kMobilitySymbolIdField);
  m_bstrPrimitiveIDField = LoadResourceString(quolcore2_strings::kLinkPrimitiveIdField);
  m_bstrSymbolLinkField = LoadResourceString(quolcore2_strings::kMobilitySymbolLinkField);
}

void MobilityGraphicComponent::AfterLoad(PersistedObjectHelper&) {
  // Position 12 is the field that the codec calls kModifierB. The character is cast unchecked, so
  // the result need not be a named enumerator.
  m_eMobilityCode = static_cast<quol2525BMobilityEnum>(KeyCharacter(12));
}

STDMETHODIMP MobilityGraphicComponent::get_MobilityCode(quol2525BMobilityEnum* mobilityCode) {
  return records::GetValue(m_eMobilityCode, mobilityCode);
}
