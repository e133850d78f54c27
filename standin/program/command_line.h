#pragma once

#include <optional>
#include <string>
#include <vector>

#include "standin/application/commands.h"

namespace standin {

/// What the program was asked to do. Paths are UTF-8.
struct Job {
  std::string part;
  bool listOnly = false;
  Request request;
  bool allFaces = false;
  std::string output;
};

/// The process's arguments in UTF-8, without its name. Those of `main` have lost what the ANSI code
/// page lacks. Throws BadRequest.
std::vector<std::string> processArguments();

/// Nothing when help was asked for, and has been printed. Throws BadRequest.
std::optional<Job> parseCommandLine(std::vector<std::string> arguments);

}  // namespace standin
