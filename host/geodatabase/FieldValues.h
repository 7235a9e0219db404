// Field types and values between the database drivers and the host: the host type of a driver field (16-bit
// integers stay VT_I2, widened 64-bit integers come back as 32-bit), a driver field for a host field, and
// the values of one field of a driver feature.
#pragma once

#include "host/geodatabase/GeodatabaseEnums.h"
#include "platform/Variant.h"

class OGRFeature;
class OGRFieldDefn;

namespace hostgeodatabase {

// The host type of a driver field, and its length (a string's declared width, the byte width otherwise).
vexoFieldType HostFieldType(const OGRFieldDefn& field);
LONG HostFieldLength(const OGRFieldDefn& field, vexoFieldType type);
// Fills a driver field for a host attribute field (E_INVALIDARG for the OID and geometry types).
HRESULT DriverField(vexoFieldType type, LONG length, OGRFieldDefn* field);

// The value of attribute `index` of the feature, as the host type gives it (VT_NULL when unset or null).
HRESULT ReadFieldValue(OGRFeature* feature, int index, vexoFieldType type, VARIANT* value);
// Converts a value for a field of the host type: DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW when it cannot be,
// E_INVALIDARG for text longer than `length` (when > 0). VT_EMPTY and VT_NULL become VT_NULL.
HRESULT CoerceFieldValue(vexoFieldType type, LONG length, const VARIANT& value, VARIANT* converted);
// Writes a coerced value into attribute `index` of the feature.
void WriteFieldValue(OGRFeature* feature, int index, const VARIANT& value);

}  // namespace hostgeodatabase
