/*
 * Fits a frame to a triangle mesh from its corner points. All corners go into one matrix; a
 * singular value decomposition gives the plane normal z, and a separate eigenvalue fit gives the
 * direction of greatest spread. Cross products then turn the two into three perpendicular axes
 * around the shared centroid.
 */
#include "gapunfold/best_fit_frame.h"

#include <Eigen/Eigenvalues>
#include <Eigen/SVD>

#include "gapunfold/small_geometry.h"

namespace flenvik {
namespace {

/// A line through the centroid of some points.
struct CentralAxis {
  ON_3dPoint centroid;
  ON_3dVector direction;
};

/// One point in each column.
Eigen::Matrix3Xd cornerMatrix(const FaceTriangles& faceTriangles) {
  Eigen::Index count = 0;
  for (const auto& triangles : faceTriangles) count += 3 * std::ssize(triangles);

  Eigen::Matrix3Xd points(3, count);
  Eigen::Index column = 0;
  for (const auto& triangles : faceTriangles) {
    for (const TrianglePoints& triangle : triangles) {
      for (const ON_3dPoint& p : triangle) points.col(column++) = Eigen::Vector3d(p.x, p.y, p.z);
    }
  }
  return points;
}

CentralAxis centralAxis(const Eigen::Vector3d& centroid, const Eigen::Vector3d& direction) {
  return {ON_3dPoint(centroid.data()), unitized(ON_3dVector(direction.data()))};
}

/// The direction of least spread: the normal of the best plane.
CentralAxis bestPlaneSvd(const Eigen::Matrix3Xd& points) {
  const Eigen::Vector3d centroid = points.rowwise().mean();
  const Eigen::MatrixXd centred = points.colwise() - centroid;
  // Singular values come in decreasing order, so the third column of U has the least spread. It
  // exists because each triangle adds three points.
  const Eigen::JacobiSVD<Eigen::MatrixXd> svd(centred, Eigen::ComputeThinU | Eigen::ComputeThinV);
  return centralAxis(centroid, svd.matrixU().col(2));
}

/// The direction of greatest spread.
CentralAxis principalDirection(const Eigen::Matrix3Xd& points) {
  const Eigen::Vector3d centroid = points.rowwise().mean();
  const Eigen::Matrix3Xd centred = points.colwise() - centroid;
  const Eigen::Matrix3d scatter = centred * centred.transpose();
  const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver(scatter, Eigen::ComputeEigenvectors);
  // Eigenvalues come in increasing order, the reverse of the SVD, so here column 2 has the
  // greatest spread.
  return centralAxis(centroid, solver.eigenvectors().col(2));
}

}  // namespace

std::optional<BestFitFrame> bestFitFrame(const FaceTriangles& faceTriangles) {
  const Eigen::Matrix3Xd points = cornerMatrix(faceTriangles);
  if (points.cols() == 0 || !points.allFinite()) return std::nullopt;

  const auto [centroid, z] = bestPlaneSvd(points);
  // Unitize fails when z and the spread direction are parallel and their product is zero.
  // Otherwise x, made from y and z below, is the spread direction without its part along z.
  ON_3dVector y = ON_CrossProduct(z, principalDirection(points).direction);
  if (!y.Unitize()) return std::nullopt;
  const ON_3dVector x = unitized(ON_CrossProduct(y, z));
  return BestFitFrame{frameTransforms(centroid, x, y, z).worldToFrame, centroid};
}

}  // namespace flenvik
