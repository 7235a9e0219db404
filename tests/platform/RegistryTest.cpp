#include <cwchar>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/ComRuntime.h"
#include "platform/Registrar.h"
#include "platform/Registry.h"
#include "tests/support/TestEnvironment.h"

namespace {

class RegistryFileTest : public testsupport::RegistryTest {
 protected:
  std::string FileText() {
    std::ifstream in(RegistryFile());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteFile(const std::string& text) {
    std::ofstream out(RegistryFile(), std::ios::trunc);
    out << text;
  }
};

TEST_F(RegistryFileTest, ValuesSurviveAReloadFromTheFile) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Quol\\Test", 0, nullptr, 0, KEY_ALL_ACCESS,
                                           nullptr, &key, &disposition));
  EXPECT_EQ(REG_CREATED_NEW_KEY, disposition);
  const wchar_t text[] = L"C:\\Program \"Files\"\nline";
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, L"InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text)));
  DWORD number = 9300;
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, L"Version", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4));
  RegCloseKey(key);

  // Another process rewriting the file is seen: rewrite it with the same content plus a key.
  std::string content = FileText();
  WriteFile(content + "key \"HKEY_LOCAL_MACHINE\\\\Software\\\\Other\"\n");

  std::wstring value;
  ASSERT_TRUE(platform::ReadRegistryText(HKEY_LOCAL_MACHINE, L"SOFTWARE\\quol\\test", L"installdir", &value));
  EXPECT_EQ(text, value);
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Quol\\Test", 0, KEY_READ, &key));
  DWORD type = 0, size = 4, read = 0;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, L"Version", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size));
  EXPECT_EQ(REG_DWORD, type);
  EXPECT_EQ(9300u, read);
  size = 2;
  BYTE small[2];
  EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExW(key, L"InstallDir", nullptr, &type, small, &size));
  EXPECT_EQ(sizeof(text), size);
  RegCloseKey(key);
  HKEY other = nullptr;
  EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Other", 0, KEY_READ, &other));
  RegCloseKey(other);
}

TEST_F(RegistryFileTest, ALookupSequenceChecksTheFileOnceAndSeesItsOwnWrites) {
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CLASSES_ROOT, L"Quol.Test", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
  auto set = [&](const wchar_t* name, const wchar_t* text) {
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
  };
  auto read = [](const wchar_t* name) {
    std::wstring value;
    platform::ReadRegistryText(HKEY_CLASSES_ROOT, L"Quol.Test", name, &value);
    return value;
  };
  ASSERT_EQ(ERROR_SUCCESS, set(L"Server", L"first"));
  const std::string before = FileText();
  std::string changed = before;
  changed.replace(changed.find("first"), 5, "other process");
  {
    platform::RegistryLookups sequence;
    EXPECT_EQ(L"first", read(L"Server"));
    WriteFile(changed);  // another process changes the file
    {
      platform::RegistryLookups nested;
      EXPECT_EQ(L"first", read(L"Server")) << "checked once, at the first read";
    }
    EXPECT_EQ(L"first", read(L"Server"));
  }
  EXPECT_EQ(L"other process", read(L"Server")) << "seen once the sequence ends";
  {
    platform::RegistryLookups sequence;
    EXPECT_EQ(L"other process", read(L"Server"));
    ASSERT_EQ(ERROR_SUCCESS, set(L"Version", L"2"));
    EXPECT_EQ(L"2", read(L"Version")) << "this process's writes are seen at once";
  }
  RegCloseKey(key);
}

TEST_F(RegistryFileTest, MissingKeysAndHandles) {
  HKEY key = nullptr;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID\\{nothing}", 0, KEY_READ, &key));
  EXPECT_EQ(nullptr, key);
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(reinterpret_cast<HKEY>(0x77)));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID", 0, KEY_READ, nullptr));
}

