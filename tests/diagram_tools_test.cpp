// The SVG of real runs, read by real tools: xmllint finds it well-formed,
// rsvg-convert renders it without a word of complaint, and headless Chromium
// lays it out with every label inside its box and no two boxes of a kind
// overlapping (diagram_layout_check.js). CTest runs each suite as its own
// test, and only where its tool is installed; elsewhere that test fails
// naming the package to install.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "demo_build.h"
#include "demo_builds.h"
#include "diagram_paths.h"
#include "diagram_support.h"

namespace {

using diagram_test::TempFolder;

// Every shape the demo is built in, and the large run.
std::vector<DemoBuild> shapes() {
  std::vector<DemoBuild> all(std::begin(kDemoBuilds), std::end(kDemoBuilds));
  all.push_back(kDiagramLargeDemo);
  return all;
}

// The diagram of a real run of build, as a file in folder.
std::string svg_file(const TempFolder& folder, const DemoBuild& build) {
  const ProcessResult drawn = diagram_test::draw(diagram_test::transcript_of(build));
  EXPECT_EQ(drawn.exit_code, 0) << build.name << ": " << drawn.err;
  return folder.write(std::string(build.name) + ".svg", drawn.out);
}

TEST(DiagramSvgTest, IsWellFormedXml) {
  const TempFolder folder;
  for (const DemoBuild& build : shapes()) {
    ProcessOptions xmllint;
    xmllint.args = {"--noout", svg_file(folder, build)};
    const ProcessResult checked = run_program(kXmllint, xmllint);
    EXPECT_EQ(checked.err, "") << build.name;
    EXPECT_EQ(checked.exit_code, 0) << build.name;
  }
}

TEST(DiagramSvgTest, IsRenderedByRsvgConvert) {
  const TempFolder folder;
  for (const DemoBuild& build : shapes()) {
    const std::string png = folder.path() + "/" + build.name + ".png";
    ProcessOptions rsvg;
    rsvg.args = {"--format=png", "--output=" + png, svg_file(folder, build)};
    const ProcessResult rendered = run_program(kRsvgConvert, rsvg);
    EXPECT_EQ(rendered.err, "") << build.name;
    EXPECT_EQ(rendered.exit_code, 0) << build.name;
    EXPECT_EQ(diagram_test::read_file(png).substr(0, 4), "\x89PNG") << build.name;
  }
}

// The layout faults Chromium finds in the diagram of build, or "layout ok: ...".
std::string browser_verdict(const TempFolder& folder, const DemoBuild& build,
                            const std::string& check) {
  std::string svg = diagram_test::read_file(svg_file(folder, build));
  svg.erase(0, svg.find("<svg"));  // the page holds the picture inline, after its own prolog
  const std::string page =
      folder.write(std::string(build.name) + ".html",
                   "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n" + svg +
                       "<pre id=\"result\">not checked</pre>\n<script>\n" + check +
                       "</script>\n</body></html>\n");
  ProcessOptions chromium;
  chromium.args = {"--headless=new",
                   "--disable-gpu",
                   "--disable-background-networking",
                   "--disable-component-update",
                   "--disable-sync",
                   "--no-first-run",
                   "--user-data-dir=" + folder.path() + "/profile-" + build.name,
                   "--dump-dom",
                   "file://" + page};
  if (geteuid() == 0) {
    chromium.args.insert(chromium.args.begin() + 1, "--no-sandbox");  // refused as root otherwise
  }
  const std::string dom = run_program(kChromium, chromium).out;
  const std::string start = "<pre id=\"result\">";
  const std::size_t from = dom.find(start);
  const std::size_t to = dom.find("</pre>", from);
  if (from == std::string::npos || to == std::string::npos) {
    return "no result in Chromium's page:\n" + dom;
  }
  return dom.substr(from + start.size(), to - from - start.size());
}

TEST(DiagramBrowserTest, KoreanFontIsInstalled) {
  ProcessOptions family;
  family.args = {"NanumGothicCoding", "family"};
  EXPECT_NE(run_program(kFcList, family).out, "")
      << "no font for the Korean words: apt-get install fonts-nanum";
}

TEST(DiagramBrowserTest, EveryLabelInsideItsBoxAndNoBoxesOfAKindOverlap) {
  const TempFolder folder;
  const std::string check = diagram_test::read_file(kLayoutCheckScript);
  ASSERT_NE(check, "") << kLayoutCheckScript;
  for (const DemoBuild& build : shapes()) {
    const std::string verdict = browser_verdict(folder, build, check);
    EXPECT_EQ(verdict.rfind("layout ok: ", 0), 0U) << build.name << ":\n" << verdict;
  }
}

}  // namespace
