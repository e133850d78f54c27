#pragma once

#include <memory>
#include <stdexcept>
#include <string>

class TopoDS_Shape;

namespace standin {

/// A shape of the kernel, in millimetres. Its holders need none of the kernel's headers.
using KernelShape = std::shared_ptr<const TopoDS_Shape>;

/// A part cannot be read, written or used. The text is meant for the user.
struct PartError : std::runtime_error {
  using runtime_error::runtime_error;
};

/// The path is UTF-8. Throws PartError unless the file is whole and holds a face.
KernelShape readStepFile(const std::string& path);

/// Throws PartError when the file cannot be written.
void writeStepFile(const TopoDS_Shape& shape, const std::string& path);

}  // namespace standin
