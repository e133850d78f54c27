#include "survey/report.h"

#include <algorithm>
#include <iomanip>
#include <string>

namespace flenvik::survey {
namespace {

struct Counts {
  int picks = 0;
  int sound = 0;
  int refused = 0;
  int wrong = 0;
  int wrongWithExactPattern = 0;
  int overBudget = 0;
  int held = 0;
  int crashed = 0;
};

bool hasExactPattern(const Record& record) { return record.reason.starts_with("exact pattern"); }

Counts countsOf(const std::vector<Record>& records, Row row) {
  Counts counts;
  for (const Record& record : records) {
    if (rowOf(record.pick) != row) continue;
    ++counts.picks;
    counts.sound += record.outcome == Outcome::kSound;
    counts.refused += record.outcome == Outcome::kRefused;
    counts.wrong += record.outcome == Outcome::kWrong;
    counts.wrongWithExactPattern += record.outcome == Outcome::kWrong && hasExactPattern(record);
    counts.held += record.outcome == Outcome::kHeld;
    counts.crashed += record.outcome == Outcome::kCrashed;
    counts.overBudget += overBudget(record);
  }
  return counts;
}

}  // namespace

void writeTable(const std::vector<Record>& records, std::ostream& out) {
  out << "| command | picks | sound | refused | wrong (with an exact pattern) | over budget | held "
         "the host | crashed |\n"
         "|---|---|---|---|---|---|---|---|\n";
  for (const Row row : kAllRows) {
    const Counts counts = countsOf(records, row);
    out << "| " << nameOf(row) << " | " << counts.picks << " | " << counts.sound << " | "
        << counts.refused << " | " << counts.wrong << " (" << counts.wrongWithExactPattern << ") | "
        << counts.overBudget << " | " << counts.held << " | " << counts.crashed << " |\n";
  }
}

void writeFaults(const std::vector<Record>& records, std::ostream& out) {
  const auto isFault = [](const Record& record) {
    return record.outcome == Outcome::kWrong || record.outcome == Outcome::kHeld ||
           record.outcome == Outcome::kCrashed || overBudget(record);
  };
  out << std::fixed;
  for (const Record& record : records) {
    if (!isFault(record)) continue;
    std::string faces;
    for (const int face : record.pick.faces)
      faces += (faces.empty() ? "" : ",") + std::to_string(face);
    out << record.model << "  " << record.pick.command << " --faces " << faces << "  "
        << nameOf(record.outcome) << (overBudget(record) ? ", over budget" : "") << "  "
        << std::setprecision(2) << record.seconds << " s, " << std::setprecision(0)
        << record.megabytes << " MB  " << record.reason << '\n';
  }
}

}  // namespace flenvik::survey
