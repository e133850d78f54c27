#pragma once

#include <ostream>
#include <vector>

#include "survey/record.h"

namespace flenvik::survey {

/// The counts of each row of the table, as Markdown.
void writeTable(const std::vector<Record>& records, std::ostream& out);

/// Every pick that is wrong, held the host, crashed or went over the budget, one to a line, in the
/// order of the records.
void writeFaults(const std::vector<Record>& records, std::ostream& out);

}  // namespace flenvik::survey
