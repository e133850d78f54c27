#pragma once

#include <string>

#include "survey/picks.h"

namespace flenvik::survey {

enum class Outcome {
  kSound,    ///< Drawn, closed, crossing nowhere, no edge wildly off, and true where it is known.
  kRefused,  ///< Nothing drawn.
  kWrong,    ///< Drawn, and not sound.
  kHeld,     ///< Cut off: it would have held the host for minutes or gigabytes.
  kCrashed,
};

/// The least size judged: the diagonal of the box of the picked faces, in millimetres. Smaller
/// picks are run and judged too, but counted apart, since the engines' precision runs out there.
constexpr double kLeastExtent = 2;

/// What the survey found for one pick.
struct Record {
  std::string model;
  Pick pick;
  double size = 1;  ///< The model is scaled by this much.
  Outcome outcome = Outcome::kRefused;
  double seconds = 0;    ///< The command's processor time.
  double megabytes = 0;  ///< The peak of the process that ran it, with the part loaded.
  double extent = 0;     ///< Of the picked faces at this size: the diagonal of their box, in mm.
  std::string reason;    ///< Why it is not sound, or what it spent; with its figures.
};

/// What a command may spend on these machines.
constexpr double kBudgetSeconds = 10;
constexpr double kBudgetMegabytes = 1024;

bool overBudget(const Record& record);

/// Whether the picked faces are at least `kLeastExtent` across.
bool isJudged(const Record& record);

std::string nameOf(Outcome outcome);

/// One line of tab-separated fields, and back. `fromLine` throws std::invalid_argument on a line
/// that `toLine` did not write.
std::string toLine(const Record& record);
Record fromLine(const std::string& line);

}  // namespace flenvik::survey
