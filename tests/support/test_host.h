#pragma once

#include <string_view>
#include <vector>

#include "geometry/unfold_options.h"
#include "standin/document/application.h"
#include "support/pattern_check.h"
#include "support/shapes.h"

namespace flenvik::test {

/// Face numbers, from 1. An empty list stands for all faces.
using FaceNumbers = std::vector<int>;

/// A stand-in host with one open part. Declare it before anything that holds its objects: when it
/// goes, it fails the test unless every reference came back, the progress bar is ended and direct
/// creation is off.
///
///     TestHost host("two plates");
///     UnfoldOptions options = host.options();
///     ASSERT_TRUE(unfoldSurfaces(host.app, host.selection(), options));
///     EXPECT_TRUE(meets(host.check(), {0.3, 0.06, 0.2, 0.4}));
class TestHost {
 public:
  explicit TestHost(standin::KernelShape shape);
  explicit TestHost(std::string_view shapeName, const Variation& variation = {});
  ~TestHost();

  const standin::KernelShape shape;
  standin::Ledger ledger;
  standin::Application app;
  standin::Document& document;
  standin::Part& part;

  FaceList faces(const FaceNumbers& numbers = {}) const;
  UnfoldSelection selection(const FaceNumbers& numbers = {}) const;

  /// What a page hands over for a pick in the middle of the first face and, where there is one,
  /// the part's `directionEdge`.
  UnfoldOptions options(int steps = 100, const FaceNumbers& numbers = {}) const;

  /// The same for a seeded point in the inner nine tenths of the first face, and a seeded tangent
  /// direction.
  UnfoldOptions randomOptions(unsigned seed, int steps = 100,
                              const FaceNumbers& numbers = {}) const;

  /// Fails the test unless the progress bar is ended and direct creation is off.
  void expectIdle() const;

  int sketchCount() const;

  /// The newest sketch. Throws when there is none.
  const standin::Sketch& sketch() const;

  /// Measures the newest sketch as the pattern of these faces. Where the environment variable
  /// FLENVIK_PICTURES names a folder, the sketch is also left there as an SVG named for the test.
  PatternReport check(SharedEdges sharedEdges = SharedEdges::kLeftOut,
                      const FaceNumbers& numbers = {}) const;

  const standin::Progress& progress() const { return app.progressBar.progress(); }

 private:
  FaceNumbers orAll(const FaceNumbers& numbers) const;

  /// For each edge, the direction that the page takes from it. Read once, before a test counts or
  /// fails the host's calls, since the command itself asks none of these questions.
  std::vector<ON_3dVector> pageDirections;
};

/// A point of the stand-in, in millimetres, as the add-in sees it.
ON_3dPoint inMetres(const standin::Point& millimetres);

}  // namespace flenvik::test
