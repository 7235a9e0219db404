/*
 * Draws atmospheric point symbols by function code and adds one condition of its own: a wind barb
 * can be rendered only when speed and direction are available. The two CanRender methods run the
 * base class's checks first, then read the identifier and call HasWind if it names the barb. Both
 * share HasWind, which looks at a feature's fields or an element's properties and records the
 * reason for a refusal in m_eStatus. The other codes pass on the base's verdict alone.
 */
#include "tacticalrenderers/metocpoints/METOCPoints2525B.h"

#include <cwctype>

#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "quoltacticalrenderers2_strings.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

extern const std::string_view kMETOCPoints2525BCatalogue;

namespace {

const FamilySpec kMETOCPoints2525BSpec{&CLSID_METOCPoints2525B,
                                       L"METOC Point Graphics (2525B)",
                                       L"Point graphics from the METOC category of MIL-STD 2525B.",
                                       L"vexoMarvenn.METOCPoints2525B",
                                       "vexoMarvenn.TacticalPoints",
                                       vexoGeometryPoint,
                                       kMETOCPoints2525BCatalogue,
                                       false,
                                       true};  // position 3 is not tested: the affiliation is

constexpr char kMetocAtmosphere = 'A';
// Must stay in upper case, because the code is upper-cased before the comparison, and must match
// the barb's row in the dispatch table, which the wind checks do not consult.
constexpr wchar_t kMetocWindBarbCode[] = L"W-----";

// Whether the upper-cased function code of the identifier is the wind barb's.
bool MetocIsWindBarb(BSTR symbolId) {
  // A null identifier has length 0 and so counts as not a barb. Ten characters are the least that
  // hold the code, which occupies positions 4 to 9: "WA--w-----" yields "w-----", which is
  // upper-cased and matches.
  const size_t length = SysStringLen(symbolId);
  if (length < 10) return false;
  std::wstring code(symbolId + 4, symbolId + 10);
  for (wchar_t& ch : code) ch = static_cast<wchar_t>(std::towupper(ch));
  return code == kMetocWindBarbCode;
}

// Whether the property holds a value that reads as non-empty text.
bool MetocHasText(IPropertySet* properties, UINT key) {
  CComVariant value;
  // Only S_OK counts as found, so any other success code is treated as absent too.
  if (properties->GetProperty(RendererHelper::LoadResourceString(key), &value) != S_OK) return false;
  // Numbers are turned into text, so a speed of 0 becomes "0" and counts as present. A null
  // variant cannot be converted and an empty one converts to an empty string, so both count as
  // absent.
  if (value.vt != VT_BSTR && FAILED(value.ChangeType(VT_BSTR))) return false;
  return SysStringLen(value.bstrVal) > 0;
}

}  // namespace

METOCPoints2525B::METOCPoints2525B() : FamilyRenderer(kMETOCPoints2525BSpec) {}

