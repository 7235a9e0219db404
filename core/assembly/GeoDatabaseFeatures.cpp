/*
 * Moves shapes from the feature classes of the system database into the geometry bags of
 * primitives that the caller has already created. FinalConstruct opens the workspace and the
 * classes once, and PopulateGeometryBags picks the glyph pair or the symbol pair and matches
 * features to primitives by identifier. Areas go first, turned to a positive orientation and
 * counted into the returned extent; lines follow and are only added to their bags. The extent
 * stays null when no area matched.
 */
#include "core/assembly/GeoDatabaseFeatures.h"

#include "core/assembly/DictionaryLookup.h"
#include "core/records/RecordAccessors.h"
#include "core/services/InternalHelper.h"
#include "core/services/ResourceString.h"
#include "core/services/SystemTables.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "quolcore2_strings.h"

namespace {

constexpr SHORT kFrameAreaFlag = 1;

IFeatureClassPtr OpenClass(IFeatureWorkspace* workspace, UINT name) {
  CComBSTR className = LoadResourceString(name);
  return className ? OpenSystemFeatureClass(IWorkspacePtr(workspace), className) : nullptr;
}

// Gives -1 when the name or the field is missing; callers must test for that before they read a
// value.
LONG FieldIndex(IFeatureClass* featureClass, UINT name) {
  LONG index = -1;
  CComBSTR fieldName = LoadResourceString(name);
  if (fieldName) featureClass->FindField(fieldName, &index);
  return index;
}

// The primitive whose identifier the feature carries; null when none has it.
IPrimitiveComponentPtr PrimitiveOf(IFeature* feature, LONG idField, IObjectDictionary* primitives) {
  CComVariant id;
  if (idField >= 0) feature->get_Value(idField, &id);
  // The dictionary is keyed by text, so a numeric identifier such as 72 is looked up as "72". A
  // null identifier cannot be converted and matches nothing.
  if (FAILED(id.ChangeType(VT_BSTR)) || id.vt != VT_BSTR) return nullptr;
  return IPrimitiveComponentPtr(assembly::DictionaryItem(primitives, id.bstrVal));
}

// Clockwise is positive: a ring wound the other way is reversed, its first vertex keeping the Z (the
// drawing code) that the first vertex carried before.
void OrientArea(IGeometry* shape) {
  IAreaPtr area(shape);
  if (!area) return;
  double size = 0;
  // Written as a negated test so that an area of zero, or one that is not a number, is left alone
  // as well.
  if (FAILED(area->get_Area(&size)) || !(size < 0)) return;
  ICurvePtr curve(shape);
  if (!curve) return;
  IPointPtr from;
  curve->get_FromPoint(&from);
  // Z is saved before the reversal because the from point is fetched anew afterwards and may then
  // carry another vertex's Z.
  double z = 0;
  if (from) from->get_Z(&z);
  curve->ReverseOrientation();
  IPointPtr reversedFrom;
  curve->get_FromPoint(&reversedFrom);
  if (!reversedFrom) return;
  reversedFrom->put_Z(z);
  curve->put_FromPoint(reversedFrom);
}

}  // namespace

HRESULT GeoDatabaseFeatures::FinalConstruct() {
  return platform::ComInvoke([&]() -> HRESULT {
    CComPtr<IWorkspace> workspace = InternalHelper::OpenWorkspaceFromDatabase();
    // A missing database does not fail the construction: the object exists with null members, and
    // LoadPrimitives in the text factory tests for the null workspace.
    if (!workspace) return S_OK;
    m_ipFeatureWorkspace = workspace.p;
    if (!m_ipFeatureWorkspace) return S_OK;
    m_ipPolyFC = OpenClass(m_ipFeatureWorkspace, quolcore2_strings::kPrimitiveAreasClass);
    m_ipLineFC = OpenClass(m_ipFeatureWorkspace, quolcore2_strings::kPrimitiveLinesClass);
    m_ipAlphaPolyFC = OpenClass(m_ipFeatureWorkspace, quolcore2_strings::kGlyphAreasClass);
    m_ipAlphaLineFC = OpenClass(m_ipFeatureWorkspace, quolcore2_strings::kGlyphLinesClass);
    return S_OK;
  });
}

