/*
 * Names the echelon fields for the shared graphic component and takes the echelon code from the
 * loaded key.
 */
#include "core/assembly/EchelonGraphicComponent.h"

#include "core/records/RecordAccessors.h"
#include "core/services/ResourceString.h"
#include "quolcore2_strings.h"

EchelonGraphicComponent::EchelonGraphicComponent() {
  m_bstrSymbolIDField = LoadResourceString(quolcore2_strings::kEchelonSymbolIdField);
  m_bstrPrimitiveIDField = LoadResourceString(quolcore2_strings::kLinkPrimitiveIdField);
  m_bstrSymbolLinkField = LoadResourceString(quolcore2_strings::kEchelonSymbolLinkField);
}

// The value at the key position becomes the enum value directly, so the enumerators must match it.
// Before a load the code is quolEchelonNone.
void EchelonGraphicComponent::AfterLoad(PersistedObjectHelper&) {
  m_eEchelonCode = static_cast<quol2525BEchelonsEnum>(KeyCharacter(12));
}

STDMETHODIMP EchelonGraphicComponent::get_EchelonCode(quol2525BEchelonsEnum* echelonCode) {
  return records::GetValue(m_eEchelonCode, echelonCode);
}

STDMETHODIMP EchelonGraphicComponent::put_OffsetY(double offsetY) {
  m_dOffsetY = offsetY;
  return S_OK;
}
