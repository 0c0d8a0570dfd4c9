// Text made into SVG and page markup: a caption's code names, marked with
// backticks, as each form shows them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "markup.h"

namespace {

TEST(DiagramMarkupTest, ACaptionsCodeNamesAreCodeOnAPageAndPlainInSvg) {
  struct Case {
    const char* caption;
    const char* page;
    const char* svg;
  };
  const std::vector<Case> cases{
      {"", "", ""},
      {"no code", "no code", "no code"},
      {"written by `fill` (src/main.cpp:39-43), called by `run`",
       "written by <code>fill</code> (src/main.cpp:39-43), called by <code>run</code>",
       "written by fill (src/main.cpp:39-43), called by run"},
      // The rest is escaped, code and all; a mark left open closes at the end.
      {"`a<b` & \"c\"", "<code>a&lt;b</code> &amp; &quot;c&quot;", "a<b & \"c\""},
      {"`Array2D::arr2", "<code>Array2D::arr2</code>", "Array2D::arr2"},
      {"``", "<code></code>", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(diagram::with_code_elements(c.caption), c.page) << c.caption;
    EXPECT_EQ(diagram::without_code_marks(c.caption), c.svg) << c.caption;
  }
}

}  // namespace
