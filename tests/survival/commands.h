#pragma once

#include <ostream>

#include "support/test_host.h"

namespace flenvik::test {

enum class Command { kUnfold, kRuled, kGap };

constexpr Command kAllCommands[] = {Command::kUnfold, Command::kRuled, Command::kGap};

std::ostream& operator<<(std::ostream& out, Command command);

/// Calls the command with what its page hands over, and gives its result.
bool startCommand(Command command, HostApp& app, const UnfoldSelection& selection,
                  UnfoldOptions& options);

/// Runs a command as its page would, and leaves the sketch as a person would. Fails the test when
/// the command leaves anything behind but a sketch of finite points. Gives the command's result.
bool runCommand(Command command, TestHost& host, const UnfoldSelection& selection,
                UnfoldOptions options);

}  // namespace flenvik::test
