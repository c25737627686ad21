// SPDX-License-Identifier: MIT
// Schema locations that point outside: network addresses (a listener on
// the loopback interface, a closed port, another scheme) and missing files,
// named by the instance (xsi:schemaLocation, xsi:noNamespaceSchemaLocation),
// by the document class (SetSchemaLocation) or by a schema's import.
// Validate raises CXmlException naming the location, at once: nothing is
// fetched and no connection is made.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "hardening_support.h"

namespace ostrel::hardening {
namespace {

// Validates documents whose schema location cannot be loaded, in twenty combinations: four ways of
// naming a schema times five locations. The test builds the listener and directory first, derives
// the location from them, and runs the validation in a child process with a time limit. The child
// reports whether the exception was a CXmlException whose message holds the location. The parent
// checks that report, then asks the listener whether anything connected.
const std::string kInstanceNamespace = "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'";

// Where the schema location points.
struct Location {
  const char* name;
  std::string (*make)(const LoopbackListener& listener, const TempDir& dir);
};

// Entries on the listener's port turn an attempted fetch into a visible connection. The closed
// port and the missing files have no such witness and rest on the error and the time limit.
const Location kLocations[] = {
    {"Loopback", [](const LoopbackListener& listener, const TempDir&) { return listener.Url("x.xsd"); }},
    {"ClosedPort", [](const LoopbackListener&, const TempDir&) { return ClosedLoopbackUrl("x.xsd"); }},
    {"OtherScheme",
     [](const LoopbackListener& listener, const TempDir&) {
       // Another scheme but the same listener port, so a client for that scheme would be noticed
       // too.
       return "ftp://127.0.0.1:" + std::to_string(listener.port()) + "/x.xsd";
     }},
    {"MissingFile", [](const LoopbackListener&, const TempDir& dir) { return dir.Path("missing.xsd"); }},
    {"MissingFileUrl",
     [](const LoopbackListener&, const TempDir& dir) { return "file://" + dir.Path("missing.xsd"); }},
};

void PrintTo(const Location& location, std::ostream* out) { *out << location.name; }

// Validates a document whose schema is at `location`.
struct Naming {
  const char* name;
  // Reports failure by letting the exception out. As a plain function pointer it can hold no
  // captures, so the directory is passed to every entry, though only the import entry uses it.
  void (*validate)(const std::string& location, const TempDir& dir);
};

// The text must be well formed: loading happens in the same call, and a parse error would reach
// the caller just as a validation error does.
void ValidateLoaded(const std::string& text) {
  OpenDoc doc;
  auto loaded = doc.LoadFromString(text);
  OpenNode root(loaded);
  doc.Validate(root);
}

const Naming kNamings[] = {
    {"SchemaLocation",
     [](const std::string& location, const TempDir&) {
       // The attribute holds pairs of namespace and location split by white space, so the location
       // must contain no space. The first half, urn:x, matches the namespace of r.
       ValidateLoaded("<r xmlns='urn:x' " + kInstanceNamespace + " xsi:schemaLocation='urn:x " + location +
                      "'/>");
     }},
    {"NoNamespaceSchemaLocation",
     [](const std::string& location, const TempDir&) {
       ValidateLoaded("<r " + kInstanceNamespace + " xsi:noNamespaceSchemaLocation='" + location + "'/>");
     }},
    {"SetSchemaLocation",
     [](const std::string& location, const TempDir&) {
       OpenDoc doc;
       // The location comes from the document object alone; the default-constructed root carries
       // no xsi attribute.
       doc.SetRootElementName("urn:x", "r");
       doc.SetSchemaLocation(location);
       OpenNode root;
       doc.Validate(root);
     }},
    {"ImportedBySchema",
     [](const std::string& location, const TempDir& dir) {
       const std::string schema = dir.Path("importing.xsd");
       // This schema exists and can be read; just its import points outside. The import names
       // urn:y because a schema may not import its own target namespace, and it stands before the
       // element declaration, as XML Schema requires. The message must name the inner location,
       // not importing.xsd.
       WriteFile(schema,
                 "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:x'>"
                 "<xs:import namespace='urn:y' schemaLocation='" +
                     location +
                     "'/>"
                     "<xs:element name='r'/></xs:schema>");
       ValidateLoaded("<r xmlns='urn:x' " + kInstanceNamespace + " xsi:schemaLocation='urn:x " + schema +
                      "'/>");
     }},
};

void PrintTo(const Naming& naming, std::ostream* out) { *out << naming.name; }

class OutsideSchemaLocation : public ::testing::TestWithParam<std::tuple<Naming, Location>> {};

TEST_P(OutsideSchemaLocation, FailsValidationAtOnceNamingIt) {
  const Naming& naming = std::get<0>(GetParam());
  const Location& where = std::get<1>(GetParam());
  const LoopbackListener listener;
  const TempDir dir;
  const std::string location = where.make(listener, dir);
  const ChildOutcome outcome = RunInChild(
      [&] {
        // Everything validation raises is caught here and turned into text, since the parent
        // judges the child by its report.
        const Raised raised = RaisedBy([&] { naming.validate(location, dir); });
        if (raised.kind != Raised::Kind::Xml) return "not a CXmlException: " + Text(raised);
        if (raised.message.find(location) == std::string::npos)
          return "the location is not named: " + raised.message;
        // A lambda without a declared return type needs the same type from each return, so the
        // literal is wrapped to match the strings above.
        return std::string("ok");
      },
      kNetworkWatchdogSeconds);
  ASSERT_TRUE(outcome.finished) << "still running: waiting for the network?";
  EXPECT_FALSE(outcome.crashed);
  EXPECT_EQ(outcome.report, "ok");
  // Checked after the child has ended, and apart from its report: a validation that connected
  // first and then raised the right error still fails here.
  EXPECT_FALSE(listener.ConnectionArrived()) << "a connection reached 127.0.0.1:" << listener.port();
}

INSTANTIATE_TEST_SUITE_P(Hostile, OutsideSchemaLocation,
                         ::testing::Combine(::testing::ValuesIn(kNamings), ::testing::ValuesIn(kLocations)),
                         [](const auto& info) {
                           // Joins both names, for example SetSchemaLocation_ClosedPort, which
                           // keeps the combinations distinct within the characters a test name may
                           // have.
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace ostrel::hardening
