/*
 * Puts an HRESULT into words by searching a fixed table and falling back to the bits of the code.
 * HResultText takes the first row whose code is equal; a code without a row is told as a Win32
 * error number, a nameless failure or a success. The table is constant and each call works on its
 * own buffer, so calls share no state that changes. To give a code words of its own, add a row.
 */
#include "apps/common/HResultText.h"

#include <cstdio>

#include "host/display/DisplayEnums.h"
#include "host/geodatabase/GeodatabaseEnums.h"

namespace quolapp {
namespace {

// The strings are literals, so a row owns nothing. The meaning is printed after a colon, which is
// why the texts begin in lower case and have no full stop.
struct KnownResult {
  HRESULT hr;
  const char* name;
  const char* meaning;
};

// Codes are compared whole. Win32 errors go through HRESULT_FROM_WIN32, because the bare number 2
// of ERROR_FILE_NOT_FOUND would not equal the 0x80070002 that a failed call returns. Should two
// constants have the same value, the earlier row gives the name.
constexpr KnownResult kResults[] = {
    {E_NOTIMPL, "E_NOTIMPL", "the operation is not implemented"},
    {E_NOINTERFACE, "E_NOINTERFACE", "the object does not offer the interface asked for"},
    {E_POINTER, "E_POINTER", "a pointer was missing or an object could not be had"},
    {E_ABORT, "E_ABORT", "the operation was stopped"},
    {E_FAIL, "E_FAIL", "the operation failed"},
    {E_UNEXPECTED, "E_UNEXPECTED", "an unexpected failure"},
    {E_ACCESSDENIED, "E_ACCESSDENIED", "access is denied"},
    {E_HANDLE, "E_HANDLE", "the handle is not valid"},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY", "out of memory"},
    {E_INVALIDARG, "E_INVALIDARG", "an argument is not valid"},
    {CLASS_E_NOAGGREGATION, "CLASS_E_NOAGGREGATION", "the class cannot be aggregated"},
    {CLASS_E_CLASSNOTAVAILABLE, "CLASS_E_CLASSNOTAVAILABLE", "the library does not make this class"},
    {REGDB_E_READREGDB, "REGDB_E_READREGDB", "the registry cannot be read"},
    {REGDB_E_WRITEREGDB, "REGDB_E_WRITEREGDB", "the registry cannot be written"},
    {REGDB_E_KEYMISSING, "REGDB_E_KEYMISSING", "a registry key is missing"},
    {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG", "the class is not registered"},
    {REGDB_E_IIDNOTREG, "REGDB_E_IIDNOTREG", "the interface is not registered"},
    {CO_E_CLASSSTRING, "CO_E_CLASSSTRING", "the class name or identifier is not valid"},
    {CO_E_IIDSTRING, "CO_E_IIDSTRING", "the interface identifier is not valid"},
    {CO_E_DLLNOTFOUND, "CO_E_DLLNOTFOUND", "the library of the class cannot be loaded"},
    {CO_E_ERRORINDLL, "CO_E_ERRORINDLL", "the library of the class has no class objects"},
    {CO_E_NOT_SUPPORTED, "CO_E_NOT_SUPPORTED", "the operation is not supported"},
    {STG_E_READFAULT, "STG_E_READFAULT", "the stream cannot be read"},
    {STG_E_WRITEFAULT, "STG_E_WRITEFAULT", "the stream cannot be written"},
    {STG_E_MEDIUMFULL, "STG_E_MEDIUMFULL", "the disk is full"},
    {DISP_E_MEMBERNOTFOUND, "DISP_E_MEMBERNOTFOUND", "no such member"},
    {DISP_E_UNKNOWNNAME, "DISP_E_UNKNOWNNAME", "unknown name"},
    {DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH", "the value has the wrong type"},
    {DISP_E_OVERFLOW, "DISP_E_OVERFLOW", "the value is out of range"},
    {DISP_E_BADINDEX, "DISP_E_BADINDEX", "the index is out of range"},
    {VEXO_E_EXPORT_FAILED, "VEXO_E_EXPORT_FAILED", "the image export failed"},
    {VEXO_E_SERVER_REFUSED, "VEXO_E_SERVER_REFUSED", "the server let no connection in"},
    {VEXO_E_SERVER_UNREACHABLE, "VEXO_E_SERVER_UNREACHABLE", "the server cannot be reached"},
    {VEXO_E_SERVER_SILENT, "VEXO_E_SERVER_SILENT", "the server gave no answer in time"},
    {VEXO_E_SERVER_LOST, "VEXO_E_SERVER_LOST", "the connection to the server was lost"},
    {VEXO_E_SERVER_FOREIGN, "VEXO_E_SERVER_FOREIGN", "what answered is no PostgreSQL server"},
    {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "ERROR_FILE_NOT_FOUND", "the file does not exist"},
    {HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), "ERROR_PATH_NOT_FOUND", "the path does not exist"},
    {HRESULT_FROM_WIN32(ERROR_BAD_FORMAT), "ERROR_BAD_FORMAT", "the file is not a library of this machine"},
    {HRESULT_FROM_WIN32(ERROR_INVALID_DATA), "ERROR_INVALID_DATA", "the data is not valid"},
    {HRESULT_FROM_WIN32(ERROR_WRITE_FAULT), "ERROR_WRITE_FAULT", "the file cannot be written"},
    {HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT), "ERROR_FILE_CORRUPT", "the file is damaged"},
    {HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND), "ERROR_MOD_NOT_FOUND", "the library cannot be loaded"},
    {HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND), "ERROR_PROC_NOT_FOUND", "the library lacks an entry point"},
    {HRESULT_FROM_WIN32(ERROR_BADDB), "ERROR_BADDB", "the registry file is damaged"},
    {HRESULT_FROM_WIN32(ERROR_BADKEY), "ERROR_BADKEY", "the registry key is not valid"},
    {HRESULT_FROM_WIN32(ERROR_CANTREAD), "ERROR_CANTREAD", "the registry cannot be read"},
    {HRESULT_FROM_WIN32(ERROR_CANTWRITE), "ERROR_CANTWRITE", "the registry cannot be written"},
};

// The upper half of a failure that wraps a Win32 error: the failure bit and facility 7. The lower
// half holds the error number.
constexpr uint32_t kWin32Facility = 0x80070000u;

}  // namespace

// The table is searched before the Win32 test, since E_ACCESSDENIED (0x80070005) and other named
// codes also lie in that family and would otherwise be given as mere numbers.
std::string HResultText(HRESULT hr) {
  char code[16];
  // "0x", eight digits and the terminator take 11 of the 16 bytes. The cast is there because %X
  // expects an unsigned value and HRESULT is signed.
  std::snprintf(code, sizeof(code), "0x%08X", static_cast<unsigned>(hr));
  // E_FAIL, for example, gives "E_FAIL (0x80004005): the operation failed".
  for (const KnownResult& known : kResults)
    if (known.hr == hr) return std::string(known.name) + " (" + code + "): " + known.meaning;
  // Unsigned, so that the mask and comparison work on plain bits; a failure is negative as an
  // HRESULT.
  const uint32_t value = static_cast<uint32_t>(hr);
  // 0x80070020 has no row: its upper half matches and its lower half is 32, so the text is
  // "0x80070020: Win32 error 32".
  if ((value & 0xFFFF0000u) == kWin32Facility)
    return std::string(code) + ": Win32 error " + std::to_string(value & 0xFFFF);
  // S_OK has no row either and comes out here as "0x00000000: success".
  return std::string(code) + (FAILED(hr) ? ": a failure of no known name" : ": success");
}

}  // namespace quolapp
