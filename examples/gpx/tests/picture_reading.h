// SPDX-License-Identifier: MIT
// Reading the pictures of gpx-tool plot back in the tests, through the same
// SVG binding that writes them, into plain values.
#pragma once

#include <string>
#include <vector>

#include "tool/svg_shapes.h"

namespace gpxtest {

using gpxtool::PixelPoint;

struct PicturePath {
  std::string cssClass;
  std::string data;
};
struct PictureText {
  PixelPoint at;
  std::string cssClass;
  std::string text;
};
struct PictureLine {
  PixelPoint from;
  PixelPoint to;
  std::string cssClass;
};
struct PictureCircle {
  PixelPoint centre;
  double radius;
};

struct PictureGroup {
  std::string cssClass;
  std::string title;
  std::vector<PicturePath> paths;
  std::vector<PictureText> texts;
  std::vector<PictureLine> lines;
  std::vector<PictureCircle> circles;
  std::vector<gpxtool::Box> rects;
  std::vector<PictureGroup> groups;

  // The group of `cssClass` among `groups`; a failure of the test when
  // there is none.
  const PictureGroup& Group(const std::string& wanted) const;
};

struct Picture {
  std::string title;
  gpxtool::Box viewBox;
  double width = 0;
  double height = 0;
  std::vector<PictureGroup> groups;

  std::vector<const PictureGroup*> GroupsOf(const std::string& cssClass) const;
};

Picture ReadPicture(const std::string& path);

// The subpaths of path data "M x y L x y ... [Z]".
std::vector<std::vector<PixelPoint>> Subpaths(const std::string& data);

// The points of a group's line, its paths joined in order: the first point
// of a "continued" path repeats the last of the path before and is left out.
std::vector<PixelPoint> LinePoints(const PictureGroup& group);

// Every point of every shape in the picture (path points, circle extents,
// line ends, text anchors).
std::vector<PixelPoint> EveryPoint(const Picture& picture);

}  // namespace gpxtest
