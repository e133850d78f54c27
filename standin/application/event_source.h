/*
 * Lets host objects send events through COM connection points. A listener asks an `EventSource`
 * for the point of its event interface, attaches a sink with `Advise` and receives what `fire`
 * sends until it calls `Unadvise` with the cookie it was given. Each source has a single point,
 * which is a member and so lives as long as the source.
 */
#pragma once

#include <ocidl.h>
#include <olectl.h>

#include <map>

#include "platform/com/com_ptr.h"
#include "standin/application/automation.h"
#include "standin/geometry/host_object.h"

namespace standin {

class ConnectionPoint final : public HostObject<IConnectionPoint> {
 public:
  ConnectionPoint(Ledger& ledger, REFIID events);

  // The interface that `Advise` asks a sink for; a sink without it is refused.
  const IID events;

  /// By their cookies.
  std::map<DWORD, flenvik::ComPtr<IDispatch>> sinks;

  /// A sink may detach while it is called.
  void fire(DISPID id, std::initializer_list<Argument> arguments = {}) const;

  STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
  STDMETHODIMP Unadvise(DWORD cookie) override;
  STDMETHODIMP GetConnectionInterface(IID*) override { return E_NOTIMPL; }
  STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer**) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

 private:
  // Raised before use, so the first cookie is 1, and the cookie of a detached sink is not handed
  // out again.
  DWORD lastCookie = 0;
};

/// The host object `Base` as a sender of `Events`. It is an IDispatch only to be passed as one.
template <class Base, class Events>
class EventSource : public Extended<Base, IDispatch, IConnectionPointContainer> {
 public:
  using Extended<Base, IDispatch, IConnectionPointContainer>::Extended;

  // `this->` is needed because `ledger` comes from a base that depends on the template parameters.
  ConnectionPoint events{this->ledger, __uuidof(Events)};

  STDMETHODIMP FindConnectionPoint(REFIID wanted, IConnectionPoint** point) override {
    *point = nullptr;
    // Any interface other than `Events` leaves the result null.
    if (wanted != events.events) return CONNECT_E_NOCONNECTION;
    return this->give("IConnectionPointContainer::FindConnectionPoint", point,
                      [&] { return &events; });
  }
  STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }

  STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                      UINT*) override {
    return E_NOTIMPL;
  }
};

}  // namespace standin
