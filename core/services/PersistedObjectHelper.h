// Reads the columns of one system-database row by name: a name is tried as a field alias first, then as a
// field name. Made on the stack for the row an object is loaded from.
#pragma once

#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComBSTR.h"

class PersistedObjectHelper {
 public:
  explicit PersistedObjectHelper(IRow* row = nullptr);
  ~PersistedObjectHelper();
  PersistedObjectHelper(const PersistedObjectHelper&) = delete;
  PersistedObjectHelper& operator=(const PersistedObjectHelper&) = delete;

  // Points the helper at another row (none keeps the field collection it had).
  void Init(IRow* row);

  // The value as the row holds it. E_FAIL without a row; a missing field gives success and VT_EMPTY.
  HRESULT GetRowValue(VARIANT* toVariant, BSTR fieldNameString);
  // The value converted to text. E_FAIL without a row; a missing field or a value without text form gives the
  // empty string (with the conversion's result code).
  HRESULT GetRowValue(CComBSTR& toString, BSTR fieldNameString);

 private:
  // The field's index (alias first), or -1; in `hr` the result of the last lookup call.
  LONG FindField(BSTR fieldNameString, HRESULT* hr);

  IFieldsPtr m_ipFields;
  IRowPtr m_ipRow;
};
