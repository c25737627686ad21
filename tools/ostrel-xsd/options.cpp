// SPDX-License-Identifier: MIT
#include "options.h"

#include <algorithm>
#include <filesystem>

#include "generator_error.h"
#include "naming/identifiers.h"

namespace ostrel::xsd {
namespace {

// "KEY=VALUE", the key possibly empty (the no-namespace schema).
std::pair<std::string, std::string> Mapping(const std::string& option, const std::string& text) {
  // Splits at the last '=', because a URI may itself contain one: "urn:a?v=1=ns" gives the key
  // "urn:a?v=1" and the value "ns". "=gpx" has its '=' at 0 and so gives an empty key.
  const std::size_t equals = text.rfind('=');
  // An empty value is refused like a missing '=': in "urn:a=" the '=' is at 5, and 5 + 1 equals
  // the size, 6.
  if (equals == std::string::npos || equals + 1 == text.size()) {
    throw CommandLineError(option + ": expected URI=VALUE, got '" + text + "'");
  }
  return {text.substr(0, equals), text.substr(equals + 1)};
}

// The umbrella header and source are NAME.h and NAME.cpp, and the binding's
// schemas function is SchemasOf_NAME: ASCII letters, digits and underscores,
// a digit first too, no more than a file stem ostrel-xsd makes.
bool IsNameOfFiles(const std::string& name) {
  // Explicit ASCII ranges, unlike std::isalnum, do not depend on the locale and are well defined
  // for negative char values.
  const auto allowed = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  // std::all_of is true for an empty range, so the empty name needs its own test.
  return !name.empty() && name.size() <= kMaximumFileStem && std::all_of(name.begin(), name.end(), allowed);
}

}  // namespace

std::string Usage() {
  return "Usage: ostrel-xsd [options] SCHEMA.xsd...\n"
         "Generates a C++ binding on ostrel-xml for an XML Schema set.\n"
         "\n"
         "  -o, --output-dir DIR          write the binding into DIR (default: .)\n"
         "      --name NAME               name of the umbrella header and source\n"
         "                                (default: the first schema's file name and _xsd)\n"
         "      --namespace-map URI=NS    put the types of the XML namespace URI into the\n"
         "                                C++ namespace NS (\"a::b\"); =NS for no namespace\n"
         "      --schema-location URI=LOC the schema location documents of the namespace\n"
         "                                name (default: the schema's file name)\n"
         "      --catalog FILE            resolve schema locations through the XML catalog\n"
         "                                FILE too (before those of XML_CATALOG_FILES)\n"
         "      --roundtrip-program FILE  also write a round-trip test program to FILE\n"
         "      --depfile FILE            write the schema documents read as a make rule\n"
         "  -h, --help                    show this text\n"
         "      --version                 show the version\n"
         "\n"
         "Examples:\n"
         "  ostrel-xsd -o generated orders.xsd\n"
         "      the binding of orders.xsd in generated/orders_xsd.h and orders_xsd.cpp\n"
         "  ostrel-xsd -o kml --name kml --catalog catalog.xml ogckml22.xsd\n"
         "      imports by URL read from the local copies catalog.xml names\n"
         "  ostrel-xsd -o gpx --name gpx --namespace-map http://www.topografix.com/GPX/1/1=gpx gpx.xsd\n"
         "      the classes of the GPX namespace in the C++ namespace gpx\n"
         "\n"
         "Exit status: 0 when the binding was written, 1 when the schema set cannot be\n"
         "bound or its files cannot be read or written, 2 for a wrong command line.\n";
}

// Walks the arguments once, then checks the result as a whole. A repeated -o, --name,
// --roundtrip-program or --depfile overwrites the earlier value, a repeated --catalog adds to the
// list, and for a repeated URI the map keeps the first mapping.
Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    // Moves index on to the value, so that the loop's own increment then steps past it. The next
    // argument is taken whatever it looks like: "-o -h" names the directory "-h". `argument` still
    // refers to the option afterwards, which the messages rely on.
    const auto value = [&]() -> const std::string& {
      if (index + 1 >= arguments.size()) throw CommandLineError(argument + " needs a value");
      return arguments[++index];
    };
    // A file or directory name, never empty.
    const auto path = [&](const char* what) -> const std::string& {
      const std::string& name = value();
      if (name.empty()) throw CommandLineError(argument + ": an empty name names no " + what);
      return name;
    };
    // Reading goes on after --help or --version, so a malformed argument later in the line still
    // throws.
    if (argument == "-h" || argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "-o" || argument == "--output-dir") {
      options.outputDirectory = path("directory");
    } else if (argument == "--name") {
      // Taken without the check in path(): an empty name counts as none given, and the default
      // below applies.
      options.name = value();
    } else if (argument == "--namespace-map") {
      options.namespaceMap.insert(Mapping(argument, value()));
    } else if (argument == "--schema-location") {
      options.schemaLocations.insert(Mapping(argument, value()));
    } else if (argument == "--catalog") {
      options.catalogs.push_back(path("catalog"));
    } else if (argument == "--roundtrip-program") {
      options.roundTripProgram = path("file");
    } else if (argument == "--depfile") {
      // A lone "-" falls through to the schemas. Options are matched whole, so "--name=kml" ends
      // here as unknown.
      options.depfile = path("file");
    } else if (argument.starts_with("-") && argument != "-") {
      throw CommandLineError("unknown option '" + argument + "' (see --help)");
    } else {
      options.schemas.push_back(argument);
    }
  }
  // Returns before the checks below, so with --help or --version the schemas and the name may be
  // empty.
  if (options.help || options.version) return options;
  if (options.schemas.empty()) throw CommandLineError("no schema given (see --help)");
  if (!options.name.empty()) {
    if (!IsNameOfFiles(options.name)) {
      throw CommandLineError("--name: '" + options.name +
                             "' is no file name of letters, digits and underscores (at most " +
                             std::to_string(kMaximumFileStem) + " of them)");
    }
    return options;
  }
  // stem() drops the directory and the last extension only: "in/a.b.xsd" gives "a.b".
  const std::string stem = std::filesystem::path(options.schemas.front()).stem().string();
  options.name = DefaultBindingName(stem);
  // The default must meet the same rule as a given name. The message quotes the stem, since the
  // user never typed the derived name.
  if (!IsNameOfFiles(options.name)) {
    throw CommandLineError("the schema file name '" + stem +
                           "' gives no file name of letters, digits and underscores: give one with --name");
  }
  return options;
}

}  // namespace ostrel::xsd
