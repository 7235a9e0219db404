#include "core/assembly/EchelonGraphicComponent.h"

#include "core/services/ResourceString.h"
#include "quolcore2_strings.h"

EchelonGraphicComponent::EchelonGraphicComponent() {
  m_bstrSymbolIDField = LoadResourceString(quolcore2_strings::kEchelonSymbolIdField);
  m_bstrPrimitiveIDField = LoadResourceString(quolcore2_strings::kLinkPrimitiveIdField);
  m_bstrSymbolLinkField = LoadResourceString(quolcore2_strings::kEchelonSymbolLinkField);
}

void EchelonGraphicComponent::AfterLoad(PersistedObjectHelper&) {
  m_eEchelonCode = static_cast<quol2525BEchelonsEnum>(KeyCharacter(12));
}

STDMETHODIMP EchelonGraphicComponent::get_EchelonCode(quol2525BEchelonsEnum* echelonCode) {
  if (!echelonCode) return E_POINTER;
  *echelonCode = m_eEchelonCode;
  return S_OK;
}

STDMETHODIMP EchelonGraphicComponent::put_OffsetY(double offsetY) {
  m_dOffsetY = offsetY;
  return S_OK;
}
