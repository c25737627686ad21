// SPDX-License-Identifier: MIT
// kml-placemarks FILE...: the placemarks of KML 2.2 files with their
// geometries, indented by the documents and folders that hold them.
//
// KML puts features and geometries into substitution groups: a folder holds
// any <Placemark>, <Folder>, <Document>, ... where the schema names the
// abstract <AbstractFeatureGroup>, a placemark any <Point>, <LineString>,
// <Polygon>, ... where it names <AbstractGeometryGroup>. The binding reads
// each as the head's class (AbstractFeatureType, AbstractGeometryType) that
// knows its actual type; ostrel::binding::As<T> gives it as the class T. A
// member's range (folder.AbstractFeatureGroup()) walks its elements in
// document order, FindX() gives an optional member or nothing.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "kml.h"

namespace {

using ostrel::binding::As;

std::string Indent(int depth) { return std::string(2 * static_cast<std::size_t>(depth), ' '); }

// A coordinates element holds "lon,lat[,alt]" tuples separated by white space.
std::string Describe(const std::vector<std::string>& tuples) {
  if (tuples.empty()) return "no points";
  if (tuples.size() == 1) return tuples.front();
  return std::to_string(tuples.size()) + " points from " + tuples.front();
}

std::string Describe(kml::BoundaryType boundary) {
  if (!boundary.HasLinearRing() || !boundary.GetLinearRing().HasCoordinates()) return "no ring";
  return Describe(boundary.GetLinearRing().GetCoordinates());
}

void PrintGeometry(kml::AbstractGeometryType geometry, int depth) {
  std::cout << Indent(depth);
  if (auto point = As<kml::PointType>(geometry)) {
    std::cout << "Point " << Describe(point->GetCoordinates()) << "\n";
  } else if (auto line = As<kml::LineStringType>(geometry)) {
    std::cout << "LineString of " << Describe(line->GetCoordinates()) << "\n";
  } else if (auto polygon = As<kml::PolygonType>(geometry)) {
    std::cout << "Polygon: outer ring of " << Describe(polygon->GetOuterBoundaryIs()) << "\n";
    for (kml::BoundaryType& inner : polygon->InnerBoundaryIs())
      std::cout << Indent(depth + 1) << "inner ring of " << Describe(inner) << "\n";
  } else if (auto multi = As<kml::MultiGeometryType>(geometry)) {
    std::cout << "MultiGeometry of " << multi->GetAbstractGeometryGroupCount() << "\n";
    for (kml::AbstractGeometryType& part : multi->AbstractGeometryGroup()) PrintGeometry(part, depth + 1);
  } else {
    std::cout << geometry.ActualType().name << "\n";  // LinearRing or Model
  }
}

void PrintFeature(kml::AbstractFeatureType feature, int depth);

// Documents and folders hold features of every kind, in document order.
template <typename Container>
void PrintFeatures(Container& container, int depth) {
  for (kml::AbstractFeatureType& feature : container.AbstractFeatureGroup()) PrintFeature(feature, depth);
}

void PrintFeature(kml::AbstractFeatureType feature, int depth) {
  std::cout << Indent(depth) << feature.ElementName().localName;
  if (feature.HasName()) std::cout << " \"" << feature.GetName() << "\"";
  std::cout << "\n";
  if (auto placemark = As<kml::PlacemarkType>(feature)) {
    if (auto geometry = placemark->FindAbstractGeometryGroup()) PrintGeometry(*geometry, depth + 1);
  } else if (auto folder = As<kml::FolderType>(feature)) {
    PrintFeatures(*folder, depth + 1);
  } else if (auto document = As<kml::DocumentType>(feature)) {
    PrintFeatures(*document, depth + 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: kml-placemarks FILE...\n";
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    try {
      kml::KmlType root = kml::CKmlDoc().LoadKml(argv[i]);
      std::cout << argv[i] << "\n";
      if (auto feature = root.FindAbstractFeatureGroup()) PrintFeature(*feature, 1);
    } catch (const std::exception& error) {  // CXmlException, CValueError, _com_error
      std::cerr << "kml-placemarks: " << argv[i] << ": " << error.what() << "\n";
      status = 1;
    }
  }
  return status;
}
