// Real runs under another allocator than glibc's, drawn: CTest starts this
// test with LD_PRELOAD naming the allocator (jemalloc, mimalloc or tcmalloc),
// which the demo and the diagram inherit. Those allocators put blocks side by
// side with no bytes between them, or in another order; every run must still
// be drawn, in each form.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "demo_builds.h"
#include "diagram_support.h"

namespace {

// The allocator's library as LD_PRELOAD names it, or "" when none is named.
std::string preloaded() {
  const char* const preload = std::getenv("LD_PRELOAD");
  return preload == nullptr ? "" : preload;
}

TEST(DiagramAllocatorTest, ThisProcessRunsUnderTheAllocator) {
  const std::string library = preloaded();
  ASSERT_NE(library, "") << "run by CTest, with LD_PRELOAD naming an allocator";
  const std::string maps = diagram_test::read_file("/proc/self/maps");
  EXPECT_NE(maps.find(library), std::string::npos) << library << " is not loaded";
}

class DiagramAllocatorRunTest : public ::testing::TestWithParam<DemoBuild> {};

TEST_P(DiagramAllocatorRunTest, IsDrawnInEachForm) {
  const DemoBuild& build = GetParam();
  const std::string transcript = diagram_test::transcript_of(build);
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--text"}}) {
    const ProcessResult drawn = diagram_test::draw(transcript, args);
    EXPECT_EQ(drawn.err, "") << build.name << " under " << preloaded();
    EXPECT_EQ(drawn.exit_code, 0) << build.name << " under " << preloaded();
    EXPECT_NE(drawn.out, "") << build.name;
  }
}

std::string build_name(const ::testing::TestParamInfo<DemoBuild>& build) {
  return build.param.name;
}

INSTANTIATE_TEST_SUITE_P(Builds, DiagramAllocatorRunTest, ::testing::ValuesIn(kDemoBuilds),
                         build_name);

}  // namespace
