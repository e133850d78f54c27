#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "standin/geometry/step_file.h"

namespace flenvik::survey {

/// A model as a user brings it: a boundary file, a STEP file or an IGES file.
struct SampleModel {
  std::string name;  ///< Its file name, such as "Top.brep".
  std::filesystem::path source;
};

/// The models in `data`: occ/*.brep, step/*.step and iges/*.iges, each folder in name order.
/// Meshes and other files are left out.
std::vector<SampleModel> sampleModels(const std::filesystem::path& data);

/// The shape as the host meets it, scaled by `size` about the origin: written as a STEP file into
/// `folder`, unless it is there already, and read back. A STEP model at its own size is read as it
/// is. Throws standin::PartError when the model cannot be read.
standin::KernelShape readAsStep(const SampleModel& model, const std::filesystem::path& folder,
                                double size = 1);

}  // namespace flenvik::survey
