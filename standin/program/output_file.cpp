/*
 * Checks an output path when the object is made, so that a bad name fails before the add-in's work
 * begins, and writes the content later. An ordinary file is replaced through a draft beside it, so
 * a failed write leaves the old one as it was.
 */
#include "standin/program/output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "standin/application/commands.h"

namespace standin {
namespace {

namespace fs = std::filesystem;

bool writeAll(const fs::path& path, const std::string& content) {
  std::ofstream file(path, std::ios::binary);
  file << content;
  // Closed before the test, since buffered content may fail only when it is flushed.
  file.close();
  return !file.fail();
}

}  // namespace

OutputFile::OutputFile(std::string path, const std::string& input) : name(std::move(path)) {
  if (name.empty()) throw BadRequest("the name of the output file is empty");
  std::error_code error;
  target = fs::weakly_canonical(fs::absolute(name), error);
  if (error) refuse(error.message());
  status = fs::status(target, error);

  if (fs::is_directory(status) || !target.has_filename()) refuse("it is a folder");
  if (fs::equivalent(target, input, error)) refuse("it is the part itself");
  if (!fs::is_directory(target.parent_path(), error)) refuse("its folder does not exist");
  // A file yet to be made needs a writable folder instead.
  const fs::path nearest = fs::exists(status) ? target : target.parent_path();
  if (access(nearest.c_str(), W_OK) != 0) refuse(std::strerror(errno));
}

void OutputFile::write(const std::string& content) const {
  // A device or a pipe must stay what it is.
  if (fs::is_other(status)) {
    if (!writeAll(target, content)) refuse(std::strerror(errno));
    return;
  }

  // In the target's own folder, because a rename cannot cross file systems.
  const fs::path draft = target.parent_path() / (".flenvik-" + std::to_string(getpid()) + ".tmp");
  std::error_code error;
  if (!writeAll(draft, content)) error.assign(errno, std::generic_category());
  if (!error && fs::exists(status)) fs::permissions(draft, status.permissions(), error);
  if (!error) fs::rename(draft, target, error);
  if (error) {
    unlink(draft.c_str());
    refuse(error.message());
  }
}

void OutputFile::refuse(const std::string& reason) const {
  throw BadRequest(name + " cannot be written: " + reason);
}

}  // namespace standin
