#pragma once

#include <objbase.h>

#include <string>
#include <vector>

namespace standin {

struct Dialog {
  std::string title;
  std::string text;  ///< Of all its labels, a line for each.

  bool operator==(const Dialog&) const = default;
};

/// While it lives, each dialog or message box that this thread opens is read and then closed with
/// the Escape key, so that nothing waits for a click. There can be one at a time.
class DialogReader {
 public:
  DialogReader();
  DialogReader(const DialogReader&) = delete;
  DialogReader& operator=(const DialogReader&) = delete;
  ~DialogReader();

  std::vector<Dialog> dialogs;

 private:
  UINT_PTR timer;
};

}  // namespace standin
