#pragma once

#include <ostream>
#include <vector>

#include "survey/record.h"

namespace flenvik::survey {

/// The sizes of the records, in the order in which they first come.
std::vector<double> sizesOf(const std::vector<Record>& records);

/// "1", "1/20", "20".
std::string sizeName(double size);

/// The counts of each row of the table at each size, as Markdown.
void writeTable(const std::vector<Record>& records, std::ostream& out);

/// Each row with its sound, refused and wrong picks at every size side by side, as Markdown.
void writeSizes(const std::vector<Record>& records, std::ostream& out);

/// The picks whose verdict differs between sizes, and how many of those sound at size 1 stay
/// sound at each other size.
void writeChanges(const std::vector<Record>& records, std::ostream& out);

/// Every pick that is wrong, held the host, crashed or went over the budget, one to a line, in the
/// order of the records.
void writeFaults(const std::vector<Record>& records, std::ostream& out);

/// The pick as `scripts/run` takes it, with its step and size: "unfold --faces 1,2 --steps 30".
std::string pickText(const Record& record);

}  // namespace flenvik::survey
