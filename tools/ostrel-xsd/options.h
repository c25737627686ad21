// SPDX-License-Identifier: MIT
// The command line of ostrel-xsd.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ostrel::xsd {

struct Options {
  std::vector<std::string> schemas;
  std::string outputDirectory = ".";
  std::string name;  // default: the stem of the first schema
  std::map<std::string, std::string> namespaceMap;
  std::map<std::string, std::string> schemaLocations;
  std::vector<std::string> catalogs;
  std::optional<std::string> roundTripProgram;
  std::optional<std::string> depfile;
  bool help = false;
  bool version = false;
};

// Reads the arguments after the program name; a malformed command line
// raises GeneratorError saying what is wrong.
Options ParseOptions(const std::vector<std::string>& arguments);

// The text of --help.
std::string Usage();

}  // namespace ostrel::xsd
