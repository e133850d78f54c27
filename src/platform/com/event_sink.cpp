#include "platform/com/event_sink.h"

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace flenvik {
namespace {

bool readArgument(DISPPARAMS& arguments, UINT position, VARTYPE type, Variant& value) {
  UINT badArgument = 0;
  return SUCCEEDED(DispGetParam(&arguments, position, type, value.put(), &badArgument));
}

}  // namespace

std::optional<LONG> Event::integer(UINT position) const {
  Variant value;
  if (!readArgument(arguments, position, VT_I4, value)) return std::nullopt;
  return V_I4(value.get());
}

std::optional<double> Event::real(UINT position) const {
  Variant value;
  if (!readArgument(arguments, position, VT_R8, value)) return std::nullopt;
  return V_R8(value.get());
}

std::optional<WideString> Event::text(UINT position) const {
  Variant value;
  if (!readArgument(arguments, position, VT_BSTR, value)) return std::nullopt;
  return WideString(V_BSTR(value.get()), SysStringLen(V_BSTR(value.get())));
}

ComPtr<IUnknown> Event::object(UINT position) const {
  Variant value;
  if (!readArgument(arguments, position, VT_UNKNOWN, value)) return nullptr;
  return ComPtr<IUnknown>(V_UNKNOWN(value.get()));
}

/// The object that the source holds and calls.
class EventSink::Receiver final : public DispatchObject<IDispatch> {
 public:
  Receiver(REFIID events, const TypeLibraryId& library, Handler handler)
      : handler(std::move(handler)) {
    interfaces.add(events, this, library);
  }

  void silence() { handler = nullptr; }

  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT* result,
                      EXCEPINFO*, UINT*) override {
    DISPPARAMS none{};
    // A copy, since the handler may detach the sink and so end this object.
    if (const Handler running = handler) running(Event(id, arguments ? *arguments : none));
    if (result) {
      V_VT(result) = VT_I4;
      V_I4(result) = S_OK;
    }
    return S_OK;
  }

 private:
  Handler handler;
};

EventSink::EventSink(REFIID events, Handler handler)
    : events(events), handler(std::move(handler)) {}

EventSink::~EventSink() { detach(); }

bool EventSink::attach(IUnknown* source, const TypeLibraryId& library) {
  detach();
  const auto container = queryInterface<IConnectionPointContainer>(source);
  ComPtr<IConnectionPoint> found;
  if (!container || FAILED(container->FindConnectionPoint(events, found.put())) || !found) {
    return false;
  }
  receiver = createObject<Receiver>(events, library, handler);
  if (receiver && SUCCEEDED(found->Advise(receiver.get(), &cookie))) {
    point = found;
  } else {
    detach();
  }
  return isAttached();
}

void EventSink::detach() {
  if (receiver) receiver->silence();
  if (const auto attached = std::exchange(point, nullptr)) attached->Unadvise(cookie);
  receiver.reset();
}

}  // namespace flenvik
