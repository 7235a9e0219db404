// FEOrvel: the sensor sphere of a force element whose feature gives a radius ("SenRadius", metres) and its
// colour and alpha ("SenColorR", "SenColorG", "SenColorB", "SenColorA"), about the element's billboard.
#include <cwchar>

#include "bridge3d/feorvel/FEOrvel.h"
#include "bridge3d/halvo/HalvoManager.h"
#include "bridge3d/helpers/Geopunctus.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComVariant.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/Logger.h"

namespace quolddd {

namespace {

constexpr wchar_t kFEOrvelSensorsSource[] = L"./FEOrvelSensors";

// The value of the named field, or false when the feature has no such field.
bool FieldValue(IFeature* feature, IFields* fields, const wchar_t* name, CComVariant* value) {
  LONG index = -1;
  fields->FindField(CComBSTR(name), &index);
  if (index < 0) return false;
  IFeaturePtr(feature)->get_Value(index, value);
  return true;
}

// A colour field read as text and taken as a decimal integer (0 for a missing field, a null or no digits).
LONG ColourField(IFeature* feature, IFields* fields, const wchar_t* name) {
  CComVariant value;
  if (!FieldValue(feature, fields, name, &value)) return 0;
  if (value.vt != VT_BSTR && FAILED(value.ChangeType(VT_BSTR))) return 0;
  if (!value.bstrVal) return 0;
  return static_cast<LONG>(std::wcstol(value.bstrVal, nullptr, 10));
}

}  // namespace

void FEOrvel::AddSensorToHalvoBillboard(ILabeledBillboard3D* billboard, IFEGraphic* graphic) {
  try {
    Logger::Debug(L"Entering AddSensorToHalvoBillboard...");
    CComPtr<IFeature> feature = LookupAddFeatureFromGraphic(graphic);
    if (!feature) return;
    IFieldsPtr fields;
    feature->get_Fields(&fields);
    if (!fields) return;
    CComVariant radiusValue;
    if (!FieldValue(feature, fields, L"SenRadius", &radiusValue)) return;
    // A null or a value that is no number makes no sensor.
    if (FAILED(radiusValue.ChangeType(VT_R8))) return;
    const double radius = radiusValue.dblVal;
    if (!(radius > 0)) return;
    const LONG red = ColourField(feature, fields, L"SenColorR");
    const LONG green = ColourField(feature, fields, L"SenColorG");
    const LONG blue = ColourField(feature, fields, L"SenColorB");
    const LONG alpha = ColourField(feature, fields, L"SenColorA");
    CComPtr<IMaterial3D> material = HalvoManager::GetSimpleMaterial(red, green, blue);
    IGraphic3DPtr billboardGraphic(billboard);
    IPointPtr centroid;
    billboardGraphic->get_Centroid(&centroid);
    double latitude = 0;
    centroid->get_Y(&latitude);
    ISimpleLineSymbolPtr gridSymbol;
    ICallout3DPtr(billboard)->get_CalloutLineSymbol(&gridSymbol);
    const double degrees = Geopunctus::MetersToGeoDegrees(radius, latitude);
    const double size = 2 * Geopunctus::GeoDegreesToGLDistance(degrees, latitude);
    IEllipsoid3DPtr ellipsoid = Create<IEllipsoid3D>(CLSID_Ellipsoid3D);
    ellipsoid->putref_GridSymbol(gridSymbol);
    ellipsoid->PutSize(size, size, size);
    ellipsoid->put_EllipsoidOption(vexoGLEllipsoidFrameAndFill);
    ICallout3DPtr(ellipsoid)->put_EnableCallout(VARIANT_FALSE);
    IGraphic3DPtr sensor(ellipsoid);
    sensor->putref_Centroid(centroid);
    sensor->putref_Material(material);
    sensor->put_Transparency(alpha);
    IBillboard3DPtr(billboard)->putref_SensorEllipsoid(ellipsoid);
    Logger::Debug(L"Exiting AddSensorToHalvoBillboard...");
  } catch (...) {
    LogException(kFEOrvelSensorsSource, __LINE__);
  }
}

}  // namespace quolddd
