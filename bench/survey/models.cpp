/*
 * Lists the sample models and turns each into the STEP shape that the survey's host loads. A model
 * goes through the reader for its extension, is scaled when asked, written to a STEP file and read
 * back, so that brep and IGES models reach the host by the same path as STEP ones. The written
 * files stay in the folder under the model's name and size, and later calls read them without
 * converting again.
 */
#include "survey/models.h"

#include <unistd.h>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <IGESControl_Reader.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <algorithm>
#include <sstream>

namespace flenvik::survey {
namespace {

namespace fs = std::filesystem;

/// The folders of the data and the extension of the models in each.
constexpr std::pair<const char*, const char*> kModelFolders[] = {
    {"occ", ".brep"}, {"step", ".step"}, {"iges", ".iges"}};

TopoDS_Shape readNative(const SampleModel& model) {
  // Removes the kernel's message printers for the whole process, so the readers' reports do not
  // mix with the survey's own output.
  Message::DefaultMessenger()->ChangePrinters().Clear();
  TopoDS_Shape shape;
  const std::string path = model.source.string();
  if (model.source.extension() == ".step") {
    shape = *standin::readStepFile(path);
  } else if (model.source.extension() == ".brep") {
    BRep_Builder builder;
    // A failed read may leave something in the shape; clearing it lets the one null check at the
    // end serve all three formats.
    if (!BRepTools::Read(shape, path.c_str(), builder)) shape.Nullify();
  } else {
    IGESControl_Reader reader;
    if (reader.ReadFile(path.c_str()) == IFSelect_RetDone && reader.TransferRoots() > 0) {
      shape = reader.OneShape();
    }
  }
  if (shape.IsNull()) throw standin::PartError(path + ": the model cannot be read");
  return shape;
}

}  // namespace

std::vector<SampleModel> sampleModels(const fs::path& data) {
  std::vector<SampleModel> models;
  for (const auto& [folder, extension] : kModelFolders) {
    std::vector<SampleModel> inFolder;
    std::error_code missing;
    // With the error code, a folder that is missing gives an empty range instead of an exception,
    // so data with only some of the folders still works.
    for (const fs::directory_entry& entry : fs::directory_iterator(data / folder, missing)) {
      if (entry.is_regular_file() && entry.path().extension() == extension) {
        inFolder.push_back({entry.path().filename().string(), entry.path()});
      }
    }
    // Directory order is unspecified; sorting keeps the order of the records the same between
    // runs.
    std::ranges::sort(inFolder, {}, &SampleModel::name);
    models.insert(models.end(), inFolder.begin(), inFolder.end());
  }
  return models;
}

standin::KernelShape readAsStep(const SampleModel& model, const fs::path& folder, double size) {
  if (model.source.extension() == ".step" && size == 1) {
    return standin::readStepFile(model.source.string());
  }
  std::ostringstream name;
  name << model.name;
  if (size != 1) name << '@' << size;
  const fs::path step = folder / (name.str() + ".step");
  if (!fs::exists(step)) {
    // Written aside and renamed, so that a run cut short leaves no half a file, and each worker
    // writes a file of its own.
    const fs::path partial =
        folder / (name.str() + "." + std::to_string(getpid()) + ".partial.step");
    fs::create_directories(folder);
    try {
      TopoDS_Shape shape = readNative(model);
      if (size != 1) {
        gp_Trsf scaling;
        scaling.SetScale(gp_Pnt(0, 0, 0), size);
        shape = BRepBuilderAPI_Transform(shape, scaling, /*copy=*/true).Shape();
      }
      standin::writeStepFile(shape, partial.string());
    } catch (const Standard_Failure& failure) {
      // Turns the kernel's exceptions into the error that readNative throws, with the model's name
      // added.
      throw standin::PartError(model.name + ": " + failure.GetMessageString());
    }
    fs::rename(partial, step);
  }
  return standin::readStepFile(step.string());
}

}  // namespace flenvik::survey