void METOCPoints2525B::Construct(const std::wstring& function, const Construction& c) {
  // Adding a second wind symbol here would not bring the wind checks with it, since they recognise
  // the barb by its constant.
  static const DispatchEntry<METOCPoints2525B> kDispatch[] = {
      {L"PL----", &METOCPoints2525B::ConstructLowPressure},   {L"PH----", &METOCPoints2525B::ConstructHighPressure},
      {L"TL----", &METOCPoints2525B::ConstructTurbulence},    {L"TM----", &METOCPoints2525B::ConstructTurbulence},
      {L"TS----", &METOCPoints2525B::ConstructTurbulence},    {L"TE----", &METOCPoints2525B::ConstructTurbulence},
      {L"ICL---", &METOCPoints2525B::ConstructIcing},         {L"ICM---", &METOCPoints2525B::ConstructIcing},
      {L"ICS---", &METOCPoints2525B::ConstructIcing},         {L"IRL---", &METOCPoints2525B::ConstructIcing},
      {L"IRM---", &METOCPoints2525B::ConstructIcing},         {L"IRS---", &METOCPoints2525B::ConstructIcing},
      {L"IML---", &METOCPoints2525B::ConstructMixedIcing},    {L"IMM---", &METOCPoints2525B::ConstructMixedIcing},
      {L"IMS---", &METOCPoints2525B::ConstructMixedIcing},    {L"CC----", &METOCPoints2525B::ConstructCoverage},
      {L"CS----", &METOCPoints2525B::ConstructCoverage},      {L"CB----", &METOCPoints2525B::ConstructCoverage},
      {L"CW----", &METOCPoints2525B::ConstructCoverage},      {L"CO----", &METOCPoints2525B::ConstructCoverage},
      {L"CP----", &METOCPoints2525B::ConstructCoverage},      {L"RR----", &METOCPoints2525B::ConstructPrecipitation},
      {L"RRS---", &METOCPoints2525B::ConstructPrecipitation}, {L"RRF---", &METOCPoints2525B::ConstructPrecipitation},
      {L"RRD---", &METOCPoints2525B::ConstructPrecipitation}, {L"RRDF--", &METOCPoints2525B::ConstructPrecipitation},
      {L"RS----", &METOCPoints2525B::ConstructPrecipitation}, {L"RSS---", &METOCPoints2525B::ConstructPrecipitation},
      {L"RSG---", &METOCPoints2525B::ConstructPrecipitation}, {L"RH----", &METOCPoints2525B::ConstructPrecipitation},
      {L"RI----", &METOCPoints2525B::ConstructPrecipitation}, {L"RC----", &METOCPoints2525B::ConstructPrecipitation},
      {L"ST----", &METOCPoints2525B::ConstructStorm},         {L"STR---", &METOCPoints2525B::ConstructStorm},
      {L"STF---", &METOCPoints2525B::ConstructStorm},         {L"STL---", &METOCPoints2525B::ConstructStorm},
      {L"OS----", &METOCPoints2525B::ConstructBlowingSnow},   {L"OF----", &METOCPoints2525B::ConstructFog},
      {L"OFF---", &METOCPoints2525B::ConstructFreezingFog},   {L"OT----", &METOCPoints2525B::ConstructDustStorm},
      {L"OD----", &METOCPoints2525B::ConstructDustDevil},     {L"OK----", &METOCPoints2525B::ConstructSmoke},
      {L"OH----", &METOCPoints2525B::ConstructHaze},          {L"OB----", &METOCPoints2525B::ConstructSand},
      {L"SST---", &METOCPoints2525B::ConstructStormSystem},   {L"SSH---", &METOCPoints2525B::ConstructStormSystem},
      {L"W-----", &METOCPoints2525B::ConstructWindBarb},      {L"FI----", &METOCPoints2525B::ConstructFlightRule},
      {L"FV----", &METOCPoints2525B::ConstructFlightRule},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

bool METOCPoints2525B::AcceptsFurther(const std::string& symbolId, IGeometry*, quolRendererStatusEnum* status) {
  // The spec lets any category through, so this is where the others are turned away. The
  // comparison is with a capital letter only, and the identifier must have at least two
  // characters.
  if (symbolId[1] == kMetocAtmosphere) return true;
  *status = quolRendererStatusSymbolID;
  return false;
}

CComBSTR METOCPoints2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum,
                                            IGraphicDef* definition) {
  return GetMETOCMessageString(affiliation, definition);
}

CComPtr<IGeometry> METOCPoints2525B::SampleGeometry(IGraphicDef*, IEnvelope* referenceBounds, IPoint* location) {
  // The bounds play no part in the sample point, yet null bounds are still rejected, before the
  // location is looked at.
  Required(referenceBounds);
  return shapes::AsGeometry(shapes::CopyXY(Required(location)));
}

// Takes either a feature or an element, and the feature wins if both are given. The two tests
// differ: a feature must have both fields, whatever they hold, while an element must hold
// non-empty text for both properties.
bool METOCPoints2525B::HasWind(IFeature* feature, ITacticalElement* element) {
  namespace strings = quoltacticalrenderers2_strings;
  bool present = true;
  if (feature) {
    for (UINT key : {strings::kPropertySpeed, strings::kPropertyDirection}) {
      // Reset for each key, so an index found for speed cannot stand in for a missing direction.
      // With speed at 5 and direction left at -1, the result is false.
      LONG index = -1;
      // A failed lookup is thrown as an error and not reported as a missing field; both callers
      // run this inside ComInvoke.
      platform::ThrowIfFailed(
          Required(m_ipCoreHelper)
              ->GetFieldFromFeature(feature, m_ipFieldSet, RendererHelper::LoadResourceString(key), &index));
      if (index == -1) present = false;
      if (!present) break;
    }
  } else {
    IPropertySetPtr properties;
    Required(element)->get_PropertySet(&properties);
    // Stops here when the element gives no property set, since the text checks below use the
    // pointer directly.
    Required(properties);
    present =
        MetocHasText(properties, strings::kPropertySpeed) && MetocHasText(properties, strings::kPropertyDirection);
  }
  // The status is written only on refusal, so on success it keeps what the earlier checks left
  // there.
  if (!present) m_eStatus = quolRendererStatusOtherField;
  return present;
}

STDMETHODIMP METOCPoints2525B::CanRenderFeature(IFeature* feature, VARIANT_BOOL* canRender) {
  // The base decides first. If it fails or refuses, its result and its status are returned
  // untouched and the wind is never examined.
  HRESULT hr = FamilyFrame::CanRenderFeature(feature, canRender);
  if (FAILED(hr) || *canRender != VARIANT_TRUE) return hr;
  // The answer goes back to false before anything that can throw, so an error in the wind check
  // does not leave the base's true behind.
  return platform::ComInvoke([&] {
    *canRender = VARIANT_FALSE;
    CComBSTR id;
    const LONG index = GetFieldNumber(feature);
    CComVariant value;
    feature->get_Value(index, &value);
    // A value that is not text leaves the identifier null. That does not read as a barb, so the
    // base's acceptance stands.
    if (value.vt == VT_BSTR) id = value.bstrVal;
    *canRender = !MetocIsWindBarb(id) || HasWind(feature, nullptr) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

// Follows the same steps as the feature version, but takes the identifier from the message string.
// The null feature passed to HasWind is what selects the property test.
STDMETHODIMP METOCPoints2525B::CanRenderTacticalElement(ITacticalElement* element, VARIANT_BOOL* canRender) {
  HRESULT hr = FamilyFrame::CanRenderTacticalElement(element, canRender);
  if (FAILED(hr) || *canRender != VARIANT_TRUE) return hr;
  return platform::ComInvoke([&] {
    *canRender = VARIANT_FALSE;
    CComBSTR id;
    element->get_MessageString(&id);
    *canRender = !MetocIsWindBarb(id) || HasWind(nullptr, element) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}
