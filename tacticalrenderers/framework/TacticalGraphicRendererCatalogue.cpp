// The catalogue, the feature-class acceptance test, the symbol-identifier field and the sample identifiers of
// TacticalGraphicRenderer.
#include <cstring>
#include <string>

#include "platform/atl/ComVariant.h"
#include "quoltacticalrenderers2_strings.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/framework/RendererSettings.h"
#include "tacticalrenderers/framework/TacticalGraphicRenderer.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "typelib/CoreClassIds.h"

namespace {

// Stands in for the part before the first dot when CompareExtCLSID tries the older identifier:
// vexoMarvenn.TacticalAreas becomes quolClassExtensions.TacticalAreas.
constexpr wchar_t kOlderExtensionPrefix[] = L"quolClassExtensions";
// Matches the identifiers built below: with a six-character function code and an echelon,
// GetMessageString yields 1+1+2+6+1+1+3 = 15 characters, and GetMETOCMessageString 1+1+2+6+5 = 15.
constexpr LONG kMinimumIdLength = 15;

// Narrow text in the system code page (byte n is U+00nn).
CComBSTR Wide(const char* text) {
  std::wstring wide;
  // The cast through unsigned char stops bytes from 0x80 up being sign-extended where char is
  // signed: 0xE9 has to become U+00E9, not U+FFE9. Null text is treated as empty.
  for (const char* c = text ? text : ""; *c; ++c) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
  return CComBSTR(wide.c_str());
}

// The match is exact and case-sensitive, so a new extension needs its own line here; null or
// unknown text gives vexoGeometryNull, which MakeDef then stores in the row's limits.
SHORT GeometryTypeOfExtension(const char* ext) {
  if (!ext) return vexoGeometryNull;
  if (std::strcmp(ext, "vexoMarvenn.TacticalPoints") == 0) return vexoGeometryPoint;
  if (std::strcmp(ext, "vexoMarvenn.TacticalLines") == 0) return vexoGeometryPolyline;
  if (std::strcmp(ext, "vexoMarvenn.TacticalAreas") == 0) return vexoGeometryPolygon;
  return vexoGeometryNull;
}

CComPtr<IUID> NewUid(const wchar_t* value) {
  CComPtr<IUID> uid = NewObject<IUID>(CLSID_UID);
  uid->put_Value(CComVariant(value));
  return uid;
}

// A null definition gives an empty code, so the identifier builders still run and simply leave the
// function part out.
CComBSTR FunctionCodeOf(IGraphicDef* definition) {
  CComBSTR code;
  if (definition) definition->get_FunctionCode(&code);
  return code;
}

}  // namespace

// Builds one catalogue row. row, row2 and limits are three interfaces of the same object, so
// values set through row2 and limits travel with the row that is handed back.
CComPtr<IGraphicDef> TacticalGraphicRenderer::MakeDef(const char* Name, const char* Desc, const char* Notes,
                                                      const char* Code, const char* Hierarchy, const char* ext,
                                                      LONG MinVertexCount, LONG MaxVertexCount, const char* Scheme,
                                                      const char* Category) {
  CComPtr<IGraphicDef> row = NewObject<IGraphicDef>(CLSID_GraphicDef);
  row->put_Name(Wide(Name));
  row->put_Description(Wide(Desc));
  row->put_FunctionCode(Wide(Code));
  row->put_Hierarchy(Wide(Hierarchy));
  row->put_ConstructionNotes(Wide(Notes));
  IGraphicDef2Ptr row2(row.p);
  IGeometryLimitsPtr limits(row.p);
  Required(row2)->put_CodingScheme(Wide(Scheme));
  row2->put_Category(Wide(Category));
  Required(limits)->put_MaxPointCount(MaxVertexCount);
  limits->put_MinPointCount(MinVertexCount);
  row->put_EXTCLSID(NewUid(Wide(ext)));
  limits->put_GeometryType(GeometryTypeOfExtension(ext));
  CComVariant noFavourite(static_cast<SHORT>(0));
  // The stored flag is looked up under the row's name, so renaming a graphic detaches it from its
  // saved setting. The default is a VT_I2 zero, which the type test below turns into VARIANT_FALSE
  // like any other non-boolean value.
  CComVariant favourite = GetSetting(kFavouritesApplication, kFavouritesSection, Name, noFavourite, VT_BOOL);
  row->put_IsFavorite(favourite.vt == VT_BOOL ? favourite.boolVal : VARIANT_FALSE);
  return row;
}

// Refusals come back as S_OK with *result false and the reason in m_eStatus. The tests run in a
// fixed order (standard, geometry and object ID, identifier field, extension) and the first that
// fails decides the status.
HRESULT TacticalGraphicRenderer::CanRender(IFeatureClass* featureClass, vexoGeometryType geometryType,
                                           VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  if (RendererHelper::s_vbAllowAPP6ASupport == VARIANT_FALSE) {
    if (RecordedForAnotherStandard(featureClass)) {
      m_eStatus = quolRendererStatusWrongStandard;
      *result = VARIANT_FALSE;
      return S_OK;
    }
  }
  m_eStatus = quolRendererStatusOK;
  *result = VARIANT_FALSE;
  if (!featureClass) return S_OK;
  VARIANT_BOOL hasOid = VARIANT_FALSE;
  LONG shapeType = vexoGeometryNull;
  featureClass->get_HasOID(&hasOid);
  featureClass->get_ShapeType(&shapeType);
  if (shapeType != geometryType || hasOid != VARIANT_TRUE) {
    m_eStatus = quolRendererStatusWrongGeometry;
    return S_OK;
  }
  const LONG index = GetFieldNumber(featureClass);
  if (index == -1) {
    m_eStatus = quolRendererStatusSymbolIDField;
    return S_OK;
  }
  IFieldsPtr fields;
  featureClass->get_Fields(&fields);
  IFieldPtr field;
  Required(fields)->get_Field(index, &field);
  // Starting from integer means a field that fails to report its type is refused. Among strings, a
  // length of 14 is refused, while 15 and 0 pass.
  vexoFieldType type = vexoFieldTypeInteger;
  LONG length = 0;
  Required(field)->get_Type(&type);
  field->get_Length(&length);
  // A length of 0 or less is unbounded: what GDAL's writers give a text column declared without one.
  if (type != vexoFieldTypeString || (length > 0 && length < kMinimumIdLength)) {
    m_eStatus = quolRendererStatusSymbolIDField;
    return S_OK;
  }
  *result = CompareExtCLSID(featureClass);
  return S_OK;
}

