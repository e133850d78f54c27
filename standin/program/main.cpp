// The stand-in host as a program: it opens a STEP part, loads the add-in and works one command.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <numeric>

#include "standin/application/commands.h"
#include "standin/application/dialog_reader.h"
#include "standin/document/svg.h"
#include "standin/program/command_line.h"
#include "standin/program/listing.h"
#include "standin/program/output_file.h"

namespace standin {
namespace {

enum ExitCode { kSuccess = 0, kNoSketch = 1, kBadInput = 2, kBrokenSetUp = 3 };

/// Where scripts/run learns how far the program came, so that it can tell the program's own exit
/// code from one that Wine gives a program that did not start, or did not finish.
const char* verdictPath() { return std::getenv("FLENVIK_VERDICT"); }

void recordVerdict(const char* line) {
  if (const char* path = verdictPath()) {
    if (FILE* file = std::fopen(path, "a")) {
      std::fprintf(file, "%s\n", line);
      std::fclose(file);
    }
  }
}

ExitCode finish(ExitCode code) {
  std::fflush(stdout);
  recordVerdict(("exit " + std::to_string(code)).c_str());
  return code;
}

ExitCode complain(ExitCode code, std::string text) {
  std::ranges::replace(text, '\n', ' ');
  std::fprintf(stderr, "flenvik: %s\n", text.c_str());
  return code;
}

// An exception that escapes a callback of the add-in, or a fault in it, would otherwise end the
// program with a code of Wine's, which may look like one of ours, and without a word.
[[noreturn]] void dieOnTermination() {
  complain(kBrokenSetUp, "the stand-in ended on an exception that nothing caught");
  std::_Exit(finish(kBrokenSetUp));
}

LONG WINAPI dieOnFault(EXCEPTION_POINTERS* fault) {
  char text[100];
  std::snprintf(text, sizeof text, "the stand-in or the add-in crashed (exception 0x%08lx)",
                static_cast<unsigned long>(fault->ExceptionRecord->ExceptionCode));
  complain(kBrokenSetUp, text);
  std::_Exit(finish(kBrokenSetUp));
}

void drawProgress(const Progress& progress) {
  constexpr int kWidth = 30;
  std::fputs("\r\033[K", stderr);  // Wipes the line.
  if (!progress.running || progress.upper <= progress.lower) return;
  const int done =
      kWidth * (progress.position - progress.lower) / (progress.upper - progress.lower);
  const std::string bar(std::clamp(done, 0, kWidth), '#');
  std::fprintf(stderr, "[%-*s] %s", kWidth, bar.c_str(), progress.titles.back().c_str());
}

std::string whyNoPattern(const Request& request, Outcome outcome, bool emptySketch,
                         const std::vector<Dialog>& dialogs) {
  std::string text = emptySketch ? "the add-in drew an empty sketch" : "the add-in drew no sketch";
  for (const Dialog& dialog : dialogs) text += "; it says: " + dialog.text;
  if (outcome == Outcome::kNoPage) return text + "; its page did not open";
  if (outcome == Outcome::kOkDisabled) {
    const bool ruled = request.command == Command::kRuled;
    return text + "; OK stays disabled " +
           (ruled ? "until two faces are picked" : "without a direction edge");
  }
  return dialogs.empty() ? text + " (see \"Limits\" in docs/user-guide.md)" : text;
}

void printSummary(const Sketch& sketch) {
  const Extent extent = extentOf(sketch);
  const size_t count = sketch.splines.size();
  std::printf("%s: %zu %s, %.3f x %.3f mm\n", sketch.name.c_str(), count,
              count == 1 ? "spline" : "splines", extent.width(), extent.height());
}

ExitCode runCommand(Job job, const TopoDS_Shape& shape) {
  const OutputFile output(job.output, job.part);
  const Apartment apartment;
  DialogReader reader;
  Ledger ledger;
  Desktop desktop(ledger);
  if (isatty(STDERR_FILENO)) desktop.progressBar.observer = drawProgress;
  if (desktop.loadAddins() != S_OK) return complain(kBrokenSetUp, "the add-in could not be loaded");

  auto& document = desktop.openDocument(std::make_unique<ViewedDocument>(ledger, shape, "part"));
  if (job.allFaces) {
    job.request.faces.resize(document.part.faceCount());
    std::iota(job.request.faces.begin(), job.request.faces.end(), 1);
  }
  const Outcome outcome = perform(desktop, document, job.request);

  const auto& sketches = document.sketchManager.sketches();
  if (sketches.empty() || sketches.back().splines.empty()) {
    return complain(kNoSketch,
                    whyNoPattern(job.request, outcome, !sketches.empty(), reader.dialogs));
  }
  output.write(toSvg(sketches.back()));
  printSummary(sketches.back());
  return kSuccess;
}

ExitCode run() {
  const std::optional<Job> job = parseCommandLine(processArguments());
  if (!job) return kSuccess;
  const KernelShape shape = readStepFile(job->part);
  if (!job->listOnly) return runCommand(*job, *shape);
  Ledger ledger;
  printListing(Part(ledger, *shape));
  return kSuccess;
}

}  // namespace
}  // namespace standin

int main() {
  using namespace standin;
  recordVerdict("started");
  std::set_terminate(dieOnTermination);
  SetUnhandledExceptionFilter(dieOnFault);
  try {
    return finish(run());
  } catch (const BadRequest& error) {
    return finish(complain(kBadInput, error.what()));
  } catch (const PartError& error) {
    return finish(complain(kBadInput, error.what()));
  } catch (const std::exception& error) {
    return finish(complain(kBrokenSetUp, error.what()));
  } catch (...) {
    // The kernel's exceptions are of a family of their own.
    return finish(complain(kBadInput, "the part's geometry is damaged"));
  }
}
