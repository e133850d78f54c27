/*
 * Turns records into lines of tab-separated text and back, and holds the tests for budget and
 * least size. Worker processes pass their results to the parent through these lines, and a later
 * comparison reads them again, so toLine and fromLine must keep the same fields in the same order.
 */
#include "survey/record.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace flenvik::survey {
namespace {

// Indexed by the value of the enumerator, and cast back from the index when read, so the order
// must be that of Outcome.
constexpr std::array kOutcomeNames = {"sound", "refused", "wrong", "held", "crashed"};
constexpr std::array kCommandNames = {"unfold", "ruled", "gap"};

/// Model, command, faces, steps, size, outcome, seconds, megabytes, extent, reason.
constexpr size_t kFields = 10;

/// Follows the faces of a known pick.
constexpr std::string_view kKnownMark = "!";

template <typename Names>
int indexIn(const Names& names, const std::string& name) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (name == names[i]) return static_cast<int>(i);
  }
  throw std::invalid_argument("not a survey record: " + name);
}

std::string facesText(const test::FaceNumbers& faces) {
  std::string text;
  for (const int face : faces) text += (text.empty() ? "" : ",") + std::to_string(face);
  return text;
}

}  // namespace

// Either limit alone is enough, and a value exactly at the limit is still within it.
bool overBudget(const Record& record) {
  return record.seconds > kBudgetSeconds || record.megabytes > kBudgetMegabytes;
}

bool isJudged(const Record& record) { return record.extent >= kLeastExtent; }

std::string nameOf(Outcome outcome) { return kOutcomeNames[static_cast<int>(outcome)]; }

// The reason comes last because the reader takes that field up to the end of the line: it may hold
// tabs, but not a line break. Numbers keep the stream's default six significant digits.
std::string toLine(const Record& record) {
  std::ostringstream line;
  line << record.model << '\t' << kCommandNames[static_cast<int>(record.pick.command)] << '\t'
       << facesText(record.pick.faces) << (record.pick.known ? kKnownMark : std::string_view())
       << '\t' << record.pick.steps << '\t' << record.size << '\t' << nameOf(record.outcome) << '\t'
       << record.seconds << '\t' << record.megabytes << '\t' << record.extent << '\t'
       << record.reason;
  return line.str();
}

Record fromLine(const std::string& line) {
  std::istringstream fields(line);
  std::array<std::string, kFields> field;
  for (size_t i = 0; i < field.size(); ++i) {
    // The last field may fail to read, since a record with an empty reason ends right after its
    // tab. Any earlier field that is missing makes the line invalid.
    if (!std::getline(fields, field[i], i + 1 < field.size() ? '\t' : '\n') &&
        i + 1 < field.size()) {
      throw std::invalid_argument("not a survey record: " + line);
    }
  }
  Record record;
  record.model = field[0];
  record.pick.command = static_cast<test::Command>(indexIn(kCommandNames, field[1]));
  // "163,147!" gives a known pick on faces 163 and 147, in that order; the first is the one picked
  // on.
  record.pick.known = field[2].ends_with(kKnownMark);
  if (record.pick.known) field[2].resize(field[2].size() - kKnownMark.size());
  std::istringstream faces(field[2]);
  for (std::string face; std::getline(faces, face, ',');)
    record.pick.faces.push_back(std::stoi(face));
  record.pick.steps = std::stoi(field[3]);
  record.size = std::stod(field[4]);
  record.outcome = static_cast<Outcome>(indexIn(kOutcomeNames, field[5]));
  record.seconds = std::stod(field[6]);
  record.megabytes = std::stod(field[7]);
  record.extent = std::stod(field[8]);
  record.reason = field[9];
  return record;
}

}  // namespace flenvik::survey
