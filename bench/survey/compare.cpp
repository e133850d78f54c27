#include "survey/compare.h"

#include <map>
#include <sstream>
#include <tuple>

#include "survey/report.h"

namespace flenvik::survey {
namespace {

constexpr const char* kNotTaken = "not taken";

/// A pick at one size.
using PickKey = std::tuple<Row, double, std::string, bool, test::FaceNumbers>;

PickKey keyOf(const Record& record) {
  return {rowOf(record.pick), record.size, record.model, record.pick.known, record.pick.faces};
}

std::map<PickKey, const Record*> byPick(const std::vector<Record>& records) {
  std::map<PickKey, const Record*> picks;
  for (const Record& record : records) picks[keyOf(record)] = &record;
  return picks;
}

}  // namespace

void writeComparison(const std::vector<Record>& before, const std::vector<Record>& after,
                     std::ostream& out) {
  const std::map<PickKey, const Record*> old = byPick(before);
  const std::map<PickKey, const Record*> now = byPick(after);

  using Change = std::pair<std::string, std::string>;
  // By row, size and whether the picks are judged there.
  std::map<std::tuple<Row, double, bool>, std::map<Change, int>> changes;
  std::ostringstream list;
  const auto note = [&](const PickKey& key, const Record* was, const Record* is) {
    const Change change{was ? nameOf(was->outcome) : kNotTaken,
                        is ? nameOf(is->outcome) : kNotTaken};
    const Record& any = was ? *was : *is;
    ++changes[{std::get<Row>(key), std::get<double>(key), isJudged(any)}][change];
    if (change.first == change.second || !was || !is) return;
    list << any.model << " at " << sizeName(any.size) << "  " << pickText(any)
         << (any.pick.known ? " (known)" : "") << (isJudged(any) ? "" : " (under 2 mm)") << "  "
         << change.first << " -> " << change.second << '\n';
    if (was && !was->reason.empty()) list << "    before: " << was->reason << '\n';
    if (is && !is->reason.empty()) list << "    after:  " << is->reason << '\n';
  };
  for (const auto& [key, was] : old) {
    const auto found = now.find(key);
    note(key, was, found == now.end() ? nullptr : found->second);
  }
  for (const auto& [key, is] : now) {
    if (!old.contains(key)) note(key, nullptr, is);
  }

  out << "| row | size | unchanged | changes (before -> after: picks) | in one run only |\n"
         "|---|---|---|---|---|\n";
  for (const auto& [rowSizeAndJudged, counts] : changes) {
    const auto& [row, size, judged] = rowSizeAndJudged;
    int unchanged = 0;
    int inOne = 0;
    std::ostringstream moved;
    for (const auto& [change, picks] : counts) {
      if (change.first == change.second) {
        unchanged += picks;
        continue;
      }
      if (change.first == kNotTaken || change.second == kNotTaken) {
        inOne += picks;
        continue;
      }
      moved << (moved.tellp() > 0 ? ", " : "") << change.first << " -> " << change.second << ": "
            << picks;
    }
    out << "| " << nameOf(row) << (judged ? "" : ", under 2 mm") << " | " << sizeName(size) << " | "
        << unchanged << " | " << moved.str() << " | " << inOne << " |\n";
  }
  out << "\nEach pick that changed (of those that both runs took):\n" << list.str();
}

}  // namespace flenvik::survey
