// Flenvik's commands as a person carries them out: menu, picks, controls, OK.

#pragma once

#include <optional>
#include <stdexcept>
#include <vector>

#include "standin/application/desktop.h"

namespace standin {

enum class Command { kUnfold, kRuled, kGap };

/// Faces and edges go by their numbers in the part. A command ignores what its page does not have.
struct Request {
  Command command = Command::kUnfold;
  std::vector<int> faces = {};
  std::optional<Point> at = {};  ///< In millimetres. The first face is picked at its nearest point.
  std::optional<int> direction = {};
  std::vector<int> edges = {};
  std::optional<double> steps = {};
  bool symmetric = false;
  bool inner = false;
};

/// Something was asked for that a person could not do. The text is meant for the user.
struct BadRequest : std::runtime_error {
  using runtime_error::runtime_error;
};

enum class Outcome { kNoPage, kOkDisabled, kOkPressed };

const char* menuItemOf(Command command);

/// `document` must be the active one. A new sketch is left open, as the add-in leaves it.
Outcome perform(Desktop& desktop, ViewedDocument& document, const Request& request);

}  // namespace standin
