/*
 * Serves a COM module's class objects and its registration, both driven by the object map in its
 * description. A class request is matched by CLSID and answered with a new class factory.
 * Registering runs the scripts first and the type library last, and unregistering keeps that
 * order.
 */
#include "platform/com/com_module.h"

#include "platform/com/class_factory.h"
#include "platform/com/module_path.h"
#include "platform/com/registrar.h"

namespace flenvik {
namespace {

// Set by the constructor, so a ComModule must exist before current is called; with several, the
// last one constructed wins.
ComModule* currentModule = nullptr;

HRESULT runScripts(HINSTANCE instance, const ComModule::Description& description,
                   Registration direction) {
  const Registrar registrar(instance, {{OLESTR("%MODULE%"), modulePath(instance)},
                                       {OLESTR("%APPID%"), description.appId}});
  // An in-process server works without its AppID, so this script may fail.
  registrar.run(description.appIdScript, direction);
  // Stops at the first failing script; the entries already run are not rolled back.
  for (const ObjectMapEntry& entry : description.objectMap) {
    if (const HRESULT result = registrar.run(entry.script, direction); FAILED(result))
      return result;
  }
  return S_OK;
}

}  // namespace

ComModule::ComModule(const Description& description) : description(description) {
  currentModule = this;
}

ComModule& ComModule::current() { return *currentModule; }

HRESULT ComModule::getClassObject(REFCLSID clsid, REFIID iid, void** object) const {
  if (!object) return E_POINTER;
  *object = nullptr;
  for (const ObjectMapEntry& entry : description.objectMap) {
    if (entry.clsid == clsid) return createClassFactory(entry, iid, object);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ComModule::registerServer() const {
  ComPtr<ITypeLib> own;
  // Each step runs only if the one before succeeded, and the first failure is what the caller
  // gets.
  HRESULT result = runScripts(handle, description, Registration::kRegister);
  if (SUCCEEDED(result)) result = loadTypeLibrary(library(), own);
  if (SUCCEEDED(result)) result = RegisterTypeLib(own.get(), modulePath(handle).data(), nullptr);
  return result;
}

HRESULT ComModule::unregisterServer() const {
  const HRESULT result = runScripts(handle, description, Registration::kUnregister);
  if (FAILED(result)) return result;
  return UnRegisterTypeLib(library().guid, library().major, library().minor, LOCALE_NEUTRAL,
                           SYS_WIN64);
}

HRESULT ComModule::loadTypeLibrary(const TypeLibraryId& id, ComPtr<ITypeLib>& loaded) const {
  // The module's own library is read from its file, so registerServer can load it before it is
  // registered; REGKIND_NONE keeps the load from registering it. Other libraries are found through
  // the registry.
  if (id.guid == library().guid) {
    return LoadTypeLibEx(modulePath(handle).c_str(), REGKIND_NONE, loaded.put());
  }
  return LoadRegTypeLib(id.guid, id.major, id.minor, LOCALE_NEUTRAL, loaded.put());
}

}  // namespace flenvik
