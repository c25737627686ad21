// SPDX-License-Identifier: MIT
#include "tool/svg_shapes.h"

#include <charconv>
#include <cmath>

namespace gpxtool {
namespace {

// Turns points, boxes and text into elements of an SVG group. Rounded serves both Coordinate, for
// attributes, and AppendNumber, for path data, so a position comes out at the same tenth either
// way. PathData builds its text one command at a time, and AddPath puts the finished text into an
// element.
double Rounded(double value) {
  const double rounded = std::round(value * 10) / 10;
  // A value such as -0.04 rounds to negative zero, which compares equal to 0 and is replaced by
  // plain zero.
  return rounded == 0 ? 0.0 : rounded;  // no "-0"
}

void AppendNumber(std::string& text, double value) {
  char digits[32];
  // to_chars writes the shortest form, 12.3 or 12, whatever the locale, and no terminating null,
  // hence the append up to its end pointer.
  const auto end = std::to_chars(digits, digits + sizeof digits, Rounded(value)).ptr;
  text.append(digits, end);
}

}  // namespace

void PathData::Append(char command, PixelPoint point) {
  // The space goes between commands, not before the first: "M0 0 L10.5 3".
  if (!m_sText.empty()) {
    m_sText += ' ';
  }
  m_sText += command;
  AppendNumber(m_sText, point.x);
  m_sText += ' ';
  AppendNumber(m_sText, point.y);
  // Kept unrounded; a path continued from here rounds it again to the same text.
  m_last = point;
  ++m_nPoints;
}

void PathData::MoveTo(PixelPoint point) { Append('M', point); }

void PathData::LineTo(PixelPoint point) { Append('L', point); }

// Adds no point, so Points() and Last() stay as they were.
void PathData::CloseLonePoint() { m_sText += " Z"; }

ostrel::binding::CDecimal Coordinate(double value) { return Rounded(value); }

void AddPath(svg::gType& group, const PathData& path, std::string_view cssClass) {
  svg::pathType element = group.AddNewPath();
  element.SetD(path.Text());
  element.SetClass(std::string(cssClass));
}

void AddLine(svg::gType& group, PixelPoint from, PixelPoint to, std::string_view cssClass) {
  svg::lineType element = group.AddNewLine();
  element.SetX1(Coordinate(from.x));
  element.SetY1(Coordinate(from.y));
  element.SetX2(Coordinate(to.x));
  element.SetY2(Coordinate(to.y));
  element.SetClass(std::string(cssClass));
}

void AddRect(svg::gType& group, const Box& box, std::string_view cssClass) {
  svg::rectType element = group.AddNewRect();
  element.SetX(Coordinate(box.left));
  element.SetY(Coordinate(box.top));
  element.SetWidth(Coordinate(box.width));
  element.SetHeight(Coordinate(box.height));
  element.SetClass(std::string(cssClass));
}

void AddCircle(svg::gType& group, PixelPoint centre, double radius, std::string_view cssClass) {
  svg::circleType element = group.AddNewCircle();
  element.SetCx(Coordinate(centre.x));
  element.SetCy(Coordinate(centre.y));
  element.SetR(Coordinate(radius));
  element.SetClass(std::string(cssClass));
}

void AddText(svg::gType& group, PixelPoint at, const std::string& text, std::string_view cssClass) {
  svg::textType element = group.AddNewText();
  element.SetX(Coordinate(at.x));
  element.SetY(Coordinate(at.y));
  element.SetClass(std::string(cssClass));
  element.SetValue(text);
}

svg::gType NewGroup(std::string_view cssClass) {
  svg::gType group;
  group.SetClass(std::string(cssClass));
  return group;
}

}  // namespace gpxtool
