// SPDX-License-Identifier: MIT
// The shapes of `gpx-tool plot`, added to a group of the SVG binding
// (generated from schema/svg-picture.xsd). Coordinates are user units of the
// picture, written with one decimal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "svg/svg.h"

namespace gpxtool {

struct PixelPoint {
  double x = 0;
  double y = 0;
};

// A rectangle of the picture.
struct Box {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
};

// Path data, "M x y L x y ...": one subpath per line of points.
class PathData {
 public:
  void MoveTo(PixelPoint point);
  void LineTo(PixelPoint point);
  // Closes a subpath of one point: with round caps it shows as a dot, where
  // a lone move would show nothing.
  void CloseLonePoint();
  std::size_t Points() const noexcept { return m_nPoints; }
  bool IsEmpty() const noexcept { return m_nPoints == 0; }
  const std::string& Text() const noexcept { return m_sText; }
  PixelPoint Last() const noexcept { return m_last; }

 private:
  void Append(char command, PixelPoint point);

  std::string m_sText;
  std::size_t m_nPoints = 0;
  PixelPoint m_last;
};

// A coordinate as the picture writes it.
ostrel::binding::CDecimal Coordinate(double value);

// Each makes the element at the end of `group`.
void AddPath(svg::gType& group, const PathData& path, std::string_view cssClass);
void AddLine(svg::gType& group, PixelPoint from, PixelPoint to, std::string_view cssClass);
void AddRect(svg::gType& group, const Box& box, std::string_view cssClass);
void AddCircle(svg::gType& group, PixelPoint centre, double radius, std::string_view cssClass);
// The text is the library's to escape.
void AddText(svg::gType& group, PixelPoint at, const std::string& text, std::string_view cssClass);

// A group of the given class, to be filled and handed to the PictureWriter.
svg::gType NewGroup(std::string_view cssClass);

}  // namespace gpxtool
