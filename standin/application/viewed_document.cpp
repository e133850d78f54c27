/*
 * Gives a document its chain of views and reports picks to the listeners on the mouse of the
 * active view.
 */
#include "standin/application/viewed_document.h"

namespace standin {

STDMETHODIMP View::getNext(HostModelView** view) {
  return give("HostModelView::getNext", view, [&] { return next; });
}

STDMETHODIMP View::getMouse(HostMouse** result) {
  return give("HostModelView::getMouse", result, [&] { return &mouse; });
}

ViewedDocument::ViewedDocument(Ledger& ledger, const TopoDS_Shape& shape, std::string name,
                               int viewCount)
    : EventSource(ledger, shape, std::move(name)), activeView(&views.emplace_back(ledger)) {
  // With a `viewCount` of 3 this adds two views to the first, which exists even for a count of 0.
  // The deque keeps the linked views at their addresses.
  for (View* last = activeView; std::ssize(views) < viewCount; last = last->next) {
    last->next = &views.emplace_back(ledger);
  }
}

void ViewedDocument::reportPick(const Point& point) const {
  // Points are in millimetres here but go out in metres: 250 becomes 0.25.
  const Point metres = point / kMillimetresPerMetre;
  activeView->mouse.events.fire(DMouseEvents::kPicked, {0, 0, metres.x, metres.y, metres.z});
}

STDMETHODIMP ViewedDocument::getFirstView(HostModelView** view) {
  return give("HostModelDoc::getFirstView", view, [&] { return &views.front(); });
}

}  // namespace standin
