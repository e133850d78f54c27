#pragma once

#include <deque>

#include "host/events.h"
#include "standin/application/event_source.h"
#include "standin/document/document.h"

namespace standin {

class View final : public HostObject<HostModelView> {
 public:
  explicit View(Ledger& ledger) : HostObject(ledger, "HostModelView"), mouse(ledger, "HostMouse") {}

  EventSource<HostObject<HostMouse>, DMouseEvents> mouse;
  View* next = nullptr;

  STDMETHODIMP getNext(HostModelView** view) override;
  STDMETHODIMP getMouse(HostMouse** result) override;
};

/// A document as a person sees it: in views, where things can be picked.
class ViewedDocument final : public EventSource<Document, DPartDocEvents> {
 public:
  ViewedDocument(Ledger& ledger, const TopoDS_Shape& shape, std::string name, int viewCount = 1);

  std::deque<View> views;

  /// The one that the picks are made in.
  View* activeView;

  /// Adds to the selection, as a click at `point` (in millimetres) would.
  template <class Object>
  void pick(Object* object, const Point& point = {}) {
    selection.add(object);
    reportPick(point);
  }

  /// Tells the listeners of a click that has left the selection as it now is.
  void reportPick(const Point& point = {}) const;

  STDMETHODIMP getFirstView(HostModelView** view) override;
};

}  // namespace standin
