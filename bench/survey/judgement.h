#pragma once

#include <string>

#include "support/test_host.h"
#include "survey/record.h"

namespace flenvik::survey {

/// The page's own step number, which a person leaves as it is.
constexpr int kSteps = 100;

/// Runs the pick in a child process, as its page would start it on this host, and judges the
/// pattern with the tests' checker. The host is left as it was, since the child has its own copy.
Record surveyPick(test::TestHost& host, const std::string& model, const Pick& pick);

}  // namespace flenvik::survey
