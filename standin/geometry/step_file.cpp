#include "standin/geometry/step_file.h"

#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace standin {
namespace {

constexpr std::string_view kFirstKeyword = "ISO-10303-21";
constexpr std::string_view kLastKeyword = "END-ISO-10303-21";

/// While it lives, the kernel's reports do not reach the console.
class Silence {
 public:
  Silence() : console(std::cout.rdbuf(discarded.rdbuf())) {
    Message::DefaultMessenger()->ChangePrinters().Clear();
  }
  Silence(const Silence&) = delete;
  Silence& operator=(const Silence&) = delete;
  ~Silence() { std::cout.rdbuf(console); }

 private:
  std::ostringstream discarded;
  std::streambuf* console;
};

[[noreturn]] void refuse(const std::string& path, const std::string& reason) {
  throw PartError(path + ": " + reason);
}

std::string readStepText(const std::string& path) {
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) refuse(path, "no such file");
  if (std::filesystem::is_directory(path, ignored)) refuse(path, "a folder, not a STEP file");
  const std::ifstream file(path, std::ios::binary);
  if (!file) refuse(path, "the file cannot be read");
  std::ostringstream content;
  content << file.rdbuf();

  std::string text = std::move(content).str();
  if (text.empty()) refuse(path, "the file is empty");
  if (text.find(kFirstKeyword) == std::string::npos) refuse(path, "not a STEP file");
  if (text.rfind(kLastKeyword) == std::string::npos) refuse(path, "the STEP file is cut off");
  return text;
}

}  // namespace

KernelShape readStepFile(const std::string& path) {
  std::istringstream text(readStepText(path));
  const Silence silence;
  try {
    STEPControl_Reader reader;
    if (reader.ReadStream("part", text) != IFSelect_RetDone) {
      refuse(path, "the STEP file is damaged");
    }
    reader.TransferRoots();
    const TopoDS_Shape shape = reader.OneShape();
    if (shape.IsNull() || !TopExp_Explorer(shape, TopAbs_FACE).More()) {
      refuse(path, "the STEP file holds no faces");
    }
    return std::make_shared<TopoDS_Shape>(shape);
  } catch (const Standard_Failure&) {
    refuse(path, "the STEP file is damaged");
  }
}

void writeStepFile(const TopoDS_Shape& shape, const std::string& path) {
  const Silence silence;
  STEPControl_Writer writer;
  if (writer.Transfer(shape, STEPControl_AsIs) != IFSelect_RetDone ||
      writer.Write(path.c_str()) != IFSelect_RetDone) {
    refuse(path, "the file cannot be written");
  }
}

}  // namespace standin
