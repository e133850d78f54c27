/*
 * Registers and unregisters the built library in scratch registry roots and compares everything
 * found there with a full list of expected keys. `readRegistry` flattens both roots into one
 * sorted map, so a missing, extra or changed key shows as a difference, whatever order the
 * registry lists them in. `expectedKeys` builds the same kind of map from the class table, and
 * `kKeptKeys` is the part that must outlast unregistering.
 */
#include <map>

#include "addin/addin_fixture.h"
#include "standin/document/text.h"

namespace flenvik::test {
namespace {

using standin::toUtf8;

/// "key" or "key:value", with the data as text.
using Snapshot = std::map<std::string, std::string>;

void readTree(HKEY key, const std::string& path, Snapshot& snapshot) {
  OLECHAR name[MAX_PATH];
  for (DWORD index = 0;; ++index) {
    // `length` and `bytes` hold the buffer sizes on the way in and the sizes used on the way out,
    // so both are set again for each value.
    DWORD length = MAX_PATH;
    DWORD type = 0;
    OLECHAR data[1024] = {};
    DWORD bytes = sizeof data;
    // Any result but success ends the listing, so a value's data must fit the 2048 bytes of the
    // buffer.
    if (RegEnumValueW(key, index, name, &length, nullptr, &type, reinterpret_cast<BYTE*>(data),
                      &bytes))
      break;
    // A key's default value has no name and goes under the key's own path. A DWORD is read from
    // its first 16 bits, so 1 becomes "dword 1".
    snapshot[length ? path + ":" + toUtf8(name) : path] =
        type == REG_DWORD ? "dword " + std::to_string(int{data[0]}) : toUtf8(data);
  }
  for (DWORD index = 0; RegEnumKeyW(key, index, name, MAX_PATH) == ERROR_SUCCESS; ++index) {
    RegistryKey child;
    child.open(key, name);
    const std::string childPath = path + "/" + toUtf8(name);
    // Indexing alone makes an empty entry, so a key without values is listed too. A default value
    // then overwrites it in the call below.
    snapshot[childPath];
    readTree(child.get(), childPath, snapshot);
  }
}

Snapshot readRegistry() {
  Snapshot snapshot;
  readTree(HKEY_CLASSES_ROOT, "HKCR", snapshot);
  readTree(HKEY_LOCAL_MACHINE, "HKLM", snapshot);
  return snapshot;
}

// Windows itself writes the keys of a type library.
Snapshot withoutTypeLibrary(Snapshot snapshot) {
  // The snapshot is passed by value, so the caller's own copy keeps its type library keys for
  // later checks.
  std::erase_if(snapshot, [](const auto& entry) {
    return entry.first.starts_with("HKCR/Interface") || entry.first.starts_with("HKCR/TypeLib");
  });
  return snapshot;
}

const std::string kLibraryId = "{5DF00F8C-3556-44B1-AD86-41EF75741D9A}";
const std::string kAddins = "HKLM/SOFTWARE/Vestrand/AddIns";
const Snapshot kKeptKeys = {{"HKCR/AppID", ""},
                            {"HKCR/CLSID", ""},
                            {"HKLM/SOFTWARE", ""},
                            {"HKLM/SOFTWARE/Vestrand", ""},
                            {kAddins, ""}};

struct ClassKeys {
  std::string progId;
  std::string name;
  std::string clsid;
  // Not always the same as `progId`: for "qorSwAddin.PMPageHandler" it is
  // "qorSwAddin.qorSwPMPageHandler". CurVer is built from this field and ProgID from `progId`, so
  // neither can be derived from the other.
  std::string independentId;
};

const ClassKeys kClasses[] = {
    {"qorSwAddin.qorSwApp", "qorSwApp", kAddinClass, "qorSwAddin.qorSwApp"},
    {"qorSwAddin.qorSwPart", "qorSwPart", "{FACF11A3-B6E9-42B6-AF9B-0623C136487F}",
     "qorSwAddin.qorSwPart"},
    {"qorSwAddin.qorSwDocView", "qorSwDocView", "{72813EA1-CDCB-4BC3-BC82-28F40DDE53AD}",
     "qorSwAddin.qorSwDocView"},
    {"qorSwAddin.PMPageHandler", "qorSwPMPageHandler", "{E2A892A1-BBBF-498C-94BD-755A26887CA7}",
     "qorSwAddin.qorSwPMPageHandler"},
    {"qorSwAddin.UserPropertyManagerPage", "qorSwUserPropertyManagerPage",
     "{63E11251-8DFD-4573-89FE-353BA7846B72}", "qorSwAddin.qorSwUserPropertyManagerPage"},
    {"vumoSwAddin.vumoSwMouse", "vumoSwMouse", "{531E3291-4ECD-47C9-8A39-0987465194C6}",
     "vumoSwAddin.vumoSwMouse"},
};

Snapshot expectedKeys(const std::string& dll) {
  const std::string appId = "{AD426164-8D70-4B9B-8AC4-9A8601A2CB59}";
  const std::string listed = kAddins + "/" + kAddinClass;
  Snapshot keys = {{"HKCR/AppID/" + appId, "qorSwAddin"},      {"HKCR/AppID/qorSwAddin.DLL", ""},
                   {"HKCR/AppID/qorSwAddin.DLL:AppID", appId}, {listed, "dword 1"},
                   {listed + ":Description", "Flenvik"},       {listed + ":Title", "Flenvik"}};
  keys.insert(kKeptKeys.begin(), kKeptKeys.end());
  for (const auto& [progId, name, clsid, independentId] : kClasses) {
    const std::string byName = "HKCR/" + progId;
    const std::string byId = "HKCR/CLSID/" + clsid;
    // For the last class, "HKCR/vumoSwAddin.vumoSwMouse", the same path with ".1" and the CLSID
    // key all read "vumoSwMouse Class".
    keys[byName] = keys[byName + ".1"] = keys[byId] = name + " Class";
    keys[byName + "/CLSID"] = keys[byName + ".1/CLSID"] = clsid;
    keys[byName + "/CurVer"] = independentId + ".1";
    keys[byId + "/ProgID"] = progId + ".1";
    keys[byId + "/VersionIndependentProgID"] = independentId;
    keys[byId + "/Programmable"] = "";
    keys[byId + "/InprocServer32"] = dll;
    keys[byId + "/InprocServer32:ThreadingModel"] = "Apartment";
    keys[byId + "/TypeLib"] = kLibraryId;
  }
  return keys;
}

void createKey(HKEY root, const std::string& path) {
  // A failed ASSERT leaves only this helper; the test that called it goes on.
  ASSERT_EQ(RegistryKey().create(root, widenAscii(path)), ERROR_SUCCESS);
}

TEST(Registration, WritesItsKeysOnceAndRemovesOnlyThose) {
  // A path with all that could upset a script.
  const WideString dll = OLESTR("C:\\Skelmar's } %APPID% \u00e6\u0142.dll");
  // FALSE lets the copy replace one that an earlier run left behind.
  ASSERT_TRUE(CopyFileW(Library::builtPath().c_str(), dll.c_str(), FALSE));
  const Library library(dll);
  const ScratchRegistry classes(HKEY_CLASSES_ROOT);
  const ScratchRegistry machine(HKEY_LOCAL_MACHINE);
  createKey(HKEY_CLASSES_ROOT, "TypeLib");  // Wine would spell it otherwise.

  ASSERT_EQ(library.call("DllRegisterServer"), S_OK);
  const Snapshot first = readRegistry();
  EXPECT_EQ(withoutTypeLibrary(first), expectedKeys(toUtf8(dll)));
  const std::string typeLibrary = "HKCR/TypeLib/" + kLibraryId;
  EXPECT_EQ(first.at(typeLibrary + "/1.0"), "Flenvik 1.0 Type Library");

  // Registering again must clear the class key of what it did not write itself, or the snapshot
  // would differ from the first by this subkey.
  createKey(HKEY_CLASSES_ROOT, std::string("CLSID\\") + kAddinClass + "\\Stale");
  ASSERT_EQ(library.call("DllRegisterServer"), S_OK);
  EXPECT_EQ(readRegistry(), first);

  // Neighbours under the shared parent keys, which unregistering must leave in place along with
  // those parents.
  createKey(HKEY_CLASSES_ROOT, "CLSID\\Other");
  createKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vestrand\\AddIns\\Other");
  ASSERT_EQ(library.call("DllUnregisterServer"), S_OK);
  Snapshot kept = kKeptKeys;
  kept["HKCR/CLSID/Other"] = kept[kAddins + "/Other"] = "";
  EXPECT_EQ(withoutTypeLibrary(readRegistry()), kept);
  EXPECT_FALSE(readRegistry().contains(typeLibrary));
}

TEST(Registration, ReportsAKeyThatCannotBeWritten) {
  const Library library;
  const ScratchRegistry classes(HKEY_CLASSES_ROOT);
  const ScratchRegistry machine(HKEY_LOCAL_MACHINE);
  machine.spoil();
  // The Win32 error itself must come back, wrapped as an HRESULT, and not a general failure.
  EXPECT_EQ(library.call("DllRegisterServer"), HRESULT_FROM_WIN32(ERROR_KEY_DELETED));
}

}  // namespace
}  // namespace flenvik::test
