// The objects that listen to a document and its views.

#pragma once

#include "addin/flenvik_idl.h"
#include "addin/pages.h"
#include "host/document.h"
#include "platform/com/dispatch.h"
#include "platform/com/event_sink.h"

namespace flenvik {

class CFlenvik;

/// What the sinks of all kinds of document share. The add-in outlives it and keeps its document
/// alive.
class qorSwDoc {
 public:
  virtual void init(CFlenvik& owner, HostModelDoc& source);
  virtual bool attachEventHandlers() { return true; }

 protected:
  ~qorSwDoc() = default;

  CFlenvik* addin = nullptr;
  HostModelDoc* document = nullptr;
  LONG isPart = 0;
};

/// Listens to a part document until it closes.
class qorSwPart final : public DualObject<IqorSwPart>, public qorSwDoc {
 public:
  qorSwPart();

  void init(CFlenvik& owner, HostModelDoc& source) override;
  bool attachEventHandlers() override;
  void detachEventHandlers() { events.detach(); }
  bool isAttached() const { return events.isAttached(); }

 private:
  EventSink events;
};

/// Tells the pages what is selected after each pick in one view.
class qorSwMouse final : public DualObject<IqorSwMouse> {
 public:
  qorSwMouse();

  void init(CFlenvik& owner, HostMouse& source);

  /// Set by the add-in. A page that is not linked is empty.
  ComPtr<HostApp> app;
  ComPtr<qorSwUserPropertyManagerPage> surfacesPage;
  ComPtr<qorSwEdgeUserPropertyManagerPage> ruledPage;
  ComPtr<qorSwMeshUnfoldUserPropertyManagerPage> gapPage;

 private:
  void onEvent(const Event& event);
  void onMouseSelect(const ON_3dPoint& point);

  CFlenvik* addin = nullptr;
  ComPtr<HostMouse> mouse;
  ON_3dPoint pickedPoint{0, 0, 0};
  EventSink events;
};

/// Listens to a view until it closes. It can be created from outside; the add-in makes none.
class qorSwDocView final : public DualObject<IqorSwDocView> {
 public:
  qorSwDocView();

  void init(CFlenvik& owner, HostModelView& source);

 private:
  CFlenvik* addin = nullptr;
  ComPtr<HostModelView> view;
  EventSink events;
};

}  // namespace flenvik
