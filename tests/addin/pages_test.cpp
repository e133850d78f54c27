#include <array>
#include <limits>
#include <map>
#include <sstream>

#include "addin/addin_fixture.h"
#include "platform/com/module_path.h"
#include "standin/document/text.h"

namespace flenvik::test {
namespace {

using standin::Command;
using standin::Dialog;
using standin::Page;

constexpr auto kDirectionBox = "Select the Unfold Direction";

class Pages : public AddinTest {
 protected:
  // The members are built before this body runs, in the order they are declared: `document` comes
  // out of `host` and `part` out of `document`. The add-ins are therefore loaded while a document
  // is already open.
  Pages() { EXPECT_EQ(host.desktop.loadAddins(), S_OK); }

  AddinHost host;
  standin::ViewedDocument& document = host.open("two plates", "part", /*views=*/2);
  standin::Part& part = document.part;
};

std::string describe(const Page& page) {
  std::ostringstream text;
  text << page.title;
  for (const standin::Group& group : page.groups) {
    text << "\n" << group.caption;
    for (const standin::Control& control : group.controls) {
      text << "\n"
           << control.id << " " << static_cast<int>(control.type) << " " << control.caption << " ("
           << control.tip << ")";
      // Only a number box has a range to show. "9 8 Unfold Step Number (...) 9 100 500" reads as
      // id 9, type 8, then minimum 9, value 100 and maximum 500.
      if (control.type == HostControlType::kNumberbox) {
        text << " " << control.minimum << " " << control.value << " " << control.maximum;
      }
    }
  }
  return text.str();
}

TEST_F(Pages, ShowTheirControls) {
  EXPECT_EQ(describe(host.show(Command::kUnfold)), R"(Unfold Surfaces
Unfold Parameters
9 1 Unfold Step Number (Input the unfold step number)
9 8 Unfold Step Number (Input the unfold step number) 9 100 500
3 2 Select the Unfold Direction (Select a reference curve for calculating the unfolding directory)
12 2 The Surfaces Are Symmetrical (The all surfaces consist of a symetrical shape.))");
  EXPECT_EQ(describe(host.show(Command::kRuled)), R"(Unfold Ruled Surfaces
Unfold Parameters
9 1 Unfold Step Number (Input the unfold step number)
9 8 Unfold Step Number (Input the unfold step number. The No. should be between 10 & 500.) 10 100 500)");
  EXPECT_EQ(describe(host.show(Command::kGap)), R"(Unfold Gap Surfaces
Unfold Parameter
13 2 Unfold the inner boundaries (The surfaces inner boundaries will be unfolded as well))");
}

TEST_F(Pages, OkFollowsThePicks) {
  // f, e, c: a face, an edge, a curve is picked. -: the last pick is undone. D, d: the direction
  // box is checked, unchecked. Below each step: whether OK is then enabled.
  const struct {
    // In the first row the face at the third step turns OK on, and undoing it leaves OK on. The
    // next face keeps it, a second face turns it off, and undoing that one turns it on again. In
    // the third row an edge picked as direction turns OK on, and it then stays on however many
    // faces follow.
    Command command;
    std::string steps;
    std::string enabled;
  } cases[] = {
      {Command::kUnfold, "ecf-ff-", "0011101"},
      {Command::kUnfold, "ffeDfed", "1000011"},
      {Command::kUnfold, "Defff", "01111"},
      {Command::kUnfold, "eff", "010"},  // Showing the page has ended the direction picking.
      {Command::kRuled, "fc--", "0111"},
      {Command::kGap, "e-", "11"},
  };
  document.activeView = &document.views.back();
  for (const auto& [command, steps, enabled] : cases) {
    Page& page = host.show(command);
    EXPECT_FALSE(page.isOkEnabled());
    // The case before left its picks in the selection and nothing in this loop clears them, so
    // showing the page has to.
    EXPECT_TRUE(document.selection.entries.empty());
    std::string seen;
    for (const char step : steps) {
      if (step == 'f') document.pick(part.face(1));
      if (step == 'e') document.pick(part.edge(1));
      if (step == 'c') document.pick(part.addReferenceCurve({{0, 0, 0}, {1, 0, 0}}));
      // Of the three pages only the unfold page has this box, so D and d belong in its rows alone.
      if (step == 'D' || step == 'd') page.setChecked(kDirectionBox, step == 'D');
      // Removing the entry tells nobody; the report after it is what lets the page look at the
      // selection again. A '-' needs an earlier pick to undo, as `pop_back` on an empty list is
      // undefined.
      if (step == '-') {
        document.selection.entries.pop_back();
        document.reportPick();
      }
      seen += page.isOkEnabled() ? '1' : '0';
    }
    EXPECT_EQ(seen, enabled) << steps;
  }
  EXPECT_TRUE(host.desktop.firstSwitch && host.desktop.secondSwitch);
}

TEST_F(Pages, CancelDrawsNothingAndLeavesNothingForTheNextRun) {
  for (const Command command : kCommands) {
    Page& page = host.show(command);
    document.pick(part.face(1));
    document.pick(part.face(2));
    document.pick(part.edge(1));
    document.pick(part.addReferenceCurve({part.pointOnFace(1, 0.2, 0.2), part.pointOnFace(1)}));
    if (command == Command::kUnfold) page.setChecked(kDirectionBox, true);
    page.pressCancel();
  }
  EXPECT_TRUE(document.sketchManager.sketches().empty());

  perform(host.desktop, document, {.faces = {1}});
  // Four splines are what the face alone gives. A curve that survived one of the cancelled runs
  // would add to them.
  EXPECT_EQ(document.sketchManager.sketches().at(0).splines.size(), 4);
}

// Unchecking the direction box keeps the curves; checking it again copies the selection once more.
TEST_F(Pages, DirectionPickingListsEachObjectOnce) {
  Page& page = host.show(Command::kUnfold);
  HostRefCurve* first =
      part.addReferenceCurve({part.pointOnFace(1, 0.2, 0.2), part.pointOnFace(1)});
  HostRefCurve* second =
      part.addReferenceCurve({part.pointOnFace(1, 0.7, 0.2), part.pointOnFace(1)});
  document.pick(part.face(1));
  document.pick(first);
  page.setChecked(kDirectionBox, true);
  page.setChecked(kDirectionBox, false);
  document.pick(part.face(1));
  document.pick(first);
  document.pick(second);
  page.setChecked(kDirectionBox, true);
  document.pick(part.edge(1));
  ASSERT_TRUE(page.pressOk());
  // `first` is picked before both checks of the box, so it is copied twice, yet it must count
  // once: the face's four splines and two more.
  EXPECT_EQ(document.sketchManager.sketches().at(0).splines.size(), 4 + 2);
}

// A full circle has no vertices. Here it is an edge of another part, as after a pick there.
TEST_F(Pages, ClosedEdgeGivesNoDirection) {
  const auto unopened = host.makeDocument("tube", "tube");
  const standin::Part& tube = unopened->part;
  // Edge numbers can have gaps, so a null edge is passed over before it is described. The search
  // has no upper bound and relies on the tube having a closed edge.
  int closed = 1;
  while (!tube.edge(closed) || !tube.describeEdge(closed)->closed) ++closed;
  HostEdge* circle = tube.edge(closed);
  HostEdge* shared = part.edge(part.directionEdge({1, 2}).value());

  // OK keeps the state that the last open edge gave it, and the run draws only when that edge
  // was also the last picked.
  const struct {
    std::vector<HostEdge*> edges;
    bool enabled;
    // For {shared, circle} the open edge turns OK on and the circle leaves it on, but the run then
    // draws nothing. In the reverse order the run draws, so the total ends at 2.
    bool drawn;
  } cases[] = {
      {{shared}, true, true},
      {{circle}, false, false},
      {{shared, circle}, true, false},
      {{circle, shared}, true, true},
  };
  size_t sketches = 0;
  for (const auto& [edges, enabled, drawn] : cases) {
    SCOPED_TRACE(testing::Message()
                 << edges.size() << " picks, the last closed: " << (edges.back() == circle));
    Page& page = host.show(Command::kUnfold);
    document.pick(part.face(1), part.pointOnFace(1));
    document.pick(part.face(2));
    page.setChecked(kDirectionBox, false);  // It stays checked from the last run.
    page.setChecked(kDirectionBox, true);
    for (HostEdge* edge : edges) document.pick(edge);
    ASSERT_EQ(page.isOkEnabled(), enabled);
    if (!enabled) {
      page.pressCancel();
      continue;
    }
    ASSERT_TRUE(page.pressOk());
    sketches += drawn;
    EXPECT_EQ(document.sketchManager.sketches().size(), sketches);
    // A sketch that is still open would keep the next page from showing, as SayWhyTheyCannotOpen
    // checks.
    document.sketchManager.closeSketch();
  }
  // `unopened` is a local and is destroyed before the fixture's document, whose selection could
  // still refer to the circle.
  document.selection.entries.clear();  // Before the tube goes.
}

// The box takes only numbers in its range, but a host need not keep to that.
TEST_F(Pages, StepsOutsideThePagesRangeRunNothing) {
  // Each comparison with NaN is false, so a check that only asks whether the value is too low or
  // too high would let it through.
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  // The run's limits lie slightly outside those of the box. The unfold page shows 9 to 500, yet
  // 8.1 and 500.05 draw while 8.0 and 500.1 do not; the ruled page shows 10, and 9.1 still draws.
  // The values of 1e300 fit no integer type, and converting them to one is undefined, so they must
  // be refused first.
  const struct {
    Command command;
    double value;
    bool drawn;
  } cases[] = {
      {Command::kUnfold, 8.0, false},    {Command::kUnfold, 8.1, true},
      {Command::kUnfold, 500.05, true},  {Command::kUnfold, 500.1, false},
      {Command::kUnfold, -1e300, false}, {Command::kUnfold, 1e300, false},
      {Command::kUnfold, kNaN, false},   {Command::kRuled, 9.0, false},
      {Command::kRuled, 9.1, true},      {Command::kRuled, 501, false},
  };
  size_t sketches = 0;
  for (const auto& [command, value, drawn] : cases) {
    SCOPED_TRACE(testing::Message() << menuItemOf(command) << " " << value);
    Page& page = host.show(command);
    page.control(HostControlType::kNumberbox, "Unfold Step Number").value = value;
    document.pick(part.face(1));
    // On the ruled page one pick leaves OK disabled and the second enables it.
    if (command == Command::kRuled) document.pick(part.face(2));
    // OK is accepted for refused values too, so only the number of sketches tells the cases apart.
    ASSERT_TRUE(page.pressOk());
    sketches += drawn;
    EXPECT_EQ(document.sketchManager.sketches().size(), sketches);
    document.sketchManager.closeSketch();
  }
}

TEST_F(Pages, SayWhyTheyCannotOpen) {
  for (const Command command : kCommands) {
    document.sketchManager.openSketch();
    EXPECT_EQ(host.desktop.choose(menuItemOf(command)), nullptr);
    document.sketchManager.closeSketch();

    Page& page = host.show(command);
    // The status is set on the page object that `show` returned, so the next `choose` must use
    // that same page again to meet it.
    page.showStatus = HostShowStatus::kNoDocument;
    EXPECT_EQ(host.desktop.choose(menuItemOf(command)), nullptr);
    EXPECT_FALSE(page.isOkEnabled());
    // Taking the dialogs out leaves the list empty, so each command is compared with its own two
    // messages only.
    EXPECT_EQ(std::exchange(reader.dialogs, {}),
              (std::vector<Dialog>{{"Error", "You must exit the current sketch session"},
                                   {"Error", "No document available"}}));
  }
}

TEST_F(Pages, RuledCommandComplainsOfOneFace) {
  Page& page = host.show(Command::kRuled);
  document.pick(part.face(1));
  // The edge counts as the second pick that enables OK, so it is left to the run to find that
  // there is only one face.
  document.pick(part.edge(1));
  ASSERT_TRUE(page.pressOk());
  EXPECT_EQ(
      reader.dialogs,
      (std::vector<Dialog>{
          {"Error",
           "All the surfaces must be ruled surfaces. All surfaces should join side by side!"}}));
  EXPECT_TRUE(document.sketchManager.sketches().empty());
}

// By their places, as the host calls them: the names in the header would hide a slip.
TEST_F(Pages, HandlersAnswerTheHostsQuestions) {
  // Maps a method's place to the argument, counted from 1, through which it answers. Places that
  // are not listed must write nothing.
  const std::map<int, int> answerArgument = {{18, 3}, {19, 1}, {20, 1}, {21, 1},
                                             {22, 5}, {23, 2}, {28, 5}, {30, 2}};
  using Method = HRESULT(STDMETHODCALLTYPE*)(void*, LONG*, LONG*, LONG*, LONG*, LONG*);
  IUnknown* handler = host.show(Command::kRuled).handler.get();
  // A COM object starts with the pointer to its method table, whose first three slots belong to
  // IUnknown. With the shift by 2, place 1 is slot 3, the first method after those. Passing five
  // pointers to every method relies on a calling convention where the caller clears the arguments,
  // as on 64-bit Windows; a method that takes fewer ignores the rest.
  const Method* methods = *reinterpret_cast<Method**>(handler) + 2;
  for (int place = 4; place <= 31; ++place) {
    std::array<LONG, 5> written = {};
    EXPECT_EQ(
        methods[place](handler, &written[0], &written[1], &written[2], &written[3], &written[4]),
        S_OK);
    std::array<LONG, 5> expected = {};
    if (answerArgument.contains(place)) {
      // Places 18 and 30 answer with a 32-bit -1. The others write a 16-bit VARIANT_TRUE, which
      // fills only the low half of the zeroed LONG and so reads 0xFFFF.
      expected[answerArgument.at(place) - 1] = place == 18 || place == 30 ? -1 : 0xFFFF;
    }
    EXPECT_EQ(written, expected) << place;
  }
}

TEST_F(Pages, AboutBoxOpensAndEscapeClosesIt) {
  EXPECT_EQ(standin::invokeByName(*host.addin(), OLESTR("About")), 0);
  EXPECT_EQ(reader.dialogs,
            (std::vector<Dialog>{{"About Skelmar", "Flenvik\nMade by Skelmar\nVersion 0.1"}}));
}

// The "viewer" is reg.exe, which stores one argument where the test can wait for it.
TEST_F(Pages, HelpStartsTheRegisteredViewerWithTheGuide) {
  const WideString guide =
      pathBesideModule(library.module, OLESTR("Tavrel User Guide For Vestrand.pdf"));
  const WideString viewer = OLESTR("reg.exe add HKCU\\Software\\FlenvikViewer /f /ve /d ");
  const WideString padding(2000, 'x');
  const struct {
    WideString command;
    // Empty when help must report failure: the command has no %1, or its program does not exist.
    // Otherwise the guide's path, which contains spaces, must arrive as one argument whether or
    // not the command quotes %1. Only the first %1 is replaced, so the third case keeps its second
    // one as text.
    std::optional<WideString> received;
  } cases[] = {
      {viewer + OLESTR("\"%1\""), guide},
      {viewer + OLESTR("%1"), guide},
      {viewer + OLESTR("\"") + padding + OLESTR(" %1 %1\""),
       padding + OLESTR(" ") + guide + OLESTR(" %1")},
      {viewer + OLESTR("nothing"), std::nullopt},
      {OLESTR("C:\\missing.exe \"%1\""), std::nullopt},
  };

  const ScratchRegistry classes(HKEY_CLASSES_ROOT);
  EXPECT_FALSE(host.show(Command::kUnfold).pressHelp());
  RegistryKey registered;
  registered.create(HKEY_CLASSES_ROOT, OLESTR("AcroExch.Document\\shell\\open\\command"));
  size_t turn = 0;
  for (const auto& [command, received] : cases) {
    SCOPED_TRACE(turn);
    RegistryKey stored;
    stored.create(HKEY_CURRENT_USER, OLESTR("Software\\FlenvikViewer"));
    // Without this the wait below would end at once on the text of the case before, and the first
    // two cases expect the same text.
    RegDeleteValueW(stored.get(), nullptr);
    registered.writeText({}, command);
    // The turn picks the next command each time, so the five cases press the help button of all
    // three pages.
    ASSERT_EQ(host.show(kCommands[turn++ % 3]).pressHelp(), received.has_value());
    if (!received) continue;
    // The viewer runs on its own after `pressHelp` returns. The wait gives it at least 60 seconds,
    // 6000 times 10 ms, and after that the empty text fails the comparison.
    for (int tries = 0; tries < 6000 && !stored.readText(); ++tries) Sleep(10);
    EXPECT_EQ(standin::toUtf8(stored.readText().value_or(WideString())),
              standin::toUtf8(*received));
  }
}

}  // namespace
}  // namespace flenvik::test
