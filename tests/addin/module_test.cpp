/*
 * Examines the DLL as a file and as a COM server. The first tests read the image in memory: its
 * import and export directories, resources and version block. The others take the classes from its
 * type library and create them through DllGetClassObject, without going through the registry. What
 * they create must keep the DLL loaded for just as long as it lives, which canUnload() shows, and
 * must behave when aggregated or when no host was ever connected.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "addin/addin_fixture.h"
#include "platform/com/module_path.h"
#include "standin/document/text.h"

namespace flenvik::test {
namespace {

using Module = AddinTest;

std::string_view resourceOf(HMODULE module, UINT id, UINT type) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
  if (!found) throw std::runtime_error("no resource " + std::to_string(id));
  // The view points into the loaded module and needs no release, but it ends with the module.
  return {static_cast<const char*>(LockResource(LoadResource(module, found))),
          SizeofResource(module, found)};
}

// The names in the import directory, in lower case, and the name in the export directory.
std::pair<std::set<std::string>, std::string> linkNamesOf(HMODULE module) {
  // A module handle is the address at which the image is mapped, so the relative addresses in its
  // headers become pointers by adding them to `base`.
  const auto* base = reinterpret_cast<const char*>(module);
  const auto& header = *reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto& directories = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + header.e_lfanew)
                                ->OptionalHeader.DataDirectory;
  const auto& exports = *reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(
      base + directories[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress);
  std::set<std::string> imports;
  for (const auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(
           base + directories[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);
       entry->Name; ++entry) {
    std::string name(base + entry->Name);
    // Import names may be in either case, while the list they are checked against is in lower
    // case. The parameter is unsigned because tolower() is undefined for negative values.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    imports.insert(name);
  }
  return {imports, base + exports.Name};
}

TEST_F(Module, NeedsOnlyWindowsItself) {
  // A library outside this list, such as the runtime of a compiler, would have to be installed
  // along with the DLL.
  const std::set<std::string> system = {"advapi32.dll", "gdi32.dll",  "kernel32.dll",
                                        "msvcrt.dll",   "ole32.dll",  "oleaut32.dll",
                                        "shell32.dll",  "user32.dll", "version.dll"};
  const auto [imports, name] = linkNamesOf(library.module);
  EXPECT_FALSE(imports.empty());
  for (const std::string& imported : imports) EXPECT_TRUE(system.contains(imported)) << imported;
  // The name in the export directory is set when linking and does not follow the name of the file,
  // which is Flenvik.dll.
  EXPECT_EQ(name, "flenviks_64bit.dll");
}

TEST_F(Module, HasItsExportsAndResources) {
  UINT ordinal = 0;
  for (const char* name :
       {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"}) {
    ++ordinal;
    // GetProcAddress takes a number in the place of a name. The ordinals 1 to 4 have to lead to
    // the same functions as the names, in this order.
    EXPECT_EQ(GetProcAddress(library.module, MAKEINTRESOURCEA(ordinal)),
              GetProcAddress(library.module, name))
        << name;
  }

  constexpr UINT kBitmap = 2;
  constexpr UINT kVersion = 16;
  constexpr UINT kManifest = 24;
  const std::string_view manifest = resourceOf(library.module, 2, kManifest);
  for (const char* setting : {R"(level="asInvoker" uiAccess="false")", ">true</dpiAware>"}) {
    EXPECT_NE(manifest.find(setting), std::string_view::npos) << setting;
  }

  // A bitmap resource lacks the file header of a .bmp file and starts with this structure.
  const auto* picture =
      reinterpret_cast<const BITMAPINFOHEADER*>(resourceOf(library.module, 4066, kBitmap).data());
  EXPECT_EQ(std::tuple(picture->biWidth, picture->biHeight, picture->biBitCount),
            std::tuple(309, 46, 24));

  // VerQueryValueW hands out pointers into this block, so it has to live as long as `fixed` and
  // `value` are read.
  const std::string block(resourceOf(library.module, 1, kVersion));
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), OLESTR("\\"), &value, &length));
  const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
  using Fixed = std::array<DWORD, 8>;
  EXPECT_EQ((Fixed{fixed.dwFileVersionMS, fixed.dwFileVersionLS, fixed.dwProductVersionMS,
                   fixed.dwProductVersionLS, fixed.dwFileFlagsMask, fixed.dwFileFlags,
                   fixed.dwFileOS, fixed.dwFileType}),
            (Fixed{MAKELONG(0, 1), MAKELONG(1, 0), MAKELONG(0, 1), MAKELONG(1, 0), 0x3F, 0,
                   VOS__WINDOWS32, VFT_DLL}));
  const std::pair<const char*, const char*> strings[] = {
      {"CompanyName", "Skelmar"},          {"FileDescription", "Flenvik Vestrand Add-in"},
      {"FileVersion", "1.0.0.1"},          {"InternalName", "qorSwAddin.dll"},
      {"OriginalFilename", "Flenvik.dll"}, {"ProductName", "Flenvik"},
      {"ProductVersion", "1.0.0.1"},
  };
  for (const auto& [name, expected] : strings) {
    // The folder is named after language and code page in hexadecimal: 0409, and 04E4, which is
    // 1252. The Translation entry checked below has to give the same pair, as readers use it to
    // find the strings.
    const WideString path = OLESTR("\\StringFileInfo\\040904E4\\") + widenAscii(name);
    ASSERT_TRUE(VerQueryValueW(block.data(), path.c_str(), &value, &length)) << name;
    EXPECT_EQ(standin::toUtf8(static_cast<OLECHAR*>(value)), expected);
  }
  ASSERT_TRUE(VerQueryValueW(block.data(), OLESTR("\\VarFileInfo\\Translation"), &value, &length));
  EXPECT_EQ(*static_cast<const DWORD*>(value), MAKELONG(0x0409, 1252));

  // The guide has to be delivered in the folder of the DLL.
  const WideString guide =
      pathBesideModule(library.module, OLESTR("Tavrel User Guide For Vestrand.pdf"));
  EXPECT_NE(GetFileAttributesW(guide.c_str()), INVALID_FILE_ATTRIBUTES);
}

GUID guidOf(ITypeInfo& type) {
  TYPEATTR* attributes = nullptr;
  type.GetTypeAttr(&attributes);
  // Copied out first, because ReleaseTypeAttr frees the structure it is in.
  const GUID guid = attributes->guid;
  type.ReleaseTypeAttr(attributes);
  return guid;
}

// A creatable class and the interface through which ServesEveryClassOfItsTypeLibrary asks for it.
struct Coclass {
  GUID clsid;
  GUID defaultInterface;
};

std::vector<Coclass> coclassesOf(const WideString& dll) {
  ComPtr<ITypeLib> library;
  // REGKIND_NONE reads the type library out of the DLL without registering it.
  EXPECT_EQ(LoadTypeLibEx(dll.c_str(), REGKIND_NONE, library.put()), S_OK);
  std::vector<Coclass> coclasses;
  for (UINT index = 0; index < library->GetTypeInfoCount(); ++index) {
    TYPEKIND kind = TKIND_MAX;
    library->GetTypeInfoType(index, &kind);
    if (kind != TKIND_COCLASS) continue;
    ComPtr<ITypeInfo> coclass;
    ComPtr<ITypeInfo> implemented;
    HREFTYPE reference = 0;
    library->GetTypeInfo(index, coclass.put());
    // A class lists its interfaces by index, and the one at 0 is taken as its default. The index
    // gives a reference, which has to be resolved before the interface can be read.
    coclass->GetRefTypeOfImplType(0, &reference);
    coclass->GetRefTypeInfo(reference, implemented.put());
    coclasses.push_back({guidOf(*coclass), guidOf(*implemented)});
  }
  return coclasses;
}

template <class T>
void** out(ComPtr<T>& pointer) {
  return reinterpret_cast<void**>(pointer.put());
}

ComPtr<IClassFactory> factoryOf(const Library& library, const GUID& clsid) {
  ComPtr<IClassFactory> factory;
  // call() builds the function type from the arguments as they stand, without conversion, so their
  // types have to be those of the exported function.
  EXPECT_EQ(library.call("DllGetClassObject", &clsid, &IID_IClassFactory, out(factory)), S_OK);
  return factory;
}

TEST_F(Module, ServesEveryClassOfItsTypeLibrary) {
  const std::vector<Coclass> coclasses = coclassesOf(Library::builtPath());
  EXPECT_EQ(coclasses.size(), 10);
  for (const auto& [clsid, dual] : coclasses) {
    ComPtr<IDispatch> object;
    ASSERT_EQ(factoryOf(library, clsid)->CreateInstance(nullptr, dual, out(object)), S_OK);
    EXPECT_FALSE(library.canUnload());
    ComPtr<ITypeInfo> type;
    ASSERT_EQ(object->GetTypeInfo(0, 0, type.put()), S_OK);
    EXPECT_TRUE(guidOf(*type) == dual);
    object.reset();
    // `type` is still held at this point: a type description must not keep the DLL loaded, an
    // object must.
    EXPECT_TRUE(library.canUnload());
  }

  // Starts as something other than null, so that the check shows that a refusal clears it.
  void* none = this;
  EXPECT_EQ(library.call("DllGetClassObject", &IID_IUnknown, &IID_IClassFactory, &none),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(none, nullptr);

  // Qualified, because the guidOf() for type descriptions in this namespace hides the one that
  // takes text.
  const GUID addin = test::guidOf(kAddinClass);
  EXPECT_EQ(factoryOf(library, addin)->CreateInstance(nullptr, IID_IStream, &none), E_NOINTERFACE);
  // Each call goes to a factory of its own, which is gone at the end of the line. The lock
  // therefore has to be kept for the whole DLL, where a different factory can undo it.
  factoryOf(library, addin)->LockServer(TRUE);
  EXPECT_FALSE(library.canUnload());
  factoryOf(library, addin)->LockServer(FALSE);
}

TEST_F(Module, AggregatedObjectCountsOnTheOuterOne) {
  standin::Ledger ledger;
  standin::HostObject<IUnknown> outer(ledger, "outer");
  const auto factory = factoryOf(library, test::guidOf(kAddinClass));
  ComPtr<IUnknown> inner;
  // An aggregated object may be asked for nothing but IUnknown at its creation, since the outer
  // object needs the one interface that is not passed on to itself.
  EXPECT_EQ(factory->CreateInstance(&outer, IID_IDispatch, out(inner)), CLASS_E_NOAGGREGATION);
  ASSERT_EQ(factory->CreateInstance(&outer, IID_IUnknown, out(inner)), S_OK);
  // The inner object must hold no reference to the outer one, or the two would keep each other
  // alive.
  EXPECT_EQ(ledger.imbalance(), "");

  const auto addin = queryInterface<IHostAddin>(inner.get());
  // An interface obtained from the inner object counts on the outer one, and asking it for
  // IUnknown leads there as well: to a caller the two are a single object.
  EXPECT_EQ(ledger.imbalance(), "outer: 1 not released\n");
  EXPECT_EQ(queryInterface<IUnknown>(addin.get()).get(), &outer);
}

TEST_F(Module, ObjectsThatAreConnectedToNothingDoNothing) {
  for (const Coclass& coclass : coclassesOf(Library::builtPath())) {
    ComPtr<IDispatch> object;
    factoryOf(library, coclass.clsid)->CreateInstance(nullptr, IID_IDispatch, out(object));
    // What an object offers decides how it is tested, so the loop needs no list of classes.
    if (queryInterface<IHostAddin>(object.get())) {
      for (const auto* method : {OLESTR("EnablePMP"), OLESTR("ShowPMP"), OLESTR("AboutUpdate")}) {
        EXPECT_EQ(standin::invokeByName(*object, method), 0);
      }
      EXPECT_EQ(standin::invokeByName(*object, OLESTR("disconnectFromHost")), VARIANT_TRUE);
      // A name that does not exist gives no result at all, which tells it apart from the methods
      // above that answer 0.
      EXPECT_FALSE(standin::invokeByName(*object, OLESTR("Unknown")));
    }
    if (const auto handler = queryInterface<IPropertyManagerPage2Handler5>(object.get())) {
      // With no page behind the handler there is nothing to update or draw, and the answer still
      // has to be success.
      EXPECT_EQ(handler->onCheckboxCheck(3, VARIANT_TRUE), S_OK);
      EXPECT_EQ(handler->onClose(HostCloseReason::kOk), S_OK);
      EXPECT_EQ(standin::invokeByName(*object, OLESTR("afterClose")), 0);
    }
  }
}

}  // namespace
}  // namespace flenvik::test
