/*
 * Stores and returns the values of one catalogue entry, with nearly all work delegated to the
 * shared record accessors. Strings are copied in both directions, so neither side sees later
 * changes to the other's buffer, while the extension class object is shared by reference. Setters
 * neither validate nor notify, and no value depends on another, so they may be called in any
 * order.
 */
#include "core/records/GraphicDef.h"

#include "core/records/RecordAccessors.h"

// Only the raw interface pointer needs releasing by hand; the CComBSTR members free their own
// strings.
GraphicDef::~GraphicDef() { records::ReleaseInterface(m_ipEXTCLSID); }

// The caller owns the returned copy and frees it with SysFreeString; the same holds for the other
// string getters here.
STDMETHODIMP GraphicDef::get_Hierarchy(BSTR* hierarchy) { return records::GetString(m_sHierarchy, hierarchy); }
STDMETHODIMP GraphicDef::put_Hierarchy(BSTR hierarchy) { return records::PutString(m_sHierarchy, hierarchy); }

STDMETHODIMP GraphicDef::get_FunctionCode(BSTR* functionCode) {
  return records::GetString(m_sFunctionCode, functionCode);
}
STDMETHODIMP GraphicDef::put_FunctionCode(BSTR functionCode) {
  return records::PutString(m_sFunctionCode, functionCode);
}

STDMETHODIMP GraphicDef::get_Description(BSTR* description) {
  return records::GetString(m_sDescription, description);
}
STDMETHODIMP GraphicDef::put_Description(BSTR description) {
  return records::PutString(m_sDescription, description);
}

STDMETHODIMP GraphicDef::get_ConstructionNotes(BSTR* constructionNotes) {
  return records::GetString(m_sConstructionNotes, constructionNotes);
}
STDMETHODIMP GraphicDef::put_ConstructionNotes(BSTR constructionNotes) {
  return records::PutString(m_sConstructionNotes, constructionNotes);
}

STDMETHODIMP GraphicDef::get_Name(BSTR* name) { return records::GetString(m_sName, name); }
STDMETHODIMP GraphicDef::put_Name(BSTR name) { return records::PutString(m_sName, name); }

STDMETHODIMP GraphicDef::get_EXTCLSID(IUID** extensionClsid) {
  // GetInterface treats a null out-argument as success, so the check that reports E_POINTER has to
  // come before it. The out-variable must hold null or a valid reference on entry, because
  // GetInterface releases what it finds there.
  if (!extensionClsid) return E_POINTER;
  return records::GetInterface(m_ipEXTCLSID, extensionClsid);
}
STDMETHODIMP GraphicDef::put_EXTCLSID(IUID* extensionClsid) {
  // Keeps a reference to the caller's object, not a copy of its value, so a later change to that
  // object is visible here. Null clears the member.
  records::PutInterface(m_ipEXTCLSID, extensionClsid);
  return S_OK;
}

STDMETHODIMP GraphicDef::get_IsFavorite(VARIANT_BOOL* isFavorite) {
  return records::GetValue(m_bIsFavorite, isFavorite);
}
STDMETHODIMP GraphicDef::put_IsFavorite(VARIANT_BOOL isFavorite) {
  // Stored without normalising to VARIANT_TRUE, so a caller that passes 1 reads back 1, not -1.
  m_bIsFavorite = isFavorite;
  return S_OK;
}

STDMETHODIMP GraphicDef::get_CodingScheme(BSTR* codingScheme) {
  return records::GetString(m_sCodingScheme, codingScheme);
}
STDMETHODIMP GraphicDef::put_CodingScheme(BSTR codingScheme) {
  return records::PutString(m_sCodingScheme, codingScheme);
}

STDMETHODIMP GraphicDef::get_Category(BSTR* category) { return records::GetString(m_sCategory, category); }
STDMETHODIMP GraphicDef::put_Category(BSTR category) { return records::PutString(m_sCategory, category); }

STDMETHODIMP GraphicDef::put_MinPointCount(LONG minPointCount) {
  // Minimum and maximum are not compared, so either may be set first.
  m_lMinPointCount = minPointCount;
  return S_OK;
}
STDMETHODIMP GraphicDef::get_MinPointCount(LONG* minPointCount) {
  return records::GetValue(m_lMinPointCount, minPointCount);
}

STDMETHODIMP GraphicDef::put_MaxPointCount(LONG maxPointCount) {
  m_lMaxPointCount = maxPointCount;
  return S_OK;
}
STDMETHODIMP GraphicDef::get_MaxPointCount(LONG* maxPointCount) {
  return records::GetValue(m_lMaxPointCount, maxPointCount);
}

STDMETHODIMP GraphicDef::put_GeometryType(SHORT geometryType) {
  m_sGeometryType = geometryType;
  return S_OK;
}
STDMETHODIMP GraphicDef::get_GeometryType(SHORT* geometryType) {
  return records::GetValue(m_sGeometryType, geometryType);
}

STDMETHODIMP GraphicDef::GetCLSID(CLSID* clsid) { return records::GetClassId(CLSID_GraphicDef, clsid); }

STDMETHODIMP GraphicDef::GetProgID(BSTR* progId) {
  // SysAllocString makes a new string on each call, which the caller frees.
  return records::GetProgId(L"vexoMarvenn.GraphicDef", progId);
}
