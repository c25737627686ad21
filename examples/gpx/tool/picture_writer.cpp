// SPDX-License-Identifier: MIT
#include "tool/picture_writer.h"

#include "tool/error_text.h"
#include "tool/svg_shapes.h"

namespace gpxtool {

PictureWriter::PictureWriter(double width, double height, const std::string& title,
                             std::string_view styleSheet) {
  // SVG readers look for no schema: the picture names none.
  m_doc.SetSchemaLocation("");
  m_root.SetWidth(Coordinate(width));
  m_root.SetHeight(Coordinate(height));
  m_root.SetViewBox("0 0 " + Coordinate(width).Text() + " " + Coordinate(height).Text());
  m_root.AddTitle(title);
  svg::styleType style = m_root.AddNewStyle();
  style.SetType("text/css");
  style.SetValue(std::string(styleSheet));
  // The root has its document from here on; the groups are moved into it.
  m_doc.FinalizeRoot(m_root);
}

void PictureWriter::Add(svg::gType& group) { m_root.AddG(group); }

void PictureWriter::Save(const ToolContext& context, const std::string& path, const std::string& shown) {
  const Activity activity = ShowActivity(context, "saving " + shown);
  try {
    m_doc.Save(path, m_root);
  } catch (...) {
    throw SaveFailure(path, shown);
  }
}

}  // namespace gpxtool
