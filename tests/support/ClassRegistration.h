// A class object for a test class, registered in this process for the lifetime of the registration, so that
// creating the class by its class identifier makes the test's object (or fails as the test chooses).
#pragma once

#include <functional>

#include "platform/ComRuntime.h"
#include "platform/atl/ComObject.h"

namespace testsupport {

// Made by a creator function, which may fail.
class ClassRegistration {
 public:
  using Creator = std::function<HRESULT(REFIID, void**)>;
  ClassRegistration(REFCLSID clsid, Creator creator);
  ~ClassRegistration();
  ClassRegistration(const ClassRegistration&) = delete;
  ClassRegistration& operator=(const ClassRegistration&) = delete;

  template <class T>
  static Creator Of() {
    return [](REFIID iid, void** object) { return platform::CreateComObject<T>(nullptr, iid, object); };
  }

 private:
  IClassFactory* m_factory = nullptr;
  DWORD m_cookie = 0;
};

}  // namespace testsupport
