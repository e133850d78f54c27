/*
 * Carries out one command as a person would: it checks the request against the part, chooses the
 * menu item, makes the picks, sets the controls and presses OK. `perform` is the way in, and the
 * helpers before it each handle one step on the `Page` or the `ViewedDocument`. Faces and edges
 * are checked before the menu item is chosen, so a bad number throws while nothing has been
 * touched. A bad step number can be found only on the page, and throws with the page still open.
 */
#include "standin/application/commands.h"

#include <sstream>

namespace standin {
namespace {

constexpr auto kStepBox = "Unfold Step Number";
constexpr auto kDirectionBox = "Select the Unfold Direction";
constexpr auto kSymmetricBox = "The Surfaces Are Symmetrical";
constexpr auto kInnerBox = "Unfold the inner boundaries";

void checkNumber(const std::string& kind, int number, int count) {
  if (number >= 1 && number <= count) return;
  throw BadRequest("there is no " + kind + " " + std::to_string(number) + ": the part's " + kind +
                   "s are numbered 1 to " + std::to_string(count));
}

void checkEdge(const Part& part, int number) {
  checkNumber("edge", number, part.edgeCount());
  // A number within the count can still have no edge to pick, so the range check alone is not
  // enough.
  if (part.edge(number)) return;
  throw BadRequest("edge " + std::to_string(number) + " cannot be picked: it is a seam or a point");
}

void checkPicks(const Part& part, const Request& request) {
  if (request.faces.empty()) throw BadRequest("no face is given");
  for (const int face : request.faces) checkNumber("face", face, part.faceCount());
  for (const int edge : request.edges) checkEdge(part, edge);
  if (request.direction) checkEdge(part, *request.direction);
}

void enterSteps(Page& page, double steps) {
  Control& box = page.control(HostControlType::kNumberbox, kStepBox);
  if (box.enter(steps)) return;
  std::ostringstream text;
  text << "the step number must be from " << box.minimum << " to " << box.maximum;
  throw BadRequest(text.str());
}

void pickFaces(ViewedDocument& document, const Request& request) {
  const Part& part = document.part;
  for (const int face : request.faces) {
    // With faces 3 and 5 and a point given, 3 is picked at its own point nearest to it, and 5 at
    // whatever point the part offers.
    const bool aimed = request.at && face == request.faces.front();
    document.pick(part.face(face),
                  aimed ? part.nearestPointOnFace(face, *request.at) : part.pointOnFace(face));
  }
}

void pickEdge(ViewedDocument& document, int edge) { document.pick(document.part.edge(edge)); }

// A single face needs none. Where all edges are closed, a person would still try one; it gives no
// direction, and OK stays as it was.
std::optional<int> directionEdgeFor(const Part& part, const Request& request) {
  // For a single face without a given direction this returns the empty `request.direction`, so the
  // direction box stays unchecked.
  if (request.direction || request.faces.size() == 1) return request.direction;
  if (const auto open = part.directionEdge(request.faces)) return open;
  const std::vector<int> closed = part.describeFace(request.faces.front()).edges;
  return closed.empty() ? std::nullopt : std::optional(closed.front());
}

void finishUnfoldPage(Page& page, ViewedDocument& document, const Request& request) {
  for (const int edge : request.edges) pickEdge(document, edge);
  page.setChecked(kSymmetricBox, request.symmetric);

  // The box may still be checked from the last run, but only checking it puts the faces aside.
  page.setChecked(kDirectionBox, false);
  if (const auto edge = directionEdgeFor(document.part, request)) {
    // `setChecked` calls the handler only on a change, and the unchecking above makes sure that
    // this is one.
    page.setChecked(kDirectionBox, true);
    pickEdge(document, *edge);
  }
}

}  // namespace

const char* menuItemOf(Command command) {
  constexpr const char* kItems[] = {"&Unfold Surface", "&Flatten Ruled Surfaces",
                                    "Unfold Gap Surfaces"};
  // The enumerator is the index, so the items must stay in the order of `Command`: `kGap` is 2 and
  // gives the third.
  return kItems[static_cast<int>(command)];
}

Outcome perform(Desktop& desktop, ViewedDocument& document, const Request& request) {
  checkPicks(document.part, request);
  Page* page = desktop.choose(menuItemOf(request.command));
  if (!page) return Outcome::kNoPage;

  // Steps given for the gap command are passed over, because `Page::control` throws for a box that
  // the page lacks.
  if (request.steps && request.command != Command::kGap) enterSteps(*page, *request.steps);
  pickFaces(document, request);
  if (request.command == Command::kUnfold) finishUnfoldPage(*page, document, request);
  if (request.command == Command::kGap) page->setChecked(kInnerBox, request.inner);

  if (page->pressOk()) return Outcome::kOkPressed;
  // A refused OK leaves the page shown, so cancelling is what closes it and tells the handler.
  page->pressCancel();
  return Outcome::kOkDisabled;
}

}  // namespace standin
