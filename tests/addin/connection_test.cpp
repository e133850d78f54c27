/*
 * Follows the add-in from connection to disconnection and checks what it leaves on the host:
 * menus, pages, and sinks on the application, documents and views. Some tests let the desktop load
 * the add-in, others create it through COM and call connectToHost() themselves, which shows the
 * returned codes and keeps the add-in alive after a failure. Sinks are counted on the host's side,
 * so one that is forgotten or attached twice changes the number.
 */
#include <algorithm>

#include "addin/addin_fixture.h"

namespace flenvik::test {
namespace {

using standin::Command;
using standin::Fault;
using standin::ViewedDocument;
using Connection = AddinTest;

int enabledCommands(const AddinHost& host) {
  return std::ranges::count_if(
      kCommands, [&](Command command) { return host.desktop.isEnabled(menuItemOf(command)); });
}

ComPtr<IHostAddin> createAddin() {
  void* addin = nullptr;
  EXPECT_EQ(CoCreateInstance(guidOf(kAddinClass), nullptr, CLSCTX_INPROC_SERVER,
                             __uuidof(IHostAddin), &addin),
            S_OK);
  // CoCreateInstance has already counted a reference for its caller; adopt() takes that one over.
  return ComPtr<IHostAddin>::adopt(static_cast<IHostAddin*>(addin));
}

TEST_F(Connection, AddsTheMenuAndEnablesItWhileADocumentIsOpen) {
  AddinHost host;
  ASSERT_EQ(host.desktop.loadAddins(), S_OK);

  std::vector<std::pair<LONG, LONG>> places;
  for (const standin::Menu& menu : host.desktop.menus) {
    places.emplace_back(static_cast<LONG>(menu.type), menu.position);
    std::string text = menu.name;
    for (const standin::MenuItem& item : menu.items) text += "|" + item.text + ": " + item.hint;
    EXPECT_EQ(text,
              "&Skelmar|&Unfold Surface: &Flatten double curvature surfaces into XY plane"
              "|&Flatten Ruled Surfaces: Unfold ruled surfaces into XY plane"
              "|Unfold Gap Surfaces: Unfold Multiple Surfaces With Gap into XY plane");
  }
  EXPECT_EQ(places, (std::vector<std::pair<LONG, LONG>>{{0, 3}, {1, 5}, {2, 5}, {3, 5}}));

  EXPECT_EQ(enabledCommands(host), 0);
  // A disabled menu item does not keep others from calling the method by name, so the method
  // itself has to refuse while no document is open.
  standin::invokeByName(*host.addin(), OLESTR("ShowPMP"));
  EXPECT_FALSE(host.desktop.pages[0].isShown());

  host.open("two plates");
  EXPECT_EQ(enabledCommands(host), 3);
  host.show(Command::kGap);  // Disconnecting has to close it.
}

TEST_F(Connection, RefusesAMissingArgumentOrHost) {
  AddinHost host;
  const auto addin = createAddin();
  // Starts as true, so that the check further down shows that a refused connection writes false.
  VARIANT_BOOL connected = VARIANT_TRUE;
  EXPECT_EQ(addin->connectToHost(&host.desktop, 0, nullptr), E_POINTER);
  EXPECT_EQ(addin->connectToHost(nullptr, 0, &connected), E_FAIL);
  // A document is a valid COM object, but not the application that the add-in needs.
  EXPECT_EQ(addin->connectToHost(&host.open("two plates"), 0, &connected), E_FAIL);
  EXPECT_EQ(addin->connectToHost(&host.desktop, /*unknown cookie*/ 7, &connected), E_FAIL);
  EXPECT_EQ(connected, VARIANT_FALSE);
  EXPECT_EQ(addin->disconnectFromHost(nullptr), E_POINTER);
}

TEST_F(Connection, FailureLeavesNoSinkWhileTheAddinLives) {
  const struct {
    Fault fault;
    // Menus still on the host after the failure. When the third of the four is refused, types 0
    // and 1 stand already and type 3 does not, so the removal ends before it gets to them.
    size_t menusLeft;
  } cases[] = {
      {{"HostApp::registerCallbacks"}, 0},
      {{"IConnectionPointContainer::FindConnectionPoint"}, 0},
      {{"IConnectionPoint::Advise"}, 0},
      {{"HostApp::addMenu", 1}, 0},
      {{"HostApp::addMenuItem", 8}, 0},
      {{"HostApp::addMenu", 3}, 2},  // Removal goes from type 3 down, and stops at the missing one.
  };
  for (const auto& [fault, menusLeft] : cases) {
    SCOPED_TRACE(fault.call + " " + std::to_string(fault.use));
    AddinHost host;
    host.mayKeepLeftovers = true;
    host.open("two plates");
    const auto addin = createAddin();

    // Injected when the add-in exists and the document is open, so that the fault falls within
    // connectToHost().
    host.ledger.inject(fault);
    VARIANT_BOOL connected = VARIANT_FALSE;
    EXPECT_EQ(addin->connectToHost(&host.desktop, 0, &connected), E_FAIL);
    EXPECT_TRUE(host.ledger.faultWasMet());
    // `addin` is still held here, so the failed connection itself has to have detached the sinks;
    // the end of the object cannot have done it.
    EXPECT_EQ(host.sinkCount(), 0);
    EXPECT_EQ(host.desktop.menus.size(), menusLeft);
    EXPECT_EQ(host.desktop.pages.size(), 0);
  }
}

TEST_F(Connection, OnlyTheLastPageDecidesWhetherThePagesStay) {
  for (const long page : {1, 3}) {
    AddinHost host;
    ViewedDocument& document = host.open("two plates");
    host.ledger.inject({"HostApp::createPMPage", page});
    ASSERT_EQ(host.desktop.loadAddins(), S_OK);
    // If page 1 is missing, the commands stay enabled and choosing Unfold merely shows nothing. If
    // page 3 is missing, the commands are off altogether.
    EXPECT_EQ(enabledCommands(host), page == 3 ? 0 : 3);
    EXPECT_EQ(host.desktop.choose(menuItemOf(Command::kUnfold)), nullptr);
    // A pick with no page on show still reaches the mouse sink, which has to cope with it.
    document.pick(document.part.face(1));
  }
}

TEST_F(Connection, SinksTakeTheirTypesFromTheLibraryOfTheHostsRevision) {
  // A sink is attached whatever the revision; what differs is whether it can describe its type.
  // 31.1.0 will do but 31.1 will not, so two numbers are too few, and 30.1.0 has the right form
  // but the wrong first number.
  for (const auto& [revision, known] :
       {std::pair{"31.1.0", true}, {"31.5.2.7", true}, {"30.1.0", false}, {"31.1", false}}) {
    AddinHost host;
    host.desktop.version = revision;
    ASSERT_EQ(host.desktop.loadAddins(), S_OK);
    const ViewedDocument& document = host.open("two plates");
    for (const auto* point : std::initializer_list<const standin::ConnectionPoint*>{
             &host.desktop.events, &document.events, &document.activeView->mouse.events}) {
      ASSERT_EQ(point->sinks.size(), 1);
      ComPtr<ITypeInfo> type;
      EXPECT_EQ(SUCCEEDED(point->sinks.begin()->second->GetTypeInfo(0, 0, type.put())), known)
          << revision;
    }
  }
}

// The cookies of the sinks on a document and its views. A sink attached again gets a new one.
std::vector<DWORD> sinkCookiesOf(const ViewedDocument& document) {
  std::vector<DWORD> cookies;
  const auto add = [&](const standin::ConnectionPoint& point) {
    for (const auto& [cookie, sink] : point.sinks) cookies.push_back(cookie);
  };
  add(document.events);
  for (const standin::View& view : document.views) add(view.mouse.events);
  return cookies;
}

TEST_F(Connection, AttachesEachPartOnceHoweverItArrives) {
  AddinHost host;
  const auto assembly = [&](const std::string& name) {
    auto document = host.makeDocument("two plates", name);
    document->type = HostDocumentType::kAssembly;
    return document;
  };
  host.desktop.openDocument(assembly("early assembly"));
  ViewedDocument& early = host.open("two plates", "early", /*views=*/2);
  ASSERT_EQ(host.desktop.loadAddins(), S_OK);
  // One sink on the application, then one on the early part and one on each of its two views. The
  // assembly adds none.
  size_t expected = 1 + (1 + 2);
  EXPECT_EQ(host.sinkCount(), expected);

  host.desktop.createDocument(host.makeDocument("two plates", "new"));
  host.open("two plates", "opened", /*views=*/3);
  host.desktop.createDocument(assembly("new assembly"));
  host.desktop.openDocument(assembly("opened assembly"));
  // The new part brings a sink for itself and one for its view, the opened part one for itself and
  // three for its views: 4 becomes 10. The two assemblies again add nothing.
  expected += (1 + 1) + (1 + 3);
  EXPECT_EQ(host.sinkCount(), expected);
  const std::vector<DWORD> earlyCookies = sinkCookiesOf(early);

  const standin::ConnectionPoint& events = host.desktop.events;
  // Announces documents that are attached already, and one that does not exist. Neither may change
  // the count.
  for (const auto* name : {OLESTR("early"), OLESTR("new"), OLESTR("opened"), OLESTR("unknown")}) {
    events.fire(DHostAppEvents::kDocumentOpened, {Bstr(name).get()});
  }
  events.fire(DHostAppEvents::kDocumentCreated, {static_cast<IDispatch*>(&early), 1, 0});
  events.fire(DHostAppEvents::kDocumentCreated, {static_cast<IDispatch*>(nullptr), 1, 0});
  // Sent without arguments, so a handler that reads one before checking their number would show up
  // here.
  for (DISPID id = 0; id < 40; ++id) events.fire(id);
  EXPECT_EQ(host.sinkCount(), expected);
  // The count would be the same if a sink had been dropped and attached anew, but its cookie would
  // not.
  EXPECT_EQ(sinkCookiesOf(early), earlyCookies);

  host.desktop.closeDocument(early);
  EXPECT_EQ(early.events.sinks.size(), 0);
  // The total falls from 10 to 9: the document's own sink is gone, while those on its two views
  // still count.
  EXPECT_EQ(host.sinkCount(), expected - 1);
}

TEST_F(Connection, WhatTheHostKeepsAfterDisconnectionIsHarmless) {
  AddinHost host;
  ASSERT_EQ(host.desktop.loadAddins(), S_OK);
  ViewedDocument& document = host.open("two plates");
  // These two references play a host that holds on to a sink and a page handler after the add-in
  // has been disconnected.
  const auto sink = document.activeView->mouse.events.sinks.begin()->second;
  const auto handler = host.desktop.pages[0].handler;
  host.desktop.unloadAddins();

  document.selection.add(document.part.face(1));
  EXPECT_EQ(standin::invoke(*sink, DMouseEvents::kPicked, {0, 0, 0.0, 0.0, 0.0}), 0);
  handler->onCheckboxCheck(3, VARIANT_FALSE);
  handler->onClose(HostCloseReason::kOk);
  EXPECT_TRUE(document.sketchManager.sketches().empty());
  // The objects are still held, so their code must stay loaded. Both references end with the test
  // body, before the fixture asks again.
  EXPECT_FALSE(library.canUnload());
}

}  // namespace
}  // namespace flenvik::test
