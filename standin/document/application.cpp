/*
 * Keeps the host's documents and answers general questions about the application. Open documents
 * form a list from `firstDocument` through `next`, in the order of opening, while `documents` owns
 * them. Closing only unlinks a document, so the object stays alive for those who still refer to
 * it.
 */
#include "standin/document/application.h"

#include "standin/document/text.h"

namespace standin {
namespace {

/// The toggle that is on while no sketch is being edited.
constexpr LONG kOutsideSketchToggle = 45;

}  // namespace

Application::Application(Ledger& ledger)
    : HostObject(ledger, "HostApp", &__uuidof(HostApp)), progressBar(ledger), modeler(ledger) {}

// Gives the link itself, so that the caller can change it. With documents 1 and 2 open, the link
// to 2 is the `next` of 1, and null gives the empty link at the end, the `next` of 2.
Document*& Application::linkTo(const Document* document) {
  Document** link = &firstDocument;
  while (*link && *link != document) link = &(*link)->next;
  return *link;
}

Document& Application::open(std::unique_ptr<Document> document) {
  activeDocument = documents.emplace_back(std::move(document)).get();
  // Filling the end link appends the document; in an empty list that link is `firstDocument`.
  linkTo(nullptr) = activeDocument;
  return *activeDocument;
}

Document& Application::open(const TopoDS_Shape& shape, const std::string& name) {
  return open(std::make_unique<Document>(ledger, shape, name));
}

void Application::close(Document& document) {
  // This must come before `next` is cleared, or the documents after this one would be lost from
  // the list. Closing a document again changes nothing.
  linkTo(&document) = document.next;
  document.next = nullptr;
  // The oldest open document takes over, or none when the list is empty.
  if (activeDocument == &document) activeDocument = firstDocument;
}

STDMETHODIMP Application::getActiveDoc(HostModelDoc** document) {
  return give("HostApp::getActiveDoc", document, [&] { return activeDocument; });
}

STDMETHODIMP Application::getFirstDocument(HostModelDoc** document) {
  return give("HostApp::getFirstDocument", document, [&] { return firstDocument; });
}

STDMETHODIMP Application::findDocument(BSTR name, HostModelDoc** document) {
  return give("HostApp::findDocument", document, [&] {
    Document* found = firstDocument;
    while (found && found->name != textOf(name)) found = found->next;
    return found;
  });
}

STDMETHODIMP Application::getModeler(HostModeler** result) {
  return give("HostApp::getModeler", result, [&] { return &modeler; });
}

STDMETHODIMP Application::getProgressBar(HostProgressBar** bar, VARIANT_BOOL* status) {
  // `give` has to run first, because the status is read from what it stored in `bar`.
  const HRESULT result =
      give("HostApp::getProgressBar", bar, [&] { return hasProgressBar ? &progressBar : nullptr; });
  *status = hostBool(*bar != nullptr);
  return result;
}

STDMETHODIMP Application::setFirstSwitch(VARIANT_BOOL on) {
  return guard("HostApp::setFirstSwitch", [&] { firstSwitch = on != 0; });
}

STDMETHODIMP Application::setSecondSwitch(VARIANT_BOOL on) {
  return guard("HostApp::setSecondSwitch", [&] { secondSwitch = on != 0; });
}

STDMETHODIMP Application::getToggle(LONG selector, VARIANT_BOOL* state) {
  // With no document open nothing is being edited, so the toggle is on. Any other selector answers
  // false.
  const bool editing = activeDocument && activeDocument->sketchManager.isEditing();
  return tell("HostApp::getToggle", state, selector == kOutsideSketchToggle && !editing);
}

STDMETHODIMP Application::getVersionString(BSTR* text) {
  *text = nullptr;
  return guard("HostApp::getVersionString", [&] {
    // The caller owns the resulting string and must free it.
    const flenvik::WideString wide = flenvik::widenAscii(version);
    *text = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  });
}

}  // namespace standin
