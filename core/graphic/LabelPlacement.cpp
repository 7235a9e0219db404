#include "core/graphic/LabelPlacement.h"

#include "core/assembly/AttributeText.h"
#include "core/records/CloneHelpers.h"
#include "core/style/HostObject.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComVariant.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/ServiceInterfaces.h"

namespace {

// The core helper service of ReturnAttributeValue, kept from its first creation until the library unloads.
IQuolCoreHelperPtr& CoreHelper() {
  static IQuolCoreHelperPtr helper;
  return helper;
}

}  // namespace

bool LabelPlacement::IsHeadquartersModifier(BSTR modifier) {
  if (!modifier || SysStringLen(modifier) != 1) return false;
  return modifier[0] == L'A' || modifier[0] == L'B' || modifier[0] == L'C' || modifier[0] == L'D';
}

void LabelPlacement::BuildTransformedText(BSTR text, IPoint* pOffset, double dScaleBy, IAttributeLabel* pAttributeLabel,
                                          ISet* pTextSet, BSTR, BSTR bstrModifier, IPoint* pLocation, double dAngle,
                                          VARIANT_BOOL vbIsStacked, VARIANT_BOOL vbIsLeadered) {
  CComBSTR copy(text);
  if (copy.Length() == 0) return;
  IAttributeLabelPtr label(pAttributeLabel);
  IAttributeLabel2Ptr label2(pAttributeLabel);
  IPointPtr offset(pOffset);
  ISetPtr textSet(pTextSet);
  if (!label2) platform::ThrowComError(E_POINTER);

  quolTextJustifyEnum justify = quolTextJustifyLeft;
  label->get_Justify(&justify);
  IPointPtr labelLocation;
  label->get_Location(&labelLocation);
  double height = 0;
  label->get_Height(&height);
  height *= dScaleBy;

  IPointPtr location = GetClonedPtr<IPoint>(labelLocation.GetInterfacePtr());
  ITransform2DPtr placed(location);
  double x = 0, y = 0;
  offset->QueryCoords(&x, &y);
  placed->Move(x, y);
  placed->Scale(offset, dScaleBy, dScaleBy);
  if (dAngle != 0.0) {  // a NaN angle turns too
    const bool aboutLocation =
        vbIsStacked != VARIANT_TRUE && vbIsLeadered != VARIANT_TRUE && IsHeadquartersModifier(bstrModifier);
    placed->Rotate(aboutLocation ? IPointPtr(pLocation) : offset, dAngle);
  }

  IAttributeTextPtr placedText(AttributeText::Make().p);
  placedText->put_Justify(justify);
  placedText->put_Text(copy);
  placedText->put_Height(height);
  placedText->putref_Location(location);
  placedText->put_Angle(dAngle);
  CComBSTR fieldCode;
  label2->get_FieldCode(&fieldCode);
  IAttributeText2Ptr(placedText)->put_FieldCode(fieldCode);
  CComBSTR name;
  label->get_Name(&name);
  placedText->put_Name(name);
  textSet->Add(placedText);
}

CComBSTR LabelPlacement::ReturnAttributeValue(IPropertySet* pFieldSet, IFeature* pFeature, BSTR sFieldName) {
  IQuolCoreHelperPtr& helper = CoreHelper();
  if (!helper) helper = NewHostObject<IQuolCoreHelper>(CLSID_QuolCoreHelper).p;
  LONG index = -1;
  helper->GetFieldFromFeature(pFeature, pFieldSet, sFieldName, &index);
  CComBSTR result(L"");
  if (index == -1) return result;
  CComVariant value;
  IFeaturePtr(pFeature)->get_Value(index, &value);
  if (value.vt == VT_NULL || value.vt == VT_EMPTY) return result;
  CComVariant text;
  if (SUCCEEDED(VariantChangeType(&text, &value, 0, VT_BSTR)) && text.vt == VT_BSTR) result = text.bstrVal;
  return result;
}
