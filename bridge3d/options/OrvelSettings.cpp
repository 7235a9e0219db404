#include "bridge3d/options/OrvelSettings.h"

#include <cstring>

#include "bridge3d/options/OptionStream.h"
#include "platform/Kernel.h"
#include "platform/atl/ComVariant.h"
#include "typelib/Logger.h"

namespace quolddd {

namespace {

constexpr wchar_t kSettingsSource[] = L"./OrvelSettings";
// The size of the stream form without the path's bytes.
constexpr ULONG kFixedBytes = 1 + 8 + 4 + 4;
// A log file path longer than this is no path: a stream that claims one is refused.
constexpr LONG kMaximumPathBytes = 32768;

enum LogLevel : LONG { kDebug = 0, kTrace = 1, kWarning = 2 };

}  // namespace

HRESULT OrvelSettings::FinalConstruct() {
  Logger::Trace(L"OrvelSettings being created...");
  return S_OK;
}

void OrvelSettings::FinalRelease() { Logger::Trace(L"OrvelSettings being destroyed..."); }

STDMETHODIMP OrvelSettings::get_EnableTiming(VARIANT_BOOL* enableTiming) {
  if (!enableTiming) return E_POINTER;
  *enableTiming = m_EnableTiming ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP OrvelSettings::put_EnableTiming(VARIANT_BOOL enableTiming) {
  Logger::Trace(L"Changing Setting: EnableTiming=%d", static_cast<int>(enableTiming));
  m_EnableTiming = enableTiming == VARIANT_TRUE;
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP OrvelSettings::get_BaseExaggeration(double* baseExaggeration) {
  if (!baseExaggeration) return E_POINTER;
  *baseExaggeration = m_BaseExaggeration;
  return S_OK;
}

STDMETHODIMP OrvelSettings::put_BaseExaggeration(double baseExaggeration) {
  Logger::Trace(L"Changing Setting: BaseExaggeration=%2.4f", baseExaggeration);
  m_BaseExaggeration = baseExaggeration;
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP OrvelSettings::get_MinimumLogLevel(LONG* minimumLogLevel) {
  if (!minimumLogLevel) return E_POINTER;
  *minimumLogLevel = m_MinLogLevel;
  return S_OK;
}

STDMETHODIMP OrvelSettings::put_MinimumLogLevel(LONG minimumLogLevel) {
  m_IsDirty = true;
  switch (minimumLogLevel) {
    case kDebug:
      Logger::EnableDebug = true;
      Logger::EnableTrace = true;
      Logger::Warning(L"Changing Minimum Log Level to Debug");
      break;
    case kTrace:
      Logger::EnableDebug = false;
      Logger::EnableTrace = true;
      Logger::Warning(L"Changing Minimum Log Level to Trace");
      break;
    case kWarning:
      Logger::EnableDebug = false;
      Logger::EnableTrace = false;
      Logger::Warning(L"Changing Minimum Log Level to Warning");
      break;
    default:
      Logger::Warning(L"Supplied LogLevel out of range, level=%d, setting to Trace", static_cast<int>(minimumLogLevel));
      Logger::EnableDebug = false;
      Logger::EnableTrace = true;
      minimumLogLevel = kTrace;
      break;
  }
  m_MinLogLevel = minimumLogLevel;
  return S_OK;
}

STDMETHODIMP OrvelSettings::get_LogFilePath(BSTR* logFilePath) {
  if (!logFilePath) return E_POINTER;
  *logFilePath = SysAllocStringLen(m_LogFilePath.data(), static_cast<UINT>(m_LogFilePath.size()));
  return S_OK;
}

STDMETHODIMP OrvelSettings::put_LogFilePath(BSTR logFilePath) {
  m_LogFilePath = logFilePath ? std::wstring(logFilePath, SysStringLen(logFilePath)) : std::wstring();
  m_IsDirty = true;
  if (!m_LogFilePath.empty()) {
    Logger::Initialize(m_LogFilePath.c_str());
    Logger::Warning(L"Setting Logfile to %s", m_LogFilePath.c_str());
  }
  return S_OK;
}

std::string OrvelSettings::PathBytes() const {
  if (m_LogFilePath.empty()) return std::string();
  const int chars = static_cast<int>(m_LogFilePath.size());
  std::string bytes(WideCharToMultiByte(CP_ACP, 0, m_LogFilePath.c_str(), chars, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_ACP, 0, m_LogFilePath.c_str(), chars, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                      nullptr);
  bytes.push_back('\0');
  return bytes;
}

// --- IPersistVariant --------------------------------------------------------------------------------------

STDMETHODIMP OrvelSettings::get_ID(IUID** id) {
  if (!id) return E_POINTER;
  *id = nullptr;
  return ClassUid(CLSID_OrvelSettings, kSettingsSource, __LINE__, id);
}

STDMETHODIMP OrvelSettings::Save(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  return TracedPersistence(L"Save", kSettingsSource, __LINE__, [&]() -> HRESULT {
    OptionItems out(stream, kSettingsSource);
    out.Write(CComVariant(m_EnableTiming), __LINE__);
    out.Write(CComVariant(m_BaseExaggeration), __LINE__);
    out.Write(CComVariant(static_cast<SHORT>(m_MinLogLevel)), __LINE__);
    out.Write(CComVariant(m_LogFilePath.c_str()), __LINE__);
    return out.Result();
  });
}

STDMETHODIMP OrvelSettings::Load(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  return TracedPersistence(L"Load", kSettingsSource, __LINE__, [&] { return LoadItems(stream); });
}

HRESULT OrvelSettings::LoadItems(IVariantStream* stream) {
  OptionItems in(stream, kSettingsSource);
  CComVariant timing, exaggeration, level, path;
  in.Read(&timing, __LINE__);
  in.Read(&exaggeration, __LINE__);
  in.Read(&level, __LINE__);
  in.Read(&path, __LINE__);
  if (FAILED(in.Result())) return in.Result();
  m_EnableTiming = timing.vt == VT_BOOL && timing.boolVal == VARIANT_TRUE;
  m_BaseExaggeration = exaggeration.vt == VT_R8 ? exaggeration.dblVal : -1.0;
  m_LogFilePath = path.vt == VT_BSTR && path.bstrVal ? std::wstring(path.bstrVal, SysStringLen(path.bstrVal)) : std::wstring();
  return put_MinimumLogLevel(level.vt == VT_I2 ? static_cast<LONG>(level.iVal) : -1);
}

// --- IPersistStream ---------------------------------------------------------------------------------------

STDMETHODIMP OrvelSettings::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_OrvelSettings;
  return S_OK;
}

STDMETHODIMP OrvelSettings::IsDirty() { return m_IsDirty ? S_OK : S_FALSE; }

STDMETHODIMP OrvelSettings::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  return TracedPersistence(L"Save", kSettingsSource, __LINE__, [&]() -> HRESULT {
    OptionStream out(stream, kSettingsSource);
    const BYTE timing = m_EnableTiming ? 1 : 0;
    const std::string path = PathBytes();
    const LONG pathBytes = static_cast<LONG>(path.size());
    out.Write(timing, __LINE__);
    out.Write(m_BaseExaggeration, __LINE__);
    out.Write(m_MinLogLevel, __LINE__);
    out.Write(pathBytes, __LINE__);
    if (pathBytes > 0) out.Write(path.data(), static_cast<ULONG>(pathBytes), __LINE__);
    if (SUCCEEDED(out.Result()) && clearDirty == TRUE) m_IsDirty = false;
    return out.Result();
  });
}

STDMETHODIMP OrvelSettings::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  return TracedPersistence(L"Load", kSettingsSource, __LINE__, [&] { return LoadStream(stream); });
}

HRESULT OrvelSettings::LoadStream(IStream* stream) {
  OptionStream in(stream, kSettingsSource);
  BYTE timing = 0;
  double exaggeration = 0.0;
  LONG level = 0;
  LONG pathBytes = 0;
  in.Read(&timing, __LINE__);
  in.Read(&exaggeration, __LINE__);
  in.Read(&level, __LINE__);
  in.Read(&pathBytes, __LINE__);
  if (FAILED(in.Result())) return in.Result();
  if (pathBytes > kMaximumPathBytes) {
    Logger::Warning(L"Values not equal: %g != %g File: %s Line: %d\n", static_cast<double>(kMaximumPathBytes),
                    static_cast<double>(pathBytes), kSettingsSource, __LINE__);
    return STG_E_READFAULT;
  }
  std::string bytes(pathBytes > 0 ? static_cast<size_t>(pathBytes) : 0, '\0');
  if (!bytes.empty()) in.Read(bytes.data(), static_cast<ULONG>(bytes.size()), __LINE__);
  if (FAILED(in.Result())) return in.Result();
  const size_t length = std::strlen(bytes.c_str());
  std::wstring path(length, L'\0');
  if (length)
    MultiByteToWideChar(CP_ACP, 0, bytes.c_str(), static_cast<int>(length), path.data(), static_cast<int>(length));
  m_EnableTiming = timing != 0;
  m_BaseExaggeration = exaggeration;
  m_LogFilePath = path;
  return put_MinimumLogLevel(level);
}

STDMETHODIMP OrvelSettings::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  return TracedPersistence(L"GetSizeMax", kSettingsSource, __LINE__, [&]() -> HRESULT {
    size->QuadPart = kFixedBytes + PathBytes().size();
    return S_OK;
  });
}

}  // namespace quolddd
