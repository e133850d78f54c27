// The library as a COM server: its static objects and its exports.

#include <objbase.h>

// From here on the identifiers are defined, not just declared.
#include <initguid.h>

#include "addin/flenvik_idl.h"

#include "addin/addin.h"
#include "addin/handlers.h"
#include "addin/pages.h"
#include "addin/resources/ids.h"
#include "addin/sinks.h"

namespace flenvik {
namespace {

// The ruled and gap classes run the scripts of "Unfold Surfaces" again, so their own identifiers
// never reach the registry. The add-in makes those objects itself.
constexpr ObjectMapEntry kObjectMap[] = {
    {CLSID_Flenvik, construct<CFlenvik>, IDR_ADDIN_SCRIPT},
    {CLSID_qorSwPart, construct<qorSwPart>, IDR_PART_SCRIPT},
    {CLSID_qorSwDocView, construct<qorSwDocView>, IDR_VIEW_SCRIPT},
    {CLSID_qorSwMouse, construct<qorSwMouse>, IDR_MOUSE_SCRIPT},
    {CLSID_qorSwPMPageHandler, construct<qorSwPMPageHandler>, IDR_HANDLER_SCRIPT},
    {CLSID_qorSwEdgePMPageHandler, construct<qorSwEdgePMPageHandler>, IDR_HANDLER_SCRIPT},
    {CLSID_qorSwMeshUnfoldPMPageHandler, construct<qorSwMeshUnfoldPMPageHandler>,
     IDR_HANDLER_SCRIPT},
    {CLSID_qorSwUserPropertyManagerPage, construct<qorSwUserPropertyManagerPage>, IDR_PAGE_SCRIPT},
    {CLSID_qorSwEdgeUserPropertyManagerPage, construct<qorSwEdgeUserPropertyManagerPage>,
     IDR_PAGE_SCRIPT},
    {CLSID_qorSwMeshUnfoldUserPropertyManagerPage,
     construct<qorSwMeshUnfoldUserPropertyManagerPage>, IDR_PAGE_SCRIPT},
};

class qorSwAddinModule : public ComModule {
 public:
  qorSwAddinModule()
      : ComModule({.objectMap = kObjectMap,
                   .library = {LIBID_FlenvikLib, 1, 0},
                   .appId = OLESTR("{AD426164-8D70-4B9B-8AC4-9A8601A2CB59}"),
                   .appIdScript = IDR_APP_ID_SCRIPT}) {}
};

/// The library's start in a process.
class FlenvikApp {
 public:
  explicit FlenvikApp(ComModule& server) : server(server) {}

  bool InitInstance(HINSTANCE instance) {
    server.setInstance(instance);
    return true;
  }

 private:
  ComModule& server;
};

qorSwAddinModule addinModule;
FlenvikApp application(addinModule);

}  // namespace
}  // namespace flenvik

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
  return reason != DLL_PROCESS_ATTACH || flenvik::application.InitInstance(instance);
}

STDAPI DllCanUnloadNow() { return flenvik::addinModule.canUnload() ? S_OK : S_FALSE; }

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return flenvik::addinModule.getClassObject(clsid, iid, object);
}

STDAPI DllRegisterServer() { return flenvik::addinModule.registerServer(); }

STDAPI DllUnregisterServer() { return flenvik::addinModule.unregisterServer(); }
