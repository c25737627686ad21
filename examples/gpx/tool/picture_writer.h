// SPDX-License-Identifier: MIT
// PictureWriter: puts out an SVG picture part by part, through the SVG
// binding: the root <svg> with its size, title and style sheet first, then
// one group at a time, each complete when it is handed over and not touched
// again. This writer collects the groups in a document of the binding and
// saves it at the end; a streaming writer (one record at a time, as DESIGN
// describes) can take the same calls over and keep only one group in
// memory.
#pragma once

#include <string>
#include <string_view>

#include "svg/svg.h"
#include "tool/tool_context.h"

namespace gpxtool {

class PictureWriter {
 public:
  // A picture of `width` by `height` user units (pixels at 100%).
  PictureWriter(double width, double height, const std::string& title, std::string_view styleSheet);

  void Add(svg::gType& group);

  // Saves the picture to `path`, named `shown` in messages. Throws
  // ToolFailure.
  void Save(const ToolContext& context, const std::string& path, const std::string& shown);

 private:
  svg::CSvgDoc m_doc;
  svg::svgType m_root;
};

}  // namespace gpxtool
