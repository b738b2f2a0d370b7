#include "e2e_support.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace e2e {

xdrive::Image load_bmp32(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> f((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
  auto u32 = [&](std::size_t at) {
    return std::uint32_t(f.at(at)) | std::uint32_t(f.at(at + 1)) << 8 |
           std::uint32_t(f.at(at + 2)) << 16 |
           std::uint32_t(f.at(at + 3)) << 24;
  };
  if (f.size() < 54 || f[0] != 'B' || f[1] != 'M' || (u32(28) & 0xFFFF) != 32)
    throw std::runtime_error(path + " is not a 32-bit BMP file");
  const int w = int(u32(18)), h = int(u32(22));
  const std::size_t bits = u32(10);
  if (f.size() < bits + std::size_t(w) * h * 4)
    throw std::runtime_error(path + " is cut short");
  xdrive::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = &f[bits + (std::size_t(h - 1 - y) * w + x) * 4];
      img.set(x, y, {p[2], p[1], p[0]});
    }
  return img;
}

int count_hollow_boxes(const xdrive::Image& img) {
  const int w = img.width(), h = img.height();
  // Ink is anything clearly darker than the ground, the commonest shade:
  // smoothing leaves a box's thin upright sides light grey.
  int histogram[256] = {}, ground = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ++histogram[xdrive::luma(img.at(x, y))];
  for (int v = 0; v < 256; ++v)
    if (histogram[v] > histogram[ground]) ground = v;
  std::vector<char> dark(std::size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      dark[y * w + x] = xdrive::luma(img.at(x, y)) < ground - 32;
  std::vector<char> seen(dark.size());
  int boxes = 0;
  for (int start = 0; start < w * h; ++start) {
    if (!dark[start] || seen[start]) continue;
    // One 8-connected stroke, and the rectangle around it.
    std::vector<int> stack{start}, pixels;
    seen[start] = 1;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    while (!stack.empty()) {
      int p = stack.back();
      stack.pop_back();
      pixels.push_back(p);
      int px = p % w, py = p / w;
      x0 = std::min(x0, px), x1 = std::max(x1, px);
      y0 = std::min(y0, py), y1 = std::max(y1, py);
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = px + dx, ny = py + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          int q = ny * w + nx;
          if (dark[q] && !seen[q]) seen[q] = 1, stack.push_back(q);
        }
    }
    const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    if (bw < 4 || bh < 6 || bh > 20) continue;
    // Boxes are straight lines only: an inked outline, any other ink within
    // it on rows or columns inked from side to side (boxes set side by side
    // share their uprights), and mostly blank. Nine tenths of a line counts
    // as all of it, for smoothed lines.
    std::vector<int> rows(bh), cols(bw);
    for (int p : pixels) ++rows[p / w - y0], ++cols[p % w - x0];
    auto full_row = [&](int y) { return rows[y] * 10 >= bw * 9; };
    auto full_col = [&](int x) { return cols[x] * 10 >= bh * 9; };
    bool box =
        full_row(0) && full_row(bh - 1) && full_col(0) && full_col(bw - 1);
    int blank = 0;
    for (int y = 0; y < bh && box; ++y)
      for (int x = 0; x < bw; ++x)
        if (!dark[(y0 + y) * w + x0 + x])
          ++blank;
        else if (!full_row(y) && !full_col(x))
          box = false;
    boxes += box && blank * 10 >= bw * bh * 3;
  }
  return boxes;
}

}  // namespace e2e
