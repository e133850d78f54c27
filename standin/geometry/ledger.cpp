/*
 * Counts calls by name, fails a chosen use of one, and lists by interface the references not
 * returned exactly once.
 */
#include "standin/geometry/ledger.h"

namespace standin {

std::string Ledger::imbalance() const {
  std::string text;
  for (const auto& [name, books] : accounts) {
    if (books.held > 0) text += name + ": " + std::to_string(books.held) + " not released\n";
    if (books.overReleased > 0) {
      text += name + ": " + std::to_string(books.overReleased) + " released too often\n";
    }
  }
  return text;
}

void Ledger::recordCalls() {
  recording = true;
  tallies.clear();
  fault.reset();
  faultMet = false;
}

void Ledger::inject(Fault planned) {
  // Resetting comes first, because it also drops any fault. It turns recording on too, without
  // which `enter` ignores the fault.
  recordCalls();
  fault = std::move(planned);
}

std::optional<Fault::Kind> Ledger::record(std::string_view call, bool givesObject) {
  auto tally = tallies.find(call);
  if (tally == tallies.end()) tally = tallies.emplace(call, CallTally{0, givesObject}).first;
  const long use = ++tally->second.uses;

  if (!fault || fault->call != call || fault->use != use) return std::nullopt;
  // Such a fault passes unmet, so `faultMet` stays false.
  if (fault->kind == Fault::Kind::kNullObject && !givesObject) return std::nullopt;
  faultMet = true;
  return fault->kind;
}

}  // namespace standin
