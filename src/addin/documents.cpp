// How the add-in follows the host's documents.

#include "addin/addin.h"
#include "addin/selection.h"
#include "host/events.h"

namespace flenvik {

// Keeps event sinks on the application, on every part document it learns of and on those
// documents' views. The application's sink is attached first, then documents already open are
// walked; later ones arrive as events through `onApplicationEvent`. Both ways end in
// `attachPartDocument`, which stores the sinks in `documentSinks` and links the views to the
// pages.
bool CFlenvik::attachEventHandlers() {
  if (!applicationEvents.attach(app.get(), hostLibrary())) return false;
  for (auto document = fetch(*app, &HostApp::getFirstDocument); document;
       document = fetch(*document, &HostModelDoc::getNextDocument)) {
    if (isPartDocument(*document)) attachPartDocument(document);
  }
  return true;
}

void CFlenvik::detachEventHandlers() {
  applicationEvents.detach();
  documentSinks.clear();  // A sink detaches with its last reference, and the host holds none.
}

void CFlenvik::onApplicationEvent(const Event& event) {
  if (event.id == DHostAppEvents::kDocumentCreated) {
    // The creation event carries the document and then its type, while the opening event below
    // carries only a name, so there the document has to be looked up.
    const auto type = static_cast<HostDocumentType>(event.integer(1).value_or(0));
    onDocumentCreated(event.object(0).get(), type);
  } else if (event.id == DHostAppEvents::kDocumentOpened) {
    if (const auto name = event.text(0)) onDocumentOpened(*name);
  }
}

void CFlenvik::onDocumentCreated(IUnknown* document, HostDocumentType type) {
  if (type != HostDocumentType::kPart) return;
  if (const auto part = queryInterface<HostModelDoc>(document)) attachPartDocument(part);
}

void CFlenvik::onDocumentOpened(const WideString& name) {
  ComPtr<HostModelDoc> document;
  if (!app || FAILED(app->findDocument(Bstr(name).get(), document.put())) || !document) return;
  if (isPartDocument(*document)) attachPartDocument(document);
}

// The host may announce a document twice. Only one that has closed since gets new sinks.
void CFlenvik::attachPartDocument(const ComPtr<HostModelDoc>& document) {
  // The key is a bare pointer. The entry also holds a reference to the document, which keeps that
  // address from being reused by another document while the entry lasts.
  DocumentSinks& sinks = documentSinks[document.get()];
  if (sinks.part && sinks.part->isAttached()) return;

  sinks.document = document;
  // Assigning the new list releases the sinks of the earlier views.
  sinks.mice = attachViews(*document);
  sinks.part = createObject<qorSwPart>();
  if (sinks.part) sinks.part->init(*this, *document);
  // While connecting, the pages do not exist yet and this copies empty pointers; `connectToHost`
  // links again once they are made.
  linkViewsToPages();
}

std::vector<ComPtr<qorSwMouse>> CFlenvik::attachViews(HostModelDoc& document) {
  std::vector<ComPtr<qorSwMouse>> sinks;
  for (auto view = fetch(document, &HostModelDoc::getFirstView); view;
       view = fetch(*view, &HostModelView::getNext)) {
    const auto mouse = fetch(*view, &HostModelView::getMouse);
    const auto sink = createObject<qorSwMouse>();
    // A view without a mouse object is passed over, and the others still get their sinks.
    if (!mouse || !sink) continue;
    sink->init(*this, *mouse);
    sink->app = app;
    sinks.push_back(sink);
  }
  return sinks;
}

void CFlenvik::linkViewsToPages() {
  for (const auto& [document, sinks] : documentSinks) {
    for (const auto& mouse : sinks.mice) {
      mouse->surfacesPage = surfacesPage;
      mouse->ruledPage = ruledPage;
      mouse->gapPage = gapPage;
    }
  }
}

}  // namespace flenvik
