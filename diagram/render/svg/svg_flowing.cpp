#include <algorithm>
#include <variant>
#include <vector>

#include "svg_picture.h"

// Flowing: one narrow column of the grid, the row array and the blocks, the
// notes in a column beside it.
namespace diagram::picture {

// In one column the grid, the row array and the blocks; beside it the keys,
// where arr[len] and arr[-1] land and each row's landings. Returns the bottom
// of the picture.
int SvgPicture::draw_flowing() {
  const int top = draw_top(kMargin);
  const int grid_top = top + kHeading.line + kGap;
  const int heap_top = grid_top + grid_shape_.height() + 2 * kGap;
  columns_top_ = grid_top;
  svg_.text(kMargin, top, drawing_.stack_heading, kHeading);
  svg_.text(row_array_x_, heap_top, drawing_.heap_heading, kHeading);
  const int row_array_top = heap_top + kHeading.line + kGap;
  draw_stack(grid_top, row_array_top);
  const int heap_bottom = draw_row_array(row_array_top);
  const int keys_bottom = draw_keys(side_x_, top, landing_width_);
  const int side_bottom =
      draw_rows_landings(side_x_, draw_grid_landings(side_x_, keys_bottom, landing_width_) + kGap);
  widen(kMargin + content_width_);
  return std::max(heap_bottom, side_bottom);
}

// Flowing, the blocks under the row array from top, in the rows' order, each
// arrow from a row's band (at band_tops) down a lane of its own beside the
// row array and into element 0 from above. Returns the bottom of the last.
int SvgPicture::draw_blocks_under(const std::vector<int>& band_tops, int top) {
  const auto arrows = static_cast<int>(
      std::count_if(drawing_.bands.begin(), drawing_.bands.end(), [](const Band& band) {
        const auto* row = std::get_if<RowBand>(&band);
        return row != nullptr && row->block.now.drawn();
      }));
  const int lane_step = std::clamp((kColumnGap - 2 * kPad) / (arrows + 1), 2, kPad);
  int lane = row_array_x_ + row_array_width_ + kPad;
  for (std::size_t i = 0; i < band_tops.size(); ++i) {
    const auto* row = std::get_if<RowBand>(&drawing_.bands[i]);
    if (row == nullptr) {
      draw_left_out_blocks(std::get<LeftOutBand>(drawing_.bands[i]), top);
      top += kLeftOutHeight + kGap;
    } else if (!row->block.now.drawn()) {
      top = draw_no_block(*row, top);
    } else {
      const DrawnBlock& block = row->block;
      const int box_x = block_x_ + word_room(block);
      const int into = block.address && !block.cells.empty()
                           ? box_x + kPad + cell_width(block.cells[0]) / 2
                           : box_x + 2 * kPad;
      const int box_top = top + (block.address ? block_shape_.box_top() : kArrowRoom);
      svg_.elbow_down(row_array_x_ + row_array_width_ - 3 * kPad,
                      band_tops[i] + row_shape_.pointer_middle(), lane,
                      top + (block.address ? block_shape_.arrow_top() : kArrowRoom / 2), into,
                      box_top, shown_data(block.title_by_line));
      lane += lane_step;
      top = draw_block(*row, top);
    }
  }
  return top;
}

}  // namespace diagram::picture
