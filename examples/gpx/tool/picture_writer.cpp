// SPDX-License-Identifier: MIT
#include "tool/picture_writer.h"

#include "tool/error_text.h"
#include "tool/svg_shapes.h"

namespace gpxtool {

// Writes an SVG file through the binding's document writer. The constructor fills in the root's
// size, title and style before WriteSvg receives it, Add passes on one group at a time, and Finish
// commits. Whatever the writer throws in these steps leaves as a SaveFailure carrying the path and
// the shown name.
PictureWriter::PictureWriter(const std::string& path, const std::string& shown, double width, double height,
                             const std::string& title, std::string_view styleSheet)
    : m_sPath(path), m_sShown(shown) {
  // SVG readers look for no schema: the picture names none.
  m_doc.SetSchemaLocation("");
  m_root.SetWidth(Coordinate(width));
  m_root.SetHeight(Coordinate(height));
  m_root.SetViewBox("0 0 " + Coordinate(width).Text() + " " + Coordinate(height).Text());
  m_root.AddTitle(title);
  svg::styleType style = m_root.AddNewStyle();
  style.SetType("text/css");
  style.SetValue(std::string(styleSheet));
  try {
    m_writer.emplace(m_doc.WriteSvg(path, m_root));
  } catch (...) {
    throw SaveFailure(m_sPath, m_sShown);
  }
}

void PictureWriter::Add(svg::gType& group) {
  try {
    m_writer->Add<svg::svgType::GMember>(group);
  } catch (...) {
    throw SaveFailure(m_sPath, m_sShown);
  }
}

void PictureWriter::Finish(const ToolContext& context) {
  const Activity activity = ShowActivity(context, "saving " + m_sShown);
  try {
    // Groups have to be added before this point; a picture dropped without the commit never
    // replaces its target.
    m_writer->Commit();
  } catch (...) {
    throw SaveFailure(m_sPath, m_sShown);
  }
}

}  // namespace gpxtool
