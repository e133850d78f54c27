/*
 * Connects host events to the add-in. Each init stores its owner and source first and attaches
 * afterwards, because attaching needs both. The document and view sinks only wait for the closing
 * event and then detach, while the mouse sink reads the selection after each pick and passes it on
 * to the pages.
 */
#include "addin/sinks.h"

#include "addin/addin.h"
#include "addin/selection.h"
#include "host/events.h"

namespace flenvik {

void qorSwDoc::init(CFlenvik& owner, HostModelDoc& source) {
  addin = &owner;
  document = &source;
  // Virtual, so a part attaches its own event sink here.
  attachEventHandlers();
}

qorSwPart::qorSwPart()
    : events(__uuidof(DPartDocEvents), [this](const Event& event) {
        if (event.id == DPartDocEvents::kClosing) detachEventHandlers();
      }) {}

void qorSwPart::init(CFlenvik& owner, HostModelDoc& source) {
  isPart = 1;
  qorSwDoc::init(owner, source);
}

bool qorSwPart::attachEventHandlers() {
  return qorSwDoc::attachEventHandlers() && events.attach(document, addin->hostLibrary());
}

qorSwMouse::qorSwMouse()
    : events(__uuidof(DMouseEvents), [this](const Event& event) { onEvent(event); }) {}

void qorSwMouse::init(CFlenvik& owner, HostMouse& source) {
  addin = &owner;
  mouse = ComPtr(&source);
  events.attach(mouse.get(), addin->hostLibrary());
}

void qorSwMouse::onEvent(const Event& event) {
  if (event.id != DMouseEvents::kPicked) return;
  const auto x = event.real(2);
  const auto y = event.real(3);
  const auto z = event.real(4);
  // A pick counts only when all three coordinates could be read.
  if (x && y && z) onMouseSelect(ON_3dPoint(*x, *y, *z));
}

void qorSwMouse::onMouseSelect(const ON_3dPoint& point) {
  const std::vector<SelectedObject> selection =
      readSelection(app.get(), {.faces = true, .edges = true});
  const auto count = static_cast<LONG>(selection.size());
  LONG faceCount = 0;
  for (const SelectedObject& selected : selection) {
    // Edges are reported before the counts below.
    if (selected.edge && surfacesPage) surfacesPage->onEdgeSelected(selected.edge);
    if (selected.face) ++faceCount;
  }
  // The point is kept only when one face is the whole selection. A face with an edge gives 2 and
  // 1, and the earlier point stays.
  if (count == 1 && faceCount == 1) {
    pickedPoint = point;
    if (surfacesPage) surfacesPage->pickedPoint = pickedPoint;
  }

  // This page gets faces alone, the other two every selected object. After a failed read all
  // counts are 0, which changes no page.
  if (surfacesPage) surfacesPage->onSelectionCount(faceCount);
  if (ruledPage) ruledPage->onSelectionCount(count);
  if (gapPage) gapPage->onSelectionCount(count);
}

qorSwDocView::qorSwDocView()
    : events(__uuidof(DModelViewEvents), [this](const Event& event) {
        if (event.id == DModelViewEvents::kClosing) events.detach();
      }) {}

void qorSwDocView::init(CFlenvik& owner, HostModelView& source) {
  addin = &owner;
  view = ComPtr(&source);
  events.attach(view.get(), addin->hostLibrary());
}

}  // namespace flenvik
