#pragma once

#include <ocidl.h>

#include <functional>
#include <optional>

#include "platform/com/bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/com/type_library.h"

namespace flenvik {

/// One event. Arguments count from 0 in their declared order; one that is missing, or cannot be
/// converted, is empty.
class Event {
 public:
  Event(DISPID id, DISPPARAMS& arguments) : id(id), arguments(arguments) {}

  std::optional<LONG> integer(UINT position) const;
  std::optional<double> real(UINT position) const;
  std::optional<WideString> text(UINT position) const;
  ComPtr<IUnknown> object(UINT position) const;

  const DISPID id;

 private:
  DISPPARAMS& arguments;
};

/// Listens to one event interface of one source, until it is detached or destroyed. The source gets
/// no reference to the sink's owner, and its calls go nowhere once the sink is detached.
class EventSink {
 public:
  /// May detach its own sink.
  using Handler = std::function<void(const Event&)>;

  EventSink(REFIID events, Handler handler);
  EventSink(const EventSink&) = delete;
  EventSink& operator=(const EventSink&) = delete;
  ~EventSink();

  /// `library` describes the events to a source that asks the sink for its type information.
  bool attach(IUnknown* source, const TypeLibraryId& library);
  void detach();
  bool isAttached() const { return static_cast<bool>(point); }

 private:
  class Receiver;

  IID events;
  Handler handler;
  ComPtr<Receiver> receiver;
  ComPtr<IConnectionPoint> point;
  DWORD cookie = 0;
};

}  // namespace flenvik