TEST_F(RegistryFileTest, CorruptFileFailsAndIsNeverOverwritten) {
  const std::string garbage = "this is not a registry\n";
  WriteFile(garbage);
  HKEY key = nullptr;
  EXPECT_EQ(ERROR_BADDB, RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID", 0, KEY_READ, &key));
  EXPECT_EQ(ERROR_BADDB, RegCreateKeyExW(HKEY_CLASSES_ROOT, L"CLSID", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
  EXPECT_EQ(garbage, FileText());
  CLSID clsid{};
  EXPECT_EQ(REGDB_E_READREGDB, CLSIDFromProgID(L"quoltest.Calculator", &clsid));
}

TEST_F(RegistryFileTest, ScriptRegistersWithReplacementsAndUnregistersItsOwnKeys) {
  const std::string script =
      "# a class\n"
      "key   HKCR\\quoltest.Thing = 'Thing'\n"
      "key   HKCR\\quoltest.Thing\\CLSID = '{11111111-2222-3333-4444-555555555555}'\n"
      "keep  HKCR\\CLSID\n"
      "key   HKCR\\CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32 = '%Module%'\n"
      "value HKCR\\CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32 ThreadingModel = 'Apartment'\n"
      "value HKCR\\CLSID\\{11111111-2222-3333-4444-555555555555} MiscStatus = dword %OLEMISC%\n";
  platform::RegistryReplacements replacements{{L"Module", L"/opt/it''s/thing.so"}, {L"OLEMISC", L"0"}};
  ASSERT_EQ(S_OK, platform::RunRegistryScript(script, true, replacements));
  std::wstring value;
  ASSERT_TRUE(platform::ReadRegistryText(HKEY_CLASSES_ROOT, L"CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32",
                                         nullptr, &value));
  EXPECT_EQ(L"/opt/it's/thing.so", value);
  CLSID clsid{};
  EXPECT_EQ(S_OK, CLSIDFromProgID(L"quoltest.Thing", &clsid));
  EXPECT_EQ(platform::MakeGuid("11111111-2222-3333-4444-555555555555"), clsid);

  ASSERT_EQ(S_OK, platform::RunRegistryScript(script, false, replacements));
  EXPECT_EQ(CO_E_CLASSSTRING, CLSIDFromProgID(L"quoltest.Thing", &clsid));
  HKEY shared = nullptr;
  EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID", 0, KEY_READ, &shared));  // kept
  RegCloseKey(shared);
  // Unregistering twice finds nothing to delete and still succeeds.
  EXPECT_EQ(S_OK, platform::RunRegistryScript(script, false, replacements));
}

TEST_F(RegistryFileTest, ScriptWritesTheFileOnceAndReportsAFailedWrite) {
  const std::string script = "key HKCR\\quoltest.A = 'a'\nkey HKCR\\quoltest.B = 'b'\n";
  ASSERT_EQ(S_OK, platform::RunRegistryScript(script, true, {}));
  EXPECT_NE(std::string::npos, FileText().find("quoltest.B"));
  setenv("QUOL_REGISTRY", "/proc/quol-cannot-exist/registry", 1);
  EXPECT_EQ(REGDB_E_WRITEREGDB, platform::RunRegistryScript(script, true, {}));
}

TEST_F(RegistryFileTest, MalformedScriptsChangeNothing) {
  for (const char* script : {"key HKXX\\Foo = 'a'\n", "key HKCR\\Foo = 'unterminated\n", "frob HKCR\\Foo\n",
                             "key HKCR\\Foo = '%Unknown%'\n", "value HKCR\\Foo Name = dword many\n"}) {
    EXPECT_EQ(E_INVALIDARG, platform::RunRegistryScript(script, true, {})) << script;
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_CLASSES_ROOT, L"Foo", 0, KEY_READ, &key)) << script;
  }
}

// Another process's change is seen at the next read however it writes the file and wherever the file lies: a
// file replaced by rename, in a folder reached through a link, in a folder made after the first read.
TEST_F(RegistryFileTest, AChangeByAnotherProcessIsSeenAtTheNextRead) {
  struct Case {
    const char* where;
    std::filesystem::path file;
    bool byRename;
  };
  std::filesystem::create_directory(TempDir() / "real");
  std::filesystem::create_directory_symlink(TempDir() / "real", TempDir() / "linked");
  const Case cases[] = {{"replaced by rename", TempDir() / "renamed" / "registry", true},
                        {"through a linked folder", TempDir() / "linked" / "registry", true},
                        {"through a linked folder, in place", TempDir() / "linked" / "in-place", false},
                        {"in a folder made later", TempDir() / "later" / "registry", true}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.where);
    setenv("QUOL_REGISTRY", test.file.c_str(), 1);
    auto read = [] {
      std::wstring value;
      platform::ReadRegistryText(HKEY_LOCAL_MACHINE, L"Software\\Quol", L"Server", &value);
      return value;
    };
    EXPECT_EQ(L"", read()) << "no file yet";
    auto write = [&](const std::string& server) {
      std::filesystem::create_directories(test.file.parent_path());
      const std::string text = std::string("quol-registry 1\nkey \"HKEY_LOCAL_MACHINE\\\\Software\\\\Quol\"\n") +
                               "value \"Server\" sz \"" + server + "\"\n";
      const std::filesystem::path written = test.byRename ? std::filesystem::path(test.file.string() + ".new") : test.file;
      std::ofstream(written, std::ios::trunc) << text;
      if (test.byRename) std::filesystem::rename(written, test.file);
    };
    write("first");
    EXPECT_EQ(L"first", read());
    EXPECT_EQ(L"first", read());
    write("other");
    EXPECT_EQ(L"other", read());
    write("third");
    EXPECT_EQ(L"third", read());
  }
}

}  // namespace
