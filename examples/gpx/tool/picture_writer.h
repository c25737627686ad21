// SPDX-License-Identifier: MIT
// PictureWriter: puts out an SVG picture part by part, through the SVG
// binding's document writer: the root <svg> with its size, title and style
// sheet first, then one group at a time, each complete when it is handed
// over, written at once and let go, so that only one group is in memory
// however large the picture. The file replaces its target when the picture
// is finished (nothing is left of an unfinished one).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "svg/svg.h"
#include "tool/tool_context.h"

namespace gpxtool {

class PictureWriter {
 public:
  // A picture of `width` by `height` user units (pixels at 100%), saved to
  // `path`, named `shown` in messages. Throws ToolFailure.
  PictureWriter(const std::string& path, const std::string& shown, double width, double height,
                const std::string& title, std::string_view styleSheet);

  // Writes the group. Throws ToolFailure.
  void Add(svg::gType& group);

  // Ends the picture and puts the file in place. Throws ToolFailure.
  void Finish(const ToolContext& context);

 private:
  std::string m_sPath;
  std::string m_sShown;
  svg::CSvgDoc m_doc;
  svg::svgType m_root;
  std::optional<ostrel::binding::CDocumentWriter<svg::svgType>> m_writer;
};

}  // namespace gpxtool
