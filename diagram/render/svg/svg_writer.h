#ifndef ARRAY2D_DEMO_DIAGRAM_SVG_WRITER_H
#define ARRAY2D_DEMO_DIAGRAM_SVG_WRITER_H

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace diagram {

// A font of the diagram, with the room it is given. Text is sized from its
// character count: every font in the diagram's stack is monospaced, with an
// advance of at most 0.62 em for a narrow character and twice that for a
// wide (Hangul) one, so `advance` rounds that up to whole pixels.
struct Font {
  int size;      // in pixels
  int advance;   // per terminal column
  int line;      // the height of one line of it
  int baseline;  // below the top of its line
  const char* css_class;
};

inline constexpr Font kBody{14, 9, 20, 15, "body"};
inline constexpr Font kSmall{12, 8, 16, 12, "small"};
inline constexpr Font kStrong{14, 9, 20, 15, "strong"};
inline constexpr Font kHeading{16, 10, 22, 17, "heading"};

// How wide text is drawn in font, in pixels.
int width_of(std::string_view text, const Font& font);

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Writes the elements of an SVG document, in integer pixels, escaping all
// text. A box is a group of class "box" named by its kind, holding its rect
// first and then its labels and inner boxes, so that a checker can match
// every label to its box. A made mark is round, a destroyed one square.
class SvgWriter {
 public:
  // extra_class is added to the group's class ("now": what the line drawn touched).
  void open_box(const std::string& kind, int x, int y, int width, int height,
                const Attributes& data, std::string_view extra_class = {});
  void close_box();
  // Text whose line starts at top; extra is added to its class ("badge-text");
  // data as the group's.
  void text(int x, int top, std::string_view content, const Font& font,
            std::string_view extra_class = {}, const Attributes& data = {});
  // Text of several lines, the first starting at top: one text element, each
  // line a tspan of it (one line is plain text).
  void lines(int x, int top, const std::vector<std::string>& lines, const Font& font,
             std::string_view extra_class = {}, const Attributes& data = {});
  // An arrow from (x1, y1) to (x2, y2): across, down or up, across.
  void arrow(int x1, int y1, int x2, int y2, const Attributes& data = {});
  // An arrow from (x1, y1) across to `lane`, down or up it, then across to (x2, y2).
  void elbow(int x1, int y1, int lane, int x2, int y2, const Attributes& data = {});
  // An arrow from (x1, y1) across to `lane`, along it to `over`, across to x2,
  // then down to (x2, y2): into a box from above.
  void elbow_down(int x1, int y1, int lane, int over, int x2, int y2, const Attributes& data = {});
  // The dot an owning pointer's arrow starts from.
  void dot(int x, int y, const Attributes& data = {});
  // Two diagonals across a box, shown only when the box's part is drawn destroyed.
  void cross(int x, int y, int width, int height);

  // Everything written from now on moved right by x and down by y: a picture
  // drawn for a document that holds two lies where that document puts it,
  // with no transform, so that every element's coordinates are the page's.
  void move_origin(int x, int y) {
    origin_x_ = x;
    origin_y_ = y;
  }
  // Elements another writer wrote, where it put them, in a group of class "placed".
  void place(const std::string& elements, const Attributes& data);
  // What was written so far, for another writer to place.
  [[nodiscard]] const std::string& elements() const { return body_; }

  // The whole document around what was written, its title and description
  // first, for a screen reader.
  // A drawing of one moment of the run (not of its end) is of class "moment",
  // which draws destroyed parts greyed and crossed out.
  [[nodiscard]] std::string document(int width, int height, std::string_view title,
                                     std::string_view description, bool moment = false) const;

 private:
  [[nodiscard]] std::string indentation() const;

  std::string body_;
  int depth_ = 1;  // for indenting nested boxes
  int origin_x_ = 0;
  int origin_y_ = 0;
};

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_SVG_WRITER_H
