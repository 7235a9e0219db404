// Identifier translation of the APP-6A renderer: a feature's identifier field (in memory only) or an element's
// message string rewritten to 2525B while a child works on it, and written back after. A check and the drawing
// that follows it translate once: the second call for the same object reuses the first one's answer. The
// memory is keyed by the object id and the identifier together, so that another object of the same id (or the
// same object with another identifier) is translated afresh.
#include "tacticalrenderers/app6a/APP6AParts.h"
#include "tacticalrenderers/app6a/TacticalGraphicAPP6ARenderer.h"

#include <string>

#include "quoltacticalrenderers2_strings.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"

namespace app6atranslation {

// The converter's answer; `answered` false when it wrote nothing (its table could not be read).
CComBSTR Convert(IConvertSymbolID* converter, BSTR id, bool toNATO, bool* answered) {
  CComBSTR result;
  Required(converter);
  if (toNATO)
    converter->MILSTDToNATO(id, &result);
  else
    converter->NATOToMILSTD(id, &result);
  *answered = result.m_str != nullptr;
  return result;
}

}  // namespace app6atranslation

using namespace app6atranslation;
using app6a::TextOf;

int TacticalGraphicAPP6ARenderer::TranslateSymbolID(IUnknown* object) {
  const CComBSTR key = RendererHelper::LoadResourceString(quoltacticalrenderers2_strings::kSymbolIdFieldKey);
  IFeaturePtr feature(object);
  ITacticalElementPtr element(object);
  if (!feature && !element) return 0;
  LONG oid = -1;
  CComBSTR held;
  if (feature) {
    feature->get_OID(&oid);
    held = RendererHelper::ReturnAttributeValue(m_ipFieldSet, feature, key);
  } else {
    element->get_OID(&oid);
    element->get_MessageString(&held);
  }
  if (!held.m_str) held = L"";
  auto write = [&](BSTR id) {
    if (feature)
      RendererHelper::SetSymbolID(m_ipFieldSet, feature, id);
    else
      element->put_MessageString(id);
  };

  if (m_bRemembered && oid == m_lFeatureLastAnalyzedOID && TextOf(held) == TextOf(m_bstrLastAnalyzedSymbolID)) {
    m_bRemembered = false;
    m_lFeatureLastAnalyzedOID = -1;
    if (m_iTranslationStatus == 1) {
      m_bstrOriginalSymbolID = held;
      write(m_bstrTranslatedSymbolID);
    }
    return m_iTranslationStatus;
  }
  m_bRemembered = true;
  m_lFeatureLastAnalyzedOID = oid;
  m_bstrLastAnalyzedSymbolID = held;
  m_bstrOriginalSymbolID = held;
  bool answered = false;
  CComBSTR translated = Convert(m_ipConvert, m_bstrOriginalSymbolID, false, &answered);
  m_bstrTranslatedSymbolID = answered ? translated : m_bstrOriginalSymbolID;
  int status = 0;
  // No counterpart (an empty identifier has none either): the graphic is one of this renderer's own.
  if (m_bstrTranslatedSymbolID.Length() == 0) {
    status = -1;
  } else if (TextOf(m_bstrTranslatedSymbolID) != TextOf(m_bstrOriginalSymbolID)) {
    write(m_bstrTranslatedSymbolID);
    status = 1;
  }
  // The status the next call for this object reuses (its callers store it as well).
  m_iTranslationStatus = status;
  return status;
}

void TacticalGraphicAPP6ARenderer::RestoreSymbolID(IUnknown* object) {
  if (m_bstrOriginalSymbolID.Length() == 0) return;
  if (IFeaturePtr feature{object})
    RendererHelper::SetSymbolID(m_ipFieldSet, feature, m_bstrOriginalSymbolID);
  else if (ITacticalElementPtr element{object})
    element->put_MessageString(m_bstrOriginalSymbolID);
  m_bstrOriginalSymbolID = L"";
}

int TacticalGraphicAPP6ARenderer::TranslateGraphicDef(IGraphicDef* definition, int mode) {
  IGraphicDef2Ptr full(Required(definition));
  CComBSTR code, scheme, category;
  definition->get_FunctionCode(&code);
  Required(full)->get_CodingScheme(&scheme);
  full->get_Category(&category);
  const std::wstring built = TextOf(scheme) + L"F" + TextOf(category) + L"P" + TextOf(code) + L"-----";
  bool answered = false;
  CComBSTR result = Convert(m_ipConvert, CComBSTR(built.c_str()), mode == 0, &answered);
  if (!answered || TextOf(result) == built) return 0;
  if (result.Length() == 0) return 1;
  const std::wstring answer = TextOf(result) + std::wstring(15, L'-');
  definition->put_FunctionCode(CComBSTR(answer.substr(4, 6).c_str()));
  full->put_CodingScheme(CComBSTR(answer.substr(0, 1).c_str()));
  full->put_Category(CComBSTR(answer.substr(2, 1).c_str()));
  return 0;
}