void GeoDatabaseFeatures::FinalRelease() {
  m_ipPolyFC.Release();
  m_ipLineFC.Release();
  m_ipAlphaPolyFC.Release();
  m_ipAlphaLineFC.Release();
  m_ipFeatureWorkspace.Release();
}

STDMETHODIMP GeoDatabaseFeatures::get_Workspace(IFeatureWorkspace** workspace) {
  if (!workspace) return E_POINTER;
  return records::GetInterface(m_ipFeatureWorkspace.GetInterfacePtr(), workspace);
}

STDMETHODIMP GeoDatabaseFeatures::PopulateGeometryBags(IObjectDictionary** primitiveComponents, IEnvelope** envelope) {
  if (!primitiveComponents || !envelope) return E_POINTER;
  *envelope = nullptr;
  return platform::ComInvoke([&]() -> HRESULT {
    IObjectDictionary* primitives = *primitiveComponents;
    if (assembly::DictionaryCount(primitives) == 0) return S_OK;

    // The first entry decides for the whole dictionary, so glyphs and symbol primitives must not
    // be mixed in one.
    const bool glyphs = IPrimitiveCharacterPtr(assembly::DictionaryItemAt(primitives, 1)) != nullptr;
    IFeatureClassPtr areas = glyphs ? m_ipAlphaPolyFC : m_ipPolyFC;
    IFeatureClassPtr lines = glyphs ? m_ipAlphaLineFC : m_ipLineFC;
    if (!areas || !lines) platform::ThrowComError(E_POINTER);

    const LONG areaId = FieldIndex(areas, quolcore2_strings::kShapeIdField);
    const LONG frameFlag = FieldIndex(areas, quolcore2_strings::kFrameAreaField);
    IFeatureCursorPtr cursor = SearchSystemFeatures(areas, nullptr, true);

    IEnvelopePtr extent;
    IFeaturePtr feature;
    while (NextSystemFeature(areas, cursor, &feature)) {
      IPrimitiveComponentPtr primitive = PrimitiveOf(feature, areaId, primitives);
      if (!primitive) continue;
      IGeometryBagPtr bag;
      primitive->get_GeometryBag(&bag);
      IGeometryCollectionPtr target(bag);
      IGeometryPtr shape;
      feature->get_ShapeCopy(&shape);
      if (!shape) continue;
      OrientArea(shape);

      if (glyphs) {
        target->AddGeometry(shape);
      } else {
        // Without a flag field the variant stays empty, converts to 0 and sends the shape to the
        // bag. A null flag puts the shape in neither place, though its extent still counts below;
        // a flag that cannot be read or converted drops the feature altogether.
        CComVariant flag;
        if (frameFlag >= 0 && FAILED(feature->get_Value(frameFlag, &flag))) continue;
        if (flag.vt != VT_NULL) {
          if (FAILED(flag.ChangeType(VT_I2))) continue;
          if (flag.iVal == kFrameAreaFlag)
            primitive->putref_FrameArea(shape);
          else
            target->AddGeometry(shape);
        }
      }

      if (!extent) {
        shape->get_Envelope(&extent);
      } else {
        IEnvelopePtr featureExtent;
        feature->get_Extent(&featureExtent);
        extent->Union(featureExtent);
      }
    }

    // The index is looked up again because the line class may hold the same field at another
    // position.
    const LONG lineId = FieldIndex(lines, quolcore2_strings::kShapeIdField);
    cursor = SearchSystemFeatures(lines, nullptr, true);
    while (NextSystemFeature(lines, cursor, &feature)) {
      IPrimitiveComponentPtr primitive = PrimitiveOf(feature, lineId, primitives);
      if (!primitive) continue;
      IGeometryBagPtr bag;
      primitive->get_GeometryBag(&bag);
      IGeometryPtr shape;
      feature->get_ShapeCopy(&shape);
      if (shape) IGeometryCollectionPtr(bag)->AddGeometry(shape);
    }

    *envelope = extent.Detach();
    return S_OK;
  });
}
