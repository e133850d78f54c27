/*
 * Turns the records of a survey run into Markdown tables and plain lists, writing each to the
 * stream the caller gives. The two count tables share `countsOf`, which groups records by row and
 * then size and keeps picks too small to judge apart from the rest. Columns follow `sizesOf`, the
 * order in which sizes first come, because the maps themselves sort sizes by value. `writeChanges`
 * groups the same records by pick instead, to compare one pick with itself across sizes, while
 * `writeFaults` walks them singly. No state is kept between calls.
 */
#include "survey/report.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>

namespace flenvik::survey {
namespace {

/// The least size at which a pick that is sound at full size is counted as one that should stay
/// sound.
constexpr double kLeastComparedExtent = 5;

// Each record adds to exactly one `Counts`. The outcome fields exclude one another, but
// `overBudget` is counted whatever the outcome, so the fields can add up to more than `picks`.
struct Counts {
  int picks = 0;
  int sound = 0;
  int refused = 0;
  int wrong = 0;
  // A part of `wrong`, not an addition to it.
  int wrongWithExactPattern = 0;
  int overBudget = 0;
  int held = 0;
  int crashed = 0;
};

// Rests on the wording of the reason: a record whose text begins in any other way is not counted
// as having an exact pattern.
bool hasExactPattern(const Record& record) { return record.reason.starts_with("exact pattern"); }

void count(const Record& record, Counts& counts) {
  ++counts.picks;
  // Each comparison adds 1 when it holds and 0 when it does not.
  counts.sound += record.outcome == Outcome::kSound;
  counts.refused += record.outcome == Outcome::kRefused;
  counts.wrong += record.outcome == Outcome::kWrong;
  counts.wrongWithExactPattern += record.outcome == Outcome::kWrong && hasExactPattern(record);
  counts.held += record.outcome == Outcome::kHeld;
  counts.crashed += record.outcome == Outcome::kCrashed;
  counts.overBudget += overBudget(record);
}

/// Of the picks judged, and of those under `kLeastExtent` across.
struct RowCounts {
  Counts judged;
  Counts tooSmall;
};

/// The counts of each row at each size.
std::map<Row, std::map<double, RowCounts>> countsOf(const std::vector<Record>& records) {
  std::map<Row, std::map<double, RowCounts>> counts;
  for (const Record& record : records) {
    // Indexing creates a zeroed entry on first use, so a row whose picks are all too small at a
    // size still has an entry there, with `judged` at zero.
    RowCounts& row = counts[rowOf(record.pick)][record.size];
    count(record, isJudged(record) ? row.judged : row.tooSmall);
  }
  return counts;
}

// With 7 sound, 2 refused, 1 wrong, 1 held and 1 crashed this gives "7 / 2 / 1, 2 held or
// crashed". The trailing parts appear only when their counts are above zero.
void writeShortly(const Counts& counts, std::ostream& out) {
  out << counts.sound << " / " << counts.refused << " / " << counts.wrong;
  if (counts.held + counts.crashed > 0)
    out << ", " << counts.held + counts.crashed << " held or crashed";
  if (counts.overBudget > 0) out << ", " << counts.overBudget << " over budget";
}

/// A pick without its size.
using PickKey = std::tuple<std::string, Row, bool, test::FaceNumbers>;

// The size is left out on purpose of the grouping: records of one pick at several sizes must get
// equal keys for `writeChanges` to compare them.
PickKey keyOf(const Record& record) {
  return {record.model, rowOf(record.pick), record.pick.known, record.pick.faces};
}

}  // namespace

std::vector<double> sizesOf(const std::vector<Record>& records) {
  std::vector<double> sizes;
  for (const Record& record : records) {
    // Sizes are compared exactly, here and in the map lookups, so records of one size must carry
    // the very same double.
    if (std::ranges::count(sizes, record.size) == 0) sizes.push_back(record.size);
  }
  return sizes;
}

std::string sizeName(double size) {
  std::ostringstream name;
  const double inverse = std::round(1 / size);
  // For 0.05 the rounded inverse is 20 and 20 * 0.05 is 1 within the tolerance, giving "1/20". For
  // 0.3 the inverse rounds to 3 and 3 * 0.3 is 0.9, so the size is written as "0.3".
  if (size < 1 && std::abs(inverse * size - 1) < 1e-9) {
    name << "1/" << inverse;
  } else {
    name << size;
  }
  return name.str();
}

// The size is not in the text, so `writeChanges` and `writeFaults` write it themselves. Steps
// appear only for a command that takes them with this number of faces.
std::string pickText(const Record& record) {
  std::ostringstream text;
  text << record.pick.command << " --faces ";
  for (const int face : record.pick.faces)
    text << face << (face == record.pick.faces.back() ? "" : ",");
  if (takesSteps(record.pick.command, record.pick.faces.size()))
    text << " --steps " << record.pick.steps;
  return text.str();
}

void writeTable(const std::vector<Record>& records, std::ostream& out) {
  out << "| row | size | picks | sound | refused | wrong (with an exact pattern) | over budget | "
         "held the host | crashed | under 2 mm: picks (sound / refused / wrong) |\n"
         "|---|---|---|---|---|---|---|---|---|---|\n";
  const std::vector<double> sizes = sizesOf(records);
  for (const auto& [row, bySize] : countsOf(records)) {
    for (const double size : sizes) {
      const auto found = bySize.find(size);
      // A row that was not run at this size gets no line at all; `writeSizes` leaves an empty cell
      // instead, since its columns are fixed.
      if (found == bySize.end()) continue;
      const Counts& counts = found->second.judged;
      const Counts& tooSmall = found->second.tooSmall;
      out << "| " << nameOf(row) << " | " << sizeName(size) << " | " << counts.picks << " | "
          << counts.sound << " | " << counts.refused << " | " << counts.wrong << " ("
          << counts.wrongWithExactPattern << ") | " << counts.overBudget << " | " << counts.held
          << " | " << counts.crashed << " | " << tooSmall.picks << " (";
      writeShortly(tooSmall, out);
      out << ") |\n";
    }
  }
}

void writeSizes(const std::vector<Record>& records, std::ostream& out) {
  const std::vector<double> sizes = sizesOf(records);
  out << "| row | picks |";
  for (const double size : sizes) out << " size " << sizeName(size) << " |";
  out << "\n|---|---|";
  for (size_t i = 0; i < sizes.size(); ++i) out << "---|";
  out << '\n';
  for (const auto& [row, bySize] : countsOf(records)) {
    int picks = 0;
    // The same pick may come back at each size, so the largest count is taken, not the sum: 40
    // picks at size 1 and 38 at size 1/20 show as 40.
    for (const auto& [size, counts] : bySize)
      picks = std::max(picks, counts.judged.picks + counts.tooSmall.picks);
    out << "| " << nameOf(row) << " | " << picks << " |";
    for (const double size : sizes) {
      const auto found = bySize.find(size);
      if (found != bySize.end()) {
        out << ' ';
        writeShortly(found->second.judged, out);
        if (found->second.tooSmall.picks > 0) {
          out << "; under 2 mm: ";
          writeShortly(found->second.tooSmall, out);
        }
      }
      out << " |";
    }
    out << '\n';
  }
  out << "\n(sound / refused / wrong, of the picks at least " << kLeastExtent
      << " mm across at that size; those under it are run and judged too, but counted apart.)\n";
}

void writeChanges(const std::vector<Record>& records, std::ostream& out) {
  const std::vector<double> sizes = sizesOf(records);
  std::map<PickKey, std::map<double, const Record*>> picks;
  // The map points into `records`, which must stay unchanged while it is used. If a pick occurs
  // twice at one size, the later record replaces the earlier.
  for (const Record& record : records) picks[keyOf(record)][record.size] = &record;

  // Of the picks sound at size 1 and at least kLeastComparedExtent across at the other size.
  std::map<Row, std::map<double, std::pair<int, int>>> kept;
  // The list is gathered here first because its count is written above it.
  std::ostringstream changed;
  int changes = 0;
  for (const auto& [key, bySize] : picks) {
    const auto full = bySize.find(1.0);
    std::vector<Outcome> judged;
    for (const auto& [size, record] : bySize) {
      if (isJudged(*record)) judged.push_back(record->outcome);
      // The extent tested is the one at the other size, not at size 1. A pick with no record at
      // size 1, or one not sound there, has nothing to be measured against.
      if (full == bySize.end() || size == 1 || full->second->outcome != Outcome::kSound ||
          record->extent < kLeastComparedExtent)
        continue;
      // First is how many stayed sound, second how many were compared: 9 of 10 is the pair (9,
      // 10).
      std::pair<int, int>& soundOfAll = kept[std::get<Row>(key)][size];
      ++soundOfAll.second;
      soundOfAll.first += record->outcome == Outcome::kSound;
    }
    // Only verdicts at sizes where the pick is judged count. With none judged, `all_of` is true
    // without calling the lambda, so `judged[0]` is never read from an empty vector.
    if (std::ranges::all_of(judged, [&](Outcome outcome) { return outcome == judged[0]; }))
      continue;
    ++changes;
    // A key exists only once a record is stored under it, so there is a first entry: the one of
    // the smallest size. The steps that `pickText` shows are that record's.
    const Record& any = *bySize.begin()->second;
    changed << any.model << "  " << pickText(any) << (any.pick.known ? " (known)" : "") << " ";
    for (const double size : sizes) {
      const auto found = bySize.find(size);
      if (found == bySize.end()) continue;
      changed << " " << sizeName(size) << ": " << nameOf(found->second->outcome)
              << (isJudged(*found->second) ? "" : " (under 2 mm)");
    }
    changed << '\n';
  }
  out << "Sound at size 1 and sound at another size, of the picks sound at size 1 that are at "
         "least "
      << kLeastComparedExtent << " mm across there:\n\n| row |";
  // Size 1 would be compared with itself, so it has no column. The heading, the rule and the rows
  // must all skip it, or the cells shift.
  for (const double size : sizes) {
    if (size != 1) out << " size " << sizeName(size) << " |";
  }
  out << "\n|---|";
  for (const double size : sizes) out << (size != 1 ? "---|" : "");
  out << '\n';
  for (const auto& [row, bySize] : kept) {
    out << "| " << nameOf(row) << " |";
    for (const double size : sizes) {
      if (size == 1) continue;
      const auto found = bySize.find(size);
      if (found == bySize.end()) {
        out << " |";
        continue;
      }
      out << ' ' << found->second.first << " of " << found->second.second << " |";
    }
    out << '\n';
  }
  out << "\n"
      << changes
      << " picks change their verdict between the sizes at which they are at least 2 mm across:\n"
      << changed.str();
}

void writeFaults(const std::vector<Record>& records, std::ostream& out) {
  // Going over the budget is enough by itself, so a sound pick can be listed too.
  const auto isFault = [](const Record& record) {
    return record.outcome == Outcome::kWrong || record.outcome == Outcome::kHeld ||
           record.outcome == Outcome::kCrashed || overBudget(record);
  };
  // With fixed notation the precision counts decimals, so 1.5 seconds prints as "1.50 s". The
  // setting stays on `out` after the call; `sizeName` formats in a stream of its own and is not
  // touched by it.
  out << std::fixed;
  for (const Record& record : records) {
    if (!isFault(record)) continue;
    out << record.model << " at " << sizeName(record.size) << "  " << pickText(record) << "  "
        << nameOf(record.outcome) << (overBudget(record) ? ", over budget" : "") << "  "
        << std::setprecision(2) << record.seconds << " s, " << std::setprecision(0)
        << record.megabytes << " MB, " << std::setprecision(3) << record.extent << " mm across"
        << (isJudged(record) ? "" : " (under 2 mm)") << "  " << record.reason << '\n';
  }
}

}  // namespace flenvik::survey
