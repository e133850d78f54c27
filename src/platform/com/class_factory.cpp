/*
 * Implements the class object for one object map entry: createClassFactory wraps the entry, and
 * each CreateInstance call constructs a new object and has start deliver the requested interface.
 */
#include "platform/com/class_factory.h"

#include "platform/com/com_object.h"

namespace flenvik {
namespace {

class ClassFactory final : public Implements<IClassFactory> {
 public:
  explicit ClassFactory(const ObjectMapEntry& entry) : entry(entry) {}

  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    return start(entry.construct(), outer, iid, object);
  }

  // The lock is held on the module, not on this factory, so it outlasts the factory until a
  // matching unlock.
  STDMETHODIMP LockServer(BOOL lock) override {
    if (lock) {
      ComModule::current().lock();
    } else {
      ComModule::current().unlock();
    }
    return S_OK;
  }

 private:
  IUnknown* findInterface(REFIID iid) override { return iid == IID_IClassFactory ? this : nullptr; }

  const ObjectMapEntry& entry;
};

}  // namespace

HRESULT createClassFactory(const ObjectMapEntry& entry, REFIID iid, void** factory) {
  // When memory runs out, nothrow hands start a null pointer instead of throwing.
  return ComObject::start(new (std::nothrow) ClassFactory(entry), nullptr, iid, factory);
}

}  // namespace flenvik
