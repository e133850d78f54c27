/*
 * Keeps the sinks attached to one event interface and calls each of them when an event is fired.
 */
#include "standin/application/event_source.h"

namespace standin {

ConnectionPoint::ConnectionPoint(Ledger& ledger, REFIID events)
    : HostObject(ledger, "IConnectionPoint", &IID_IConnectionPoint), events(events) {}

void ConnectionPoint::fire(DISPID id, std::initializer_list<Argument> arguments) const {
  // The copy holds a reference to each sink, so one that detaches during the loop neither upsets
  // the iteration nor is destroyed in its own call.
  const auto listening = sinks;
  for (const auto& [cookie, sink] : listening) invoke(*sink, id, arguments);
}

STDMETHODIMP ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  return guard("IConnectionPoint::Advise", [&] {
    void* listener = nullptr;
    if (FAILED(sink->QueryInterface(events, &listener))) return CONNECT_E_CANNOTCONNECT;
    *cookie = ++lastCookie;
    // The query has already counted a reference for `listener`, so it is adopted.
    sinks[*cookie] = flenvik::ComPtr<IDispatch>::adopt(static_cast<IDispatch*>(listener));
    return S_OK;
  });
}

STDMETHODIMP ConnectionPoint::Unadvise(DWORD cookie) {
  return guard("IConnectionPoint::Unadvise",
               [&] { return sinks.erase(cookie) > 0 ? S_OK : CONNECT_E_NOCONNECTION; });
}

}  // namespace standin
