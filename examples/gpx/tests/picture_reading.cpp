// SPDX-License-Identifier: MIT
#include "picture_reading.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gpxtest {
namespace {

// Loads an SVG picture through its binding and copies what the tests look at into plain structs,
// so nothing returned refers to the loaded document. ReadPicture walks the top-level groups and
// hands each to ReadGroup, which calls itself for nested ones. Path data stays a string until
// Subpaths splits it into points; LinePoints and EveryPoint both build on that. Unreadable input
// is reported as a test failure while the reading goes on, so callers get a result either way.
double Number(const ostrel::binding::CDecimal& value) { return value.ToDouble(); }

// A missing class attribute reads as an empty string, so shapes without a class need no special
// case.
template <typename Node>
std::string ClassOf(Node& node) {
  return node.HasClass() ? node.GetClass() : std::string();
}

PictureGroup ReadGroup(svg::gType& group) {
  PictureGroup read;
  read.cssClass = ClassOf(group);
  read.title = group.HasTitle() ? group.GetTitle() : std::string();
  // A cursor that tests false ends each of these loops, so a kind of shape the group lacks leaves
  // its vector empty. Shapes keep document order only within their kind.
  for (auto c = group.GetFirstPath(); c; c = group.GetNextPath(c)) {
    svg::pathType path = group.GetPathAtCursor(c);
    read.paths.push_back({ClassOf(path), path.GetD()});
  }
  for (auto c = group.GetFirstText(); c; c = group.GetNextText(c)) {
    svg::textType text = group.GetTextAtCursor(c);
    read.texts.push_back({{Number(text.GetX()), Number(text.GetY())}, ClassOf(text), text.GetValue()});
  }
  for (auto c = group.GetFirstLine(); c; c = group.GetNextLine(c)) {
    svg::lineType line = group.GetLineAtCursor(c);
    read.lines.push_back({{Number(line.GetX1()), Number(line.GetY1())},
                          {Number(line.GetX2()), Number(line.GetY2())},
                          ClassOf(line)});
  }
  for (auto c = group.GetFirstCircle(); c; c = group.GetNextCircle(c)) {
    svg::circleType circle = group.GetCircleAtCursor(c);
    read.circles.push_back({{Number(circle.GetCx()), Number(circle.GetCy())}, Number(circle.GetR())});
  }
  for (auto c = group.GetFirstRect(); c; c = group.GetNextRect(c)) {
    svg::rectType rect = group.GetRectAtCursor(c);
    read.rects.push_back(
        {Number(rect.GetX()), Number(rect.GetY()), Number(rect.GetWidth()), Number(rect.GetHeight())});
  }
  for (auto c = group.GetFirstG(); c; c = group.GetNextG(c)) {
    // ReadGroup takes a non-const reference, which cannot bind to a temporary, hence the named
    // variable.
    svg::gType inner = group.GetGAtCursor(c);
    read.groups.push_back(ReadGroup(inner));
  }
  return read;
}

void CollectPoints(const PictureGroup& group, std::vector<PixelPoint>& points) {
  for (const PicturePath& path : group.paths) {
    for (const std::vector<PixelPoint>& subpath : Subpaths(path.data)) {
      points.insert(points.end(), subpath.begin(), subpath.end());
    }
  }
  for (const PictureCircle& circle : group.circles) {
    // Two opposite corners of the square around the circle stand for its extent: centre (10, 10)
    // with radius 3 gives (7, 7) and (13, 13).
    points.push_back({circle.centre.x - circle.radius, circle.centre.y - circle.radius});
    points.push_back({circle.centre.x + circle.radius, circle.centre.y + circle.radius});
  }
  for (const PictureLine& line : group.lines) {
    points.push_back(line.from);
    points.push_back(line.to);
  }
  for (const PictureText& text : group.texts) {
    // Only the anchor is known here; how far the text runs from it is not covered.
    points.push_back(text.at);
  }
  for (const gpxtool::Box& rect : group.rects) {
    points.push_back({rect.left, rect.top});
    points.push_back({rect.Right(), rect.Bottom()});
  }
  for (const PictureGroup& inner : group.groups) {
    CollectPoints(inner, points);
  }
}

}  // namespace

const PictureGroup& PictureGroup::Group(const std::string& wanted) const {
  for (const PictureGroup& group : groups) {
    if (group.cssClass == wanted) {
      return group;
    }
  }
  ADD_FAILURE() << "no group of the class " << wanted << " in " << cssClass;
  // Static because a reference is returned; the test goes on with an empty group after the
  // failure.
  static const PictureGroup kNone;
  return kNone;
}

std::vector<const PictureGroup*> Picture::GroupsOf(const std::string& cssClass) const {
  std::vector<const PictureGroup*> found;
  for (const PictureGroup& group : groups) {
    if (group.cssClass == cssClass) {
      // The pointers lead into this picture's own vector, so the picture must outlive them and its
      // groups must stay unchanged.
      found.push_back(&group);
    }
  }
  return found;
}

Picture ReadPicture(const std::string& path) {
  svg::CSvgDoc doc;
  svg::svgType root = doc.LoadSvg(path);
  Picture picture;
  picture.title = root.GetTitle();
  picture.width = Number(root.GetWidth());
  picture.height = Number(root.GetHeight());
  std::istringstream viewBox(root.GetViewBox());
  viewBox >> picture.viewBox.left >> picture.viewBox.top >> picture.viewBox.width >> picture.viewBox.height;
  EXPECT_TRUE(viewBox) << root.GetViewBox();
  for (auto c = root.GetFirstG(); c; c = root.GetNextG(c)) {
    svg::gType group = root.GetGAtCursor(c);
    picture.groups.push_back(ReadGroup(group));
  }
  return picture;
}

std::vector<std::vector<PixelPoint>> Subpaths(const std::string& data) {
  std::vector<std::vector<PixelPoint>> subpaths;
  std::istringstream in(data);
  std::string command;
  while (in >> command) {
    // Closing adds no point, and the next M opens a new subpath.
    if (command == "Z") {
      continue;
    }
    PixelPoint point;
    // The letter is attached to x and y is a token of its own: "M1 2 L3 4 Z" gives one subpath
    // with (1, 2) and (3, 4).
    std::istringstream first(command.substr(1));
    first >> point.x;
    in >> point.y;
    EXPECT_TRUE(first && in) << "unreadable path data near '" << command << "' in " << data.substr(0, 200);
    if (command.front() == 'M') {
      subpaths.emplace_back();
    } else {
      EXPECT_EQ(command.front(), 'L') << command;
      EXPECT_FALSE(subpaths.empty()) << "a line before the first move";
    }
    if (!subpaths.empty()) {
      subpaths.back().push_back(point);
    }
  }
  return subpaths;
}

std::vector<PixelPoint> LinePoints(const PictureGroup& group) {
  std::vector<PixelPoint> points;
  for (const PicturePath& path : group.paths) {
    bool continued = path.cssClass.ends_with(" continued");
    for (const std::vector<PixelPoint>& subpath : Subpaths(path.data)) {
      // Skipping one is within bounds because Subpaths adds a point to each subpath it opens.
      points.insert(points.end(), subpath.begin() + (continued ? 1 : 0), subpath.end());
      // Only the first subpath of a continued path repeats a point; later ones start with points
      // of their own.
      continued = false;
    }
  }
  return points;
}

std::vector<PixelPoint> EveryPoint(const Picture& picture) {
  std::vector<PixelPoint> points;
  for (const PictureGroup& group : picture.groups) {
    CollectPoints(group, points);
  }
  return points;
}

}  // namespace gpxtest