// Accepts a class without an extension, with this renderer's own one or with its older spelling;
// otherwise it records the reason in m_eStatus. featureClass must not be null, which CanRender has
// checked by then.
VARIANT_BOOL TacticalGraphicRenderer::CompareExtCLSID(IFeatureClass* featureClass) {
  IUIDPtr classExtension;
  featureClass->get_EXTCLSID(&classExtension);
  if (!classExtension) return VARIANT_TRUE;
  IUIDPtr own;
  platform::ThrowIfFailed(get_EXTCLSID(&own));
  VARIANT_BOOL equal = VARIANT_FALSE;
  classExtension->Compare(own, &equal);
  if (equal == VARIANT_TRUE) return VARIANT_TRUE;
  std::wstring older(kOlderExtensionPrefix);
  const std::wstring ext(m_bstrExtCLSID.m_str ? m_bstrExtCLSID.m_str : L"", m_bstrExtCLSID.Length());
  const size_t dot = ext.find(L'.');
  if (dot != std::wstring::npos) older += ext.substr(dot);
  classExtension->Compare(IUIDPtr(NewUid(older.c_str()).p), &equal);
  if (equal != VARIANT_TRUE) {
    m_eStatus = quolRendererStatusClassExtension;
    return VARIANT_FALSE;
  }
  return VARIANT_TRUE;
}

// The field is found through the resource key and the field-name set; index keeps -1 if the helper
// delivers nothing, which CanRender reads as a missing identifier field.
LONG TacticalGraphicRenderer::GetFieldNumber(IFeatureClass* featureClass) {
  Required(m_ipCoreHelper);
  LONG index = -1;
  m_ipCoreHelper->GetFieldFromFeatureClass(
      featureClass, m_ipFieldSet, RendererHelper::LoadResourceString(quoltacticalrenderers2_strings::kSymbolIdFieldKey),
      &index);
  return index;
}

LONG TacticalGraphicRenderer::GetFieldNumber(IFeature* feature) {
  Required(m_ipCoreHelper);
  LONG index = -1;
  m_ipCoreHelper->GetFieldFromFeature(
      feature, m_ipFieldSet, RendererHelper::LoadResourceString(quoltacticalrenderers2_strings::kSymbolIdFieldKey),
      &index);
  return index;
}

CComBSTR TacticalGraphicRenderer::GetMessageString(quol2525BAffiliationsEnum affiliation,
                                                   quol2525BEchelonsEnum echelon, IGraphicDef* definition,
                                                   const char* szText) {
  std::wstring id(L"G");
  // The low byte of the enum value is itself the letter: 70 gives F. The echelon below works the
  // same way.
  id.push_back(static_cast<wchar_t>(affiliation & 0xFF));
  const std::wstring text = std::wstring(Wide(szText).m_str ? Wide(szText).m_str : L"");
  id += text.substr(0, 2);
  const CComBSTR code = FunctionCodeOf(definition);
  id.append(code.m_str ? code.m_str : L"", code.Length());
  id += L"-";
  if (echelon != 0) id.push_back(static_cast<wchar_t>(echelon & 0xFF));
  id += L"--X";
  return CComBSTR(id.c_str());
}

CComBSTR TacticalGraphicRenderer::GetMETOCMessageString(quol2525BAffiliationsEnum affiliation,
                                                        IGraphicDef* definition) {
  std::wstring id(L"W");
  id.push_back(static_cast<wchar_t>(affiliation & 0xFF));
  id += L"--";
  const CComBSTR code = FunctionCodeOf(definition);
  id.append(code.m_str ? code.m_str : L"", code.Length());
  id += L"-----";
  return CComBSTR(id.c_str());
}

// Only an exact S_OK with a differing value counts; after a failure or S_FALSE the dataset is not
// held to belong to another standard, and CanRender goes on.
bool TacticalGraphicRenderer::RecordedForAnotherStandard(IFeatureClass* featureClass, quolSymbologyStandardEnum own) {
  ISymbologyOptionsPtr options(NewObject<ISymbologyOptions>(CLSID_QuolCoreHelper).p);
  IGeoDatasetPtr dataset(featureClass);
  quolSymbologyStandardEnum standard = own;
  return options->GetDatasetSymbologyStandard(dataset, &standard) == S_OK && standard != own;
}

// Load compares this with 9004 and 9007 to decide which items to read; a 0, left when the helper
// reports nothing, counts as older than both.
LONG TacticalGraphicRenderer::VersionLastLoaded() {
  Required(m_ipCoreHelper);
  LONG version = 0;
  m_ipCoreHelper->get_VersionLastLoaded(&version);
  return version;
}
