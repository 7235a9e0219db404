// XML of the geometry kinds through a serialization context. A point writes "X", "Y" and "Z" (only numbers),
// an envelope "XMin", "YMin", "XMax", "YMax", "ZMin", "ZMax"; the other kinds write their stream form as hex
// text in "Data". The type name (in the host namespace) is set only when the context has none yet, so that
// an owner that writes its own type and lets the geometry add its content to the same element keeps it.
#pragma once

#include "host/data/XmlInterfaces.h"
#include "host/geometry/model/GeometryModel.h"

namespace hostgeom {

class GeometryXml {
 public:
  static HRESULT Serialize(const GeometryModel& m, const wchar_t* typeName, IXMLSerializeData* data);
  static HRESULT Deserialize(GeometryModel& m, IXMLSerializeData* data);
  // Sets the type when the context has none yet.
  static HRESULT SetType(const wchar_t* typeName, IXMLSerializeData* data);
};

}  // namespace hostgeom
