#include "survey/models.h"

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <IGESControl_Reader.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <algorithm>

namespace flenvik::survey {
namespace {

namespace fs = std::filesystem;

/// The folders of the data and the extension of the models in each.
constexpr std::pair<const char*, const char*> kModelFolders[] = {
    {"occ", ".brep"}, {"step", ".step"}, {"iges", ".iges"}};

TopoDS_Shape readNative(const SampleModel& model) {
  Message::DefaultMessenger()->ChangePrinters().Clear();
  TopoDS_Shape shape;
  const std::string path = model.source.string();
  if (model.source.extension() == ".brep") {
    BRep_Builder builder;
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
    for (const fs::directory_entry& entry : fs::directory_iterator(data / folder, missing)) {
      if (entry.is_regular_file() && entry.path().extension() == extension) {
        inFolder.push_back({entry.path().filename().string(), entry.path()});
      }
    }
    std::ranges::sort(inFolder, {}, &SampleModel::name);
    models.insert(models.end(), inFolder.begin(), inFolder.end());
  }
  return models;
}

standin::KernelShape readAsStep(const SampleModel& model, const fs::path& folder) {
  if (model.source.extension() == ".step") return standin::readStepFile(model.source.string());
  const fs::path step = folder / (model.name + ".step");
  if (!fs::exists(step)) {
    // Written aside and renamed, so that a run cut short leaves no half a file.
    const fs::path partial = folder / (model.name + ".partial.step");
    fs::create_directories(folder);
    try {
      standin::writeStepFile(readNative(model), partial.string());
    } catch (const Standard_Failure& failure) {
      throw standin::PartError(model.name + ": " + failure.GetMessageString());
    }
    fs::rename(partial, step);
  }
  return standin::readStepFile(step.string());
}

}  // namespace flenvik::survey
