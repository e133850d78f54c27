#pragma once

#include <filesystem>
#include <string>

namespace standin {

/// A file that is either replaced whole or left as it was.
class OutputFile {
 public:
  /// Throws BadRequest when the path plainly cannot be written, or leads to `input`.
  OutputFile(std::string path, const std::string& input);

  /// Throws BadRequest.
  void write(const std::string& content) const;

 private:
  [[noreturn]] void refuse(const std::string& reason) const;

  std::string name;
  std::filesystem::path target;  ///< With its links followed.
  std::filesystem::file_status status;
};

}  // namespace standin
