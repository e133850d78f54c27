/*
 * Starts one of three unfolding commands from a Command value, and runs it under the checks that
 * the survival tests share.
 */
#include "survival/commands.h"

#include <algorithm>

#include "faceunfold/ruled_command.h"
#include "faceunfold/unfold_command.h"
#include "gapunfold/gap_command.h"

namespace flenvik::test {

bool startCommand(Command command, HostApp& app, const UnfoldSelection& selection,
                  UnfoldOptions& options) {
  if (command == Command::kUnfold) return unfoldSurfaces(app, selection, options);
  if (command == Command::kRuled) return checkRuledAndUnfold(app, selection.faces, options);
  return unfoldGapSurfaces(app, selection.faces, options, false);
}

std::ostream& operator<<(std::ostream& out, Command command) {
  constexpr const char* kNames[] = {"unfold", "ruled", "gap"};
  // Indexed by the enumerator's value, so the names must keep the enum's order: kGap is 2 and
  // prints "gap".
  return out << kNames[static_cast<int>(command)];
}

bool runCommand(Command command, TestHost& host, const UnfoldSelection& selection,
                UnfoldOptions options) {
  const int sketchesBefore = host.sketchCount();
  // The command may write to its options; as they came in by value, only this run's copy changes.
  const bool drew = startCommand(command, host.app, selection, options);
  host.document.sketchManager.closeSketch();

  host.expectIdle();
  // A test may reuse one host, so only a sketch added by this run is judged, even when the command
  // returned false.
  if (host.sketchCount() > sketchesBefore) {
    for (const standin::Polyline& spline : host.sketch().splines) {
      EXPECT_TRUE(std::ranges::all_of(spline, standin::isFinite));
    }
  } else {
    EXPECT_FALSE(drew) << "Success was reported without a sketch.";
  }
  return drew;
}

}  // namespace flenvik::test
