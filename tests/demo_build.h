#ifndef ARRAY2D_DEMO_TESTS_DEMO_BUILD_H
#define ARRAY2D_DEMO_TESTS_DEMO_BUILD_H

#include <ostream>

// One build of the demo program and the grid shape it was built with.
struct DemoBuild {
  const char* name;
  const char* path;
  int rows;
  int cols;
};

// How GoogleTest names a build in its messages.
inline void PrintTo(const DemoBuild& build, std::ostream* out) {
  *out << build.name << " (" << build.rows << " x " << build.cols << ")";
}

#endif  // ARRAY2D_DEMO_TESTS_DEMO_BUILD_H
