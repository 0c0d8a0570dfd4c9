// The SVG of real runs in each language, and the fixtures' expected SVGs, read by real tools:
// xmllint finds it well-formed, rsvg-convert renders it without a word of complaint, and headless
// Chromium lays it out with every label inside its box and no two boxes of a kind overlapping
// (diagram_layout_check.js). CTest runs each suite as its own test, and only where its tool is
// installed; elsewhere that test fails naming the package to install.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "demo_build.h"
#include "demo_builds.h"
#include "diagram_paths.h"
#include "diagram_support.h"
#include "markup.h"

namespace {

using diagram_test::TempFolder;

// An SVG to check: a name, and where it comes from.
struct Picture {
  std::string name;
  std::string svg;
};

// The diagram of a real run of every shape the demo is built in, and of the
// large run, in each language; and every expected SVG of the fixtures.
const std::vector<Picture>& pictures() {
  static const std::vector<Picture> all = [] {
    std::vector<DemoBuild> builds(std::begin(kDemoBuilds), std::end(kDemoBuilds));
    builds.push_back(kDiagramLargeDemo);
    std::vector<Picture> drawn;
    for (const DemoBuild& build : builds) {
      const std::string transcript = diagram_test::transcript_of(build);
      for (const std::string language : {"en", "ko"}) {
        const ProcessResult run = diagram_test::draw(transcript, {"--lang", language});
        EXPECT_EQ(run.exit_code, 0) << build.name << ": " << run.err;
        drawn.push_back({std::string(build.name) + "." + language, run.out});
      }
    }
    for (const auto& file :
         std::filesystem::directory_iterator(std::string(kDiagramCases) + "/expected")) {
      if (file.path().extension() == ".svg") {
        drawn.push_back({"expected." + file.path().stem().string(),
                         diagram_test::read_file(file.path().string())});
      }
    }
    return drawn;
  }();
  return all;
}

// A picture as a file in folder.
std::string svg_file(const TempFolder& folder, const Picture& picture) {
  return folder.write(picture.name + ".svg", picture.svg);
}

// What look(picture) says of every picture, in the order of pictures(), from
// a few runs of a tool at once.
template <typename Look>
std::vector<std::string> each_picture_at_once(const Look& look) {
  const std::vector<Picture>& all = pictures();
  std::vector<std::string> said(all.size());
  std::atomic<std::size_t> next{0};
  const auto look_at_the_next = [&] {
    for (std::size_t i = next++; i < all.size(); i = next++) {
      said[i] = look(all[i]);
    }
  };
  std::vector<std::thread> tools(std::clamp(std::thread::hardware_concurrency(), 1U, 4U));
  std::generate(tools.begin(), tools.end(), [&] { return std::thread(look_at_the_next); });
  for (std::thread& tool : tools) {
    tool.join();
  }
  return said;
}

TEST(DiagramSvgTest, IsWellFormedXml) {
  const TempFolder folder;
  for (const Picture& picture : pictures()) {
    ProcessOptions xmllint;
    xmllint.args = {"--noout", svg_file(folder, picture)};
    const ProcessResult checked = run_program(kXmllint, xmllint);
    EXPECT_EQ(checked.err, "") << picture.name;
    EXPECT_EQ(checked.exit_code, 0) << picture.name;
  }
}

// What rsvg-convert says of rendering the picture, or "" if it rendered a PNG
// without a word. It renders at a quarter of the picture's size: every element is read and
// drawn as at full size, and filling and compressing the pixels, most of a full-size
// rendering's time, takes a sixteenth.
std::string rsvg_complaint(const TempFolder& folder, const Picture& picture) {
  const std::string png = folder.path() + "/" + picture.name + ".png";
  ProcessOptions rsvg;
  rsvg.args = {"--format=png", "--zoom=0.25", "--output=" + png, svg_file(folder, picture)};
  const ProcessResult rendered = run_program(kRsvgConvert, rsvg);
  if (rendered.exit_code != 0 || !rendered.err.empty()) {
    return "exit code " + std::to_string(rendered.exit_code) + ": " + rendered.err;
  }
  return diagram_test::read_file(png).substr(0, 4) == "\x89PNG" ? "" : "no PNG written";
}

TEST(DiagramSvgTest, IsRenderedByRsvgConvert) {
  const TempFolder folder;
  const std::vector<std::string> complaints =
      each_picture_at_once([&](const Picture& picture) { return rsvg_complaint(folder, picture); });
  for (std::size_t i = 0; i < complaints.size(); ++i) {
    EXPECT_EQ(complaints[i], "") << pictures()[i].name;
  }
}

// The picture's page: the picture inline, after its own prolog, and the check, which writes
// what it finds into #result.
std::string check_page(const Picture& picture, const std::string& check) {
  std::string svg = picture.svg;
  svg.erase(0, svg.find("<svg"));
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n" + svg +
         "<pre id=\"result\">not checked</pre>\n<script>\n" + check + "</script>\n</body></html>\n";
}

// The layout faults Chromium finds in each picture, or "layout ok: ...", in the order of
// pictures(). One Chromium lays out them all, for its start is most of its time: each picture's
// page is a frame of one page, a document of its own (its styles and ids apart from the
// others'), and once every frame has loaded, the page copies each frame's #result into its own
// #verdict-N.
std::vector<std::string> browser_verdicts(const TempFolder& folder, const std::string& check) {
  std::string frames;
  for (const Picture& picture : pictures()) {
    frames += "<iframe" + diagram::attribute("srcdoc", check_page(picture, check)) + "></iframe>\n";
  }
  const std::string page = folder.write(
      "layout.html",
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n" + frames +
          "<script>\nwindow.addEventListener('load', () => {\n"
          "  document.querySelectorAll('iframe').forEach((frame, i) => {\n"
          "    const verdict = document.body.appendChild(document.createElement('pre'));\n"
          "    verdict.id = `verdict-${i}`;\n"
          "    verdict.textContent = frame.contentDocument.getElementById('result').textContent;\n"
          "  });\n});\n</script>\n</body></html>\n");
  ProcessOptions chromium;
  chromium.args = {"--headless=new",
                   "--disable-gpu",
                   "--disable-background-networking",
                   "--disable-component-update",
                   "--disable-sync",
                   "--no-first-run",
                   "--user-data-dir=" + folder.path() + "/profile",
                   "--dump-dom",
                   "file://" + page};
  if (geteuid() == 0) {
    chromium.args.insert(chromium.args.begin() + 1, "--no-sandbox");  // refused as root otherwise
  }
  const ProcessResult browser = run_program(kChromium, chromium);
  const std::string& dom = browser.out;
  std::vector<std::string> verdicts;
  for (std::size_t i = 0; i < pictures().size(); ++i) {
    const std::string start = "<pre id=\"verdict-" + std::to_string(i) + "\">";
    const std::size_t from = dom.find(start);
    const std::size_t to = dom.find("</pre>", from);
    verdicts.push_back(from == std::string::npos || to == std::string::npos
                           ? "no result in Chromium's page (its exit status " +
                                 std::to_string(browser.exit_code) + ")"
                           : dom.substr(from + start.size(), to - from - start.size()));
  }
  return verdicts;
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
  const std::vector<std::string> verdicts = browser_verdicts(folder, check);
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    EXPECT_EQ(verdicts[i].rfind("layout ok: ", 0), 0U) << pictures()[i].name << ":\n"
                                                       << verdicts[i];
  }
}

}  // namespace
