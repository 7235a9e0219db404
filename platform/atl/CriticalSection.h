// Critical-section wrappers over the platform's re-entrant critical sections.
#pragma once

#include "platform/Kernel.h"

// Init must run before the first Lock, and Term after the last Unlock; this class does neither by
// itself. Every method reports S_OK.
class CComCriticalSection {
 public:
  HRESULT Init() {
    InitializeCriticalSection(&m_sec);
    return S_OK;
  }
  HRESULT Term() {
    DeleteCriticalSection(&m_sec);
    return S_OK;
  }
  HRESULT Lock() {
    EnterCriticalSection(&m_sec);
    return S_OK;
  }
  HRESULT Unlock() {
    LeaveCriticalSection(&m_sec);
    return S_OK;
  }
  CRITICAL_SECTION m_sec{};
};

// Ties Init and Term to the object's lifetime. Copying is deleted because two objects would
// otherwise each delete a section.
class CComAutoCriticalSection : public CComCriticalSection {
 public:
  CComAutoCriticalSection() { Init(); }
  ~CComAutoCriticalSection() { Term(); }
  CComAutoCriticalSection(const CComAutoCriticalSection&) = delete;
  CComAutoCriticalSection& operator=(const CComAutoCriticalSection&) = delete;
};

// Holds a critical section for the scope.
template <class Section>
class CComCritSecLock {
 public:
  explicit CComCritSecLock(Section& section) : m_section(section) { m_section.Lock(); }
  ~CComCritSecLock() { m_section.Unlock(); }
  CComCritSecLock(const CComCritSecLock&) = delete;
  CComCritSecLock& operator=(const CComCritSecLock&) = delete;

 private:
  // Held by reference, so the section must outlive the lock.
  Section& m_section;
};
