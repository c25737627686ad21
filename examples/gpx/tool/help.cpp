// SPDX-License-Identifier: MIT
#include "tool/help.h"

#include <ostrel/version.h>

#include <array>

namespace gpxtool {
namespace {

// Holds the help and version texts and returns them as strings, printing nothing itself. A table
// pairs each command name with its whole help page for CommandHelp to search, while OverviewHelp
// joins a summary of its own with the exit status text. The pages are written by hand, so a
// changed option, limit or exit status has to be repeated here. The functions change no shared
// state and can be called in any order.
struct CommandText {
  // CommandHelp compares this exactly and with case, so "Stats" or "stat" does not find "stats".
  std::string_view name;
  // The complete page with its final line break, since CommandHelp returns it without adding
  // anything.
  std::string_view text;
};

// The numbers repeat the constants of exit_status.h: 0 is kExitOk, 1 kExitInvalid, 2 kExitUsage, 3
// kExitUnreadable, 4 kExitUnchecked and 5 kExitFailure. The last line states the rule of WorstOf:
// files that give 1 and 3 end the command with 3. OverviewHelp appends this text; the page of
// validate has a shorter list of its own that must agree with it.
constexpr std::string_view kExitStatus =
    "exit status:\n"
    "  0  success (every document valid)\n"
    "  1  a document is not valid, or holds a value the GPX binding refuses\n"
    "  2  the command line is wrong\n"
    "  3  a file could not be read or written (missing, a directory, not well-formed\n"
    "     XML, not a GPX 1.1 document, a stylesheet that cannot be used)\n"
    "  4  a document could not be validated: an extension schema it names could not\n"
    "     be loaded\n"
    "  5  any other failure (such as running out of memory)\n"
    "With several files, the status is the largest of their outcomes.\n";

// The size is spelled out, so an added page needs a higher count to compile, and a removed page
// without a lower one leaves an entry with an empty name and text. Some figures repeat values kept
// elsewhere: the radius of 6371 km is kEarthRadiusMeters, the default of 4 segments is that of
// BuildOptions, and the csv columns follow the header line of CsvRows. The order of the entries
// does not affect the search, as the names differ.
constexpr std::array<CommandText, 7> kCommands = {{
    {"tour",
     "usage: gpx-tool tour [--data DIR] [--work DIR]\n"
     "\n"
     "A short tour (also what gpx-tool does without a command): validates every\n"
     "*.gpx file in DIR and its subdirectories, shows the statistics of the valid\n"
     "ones directly in DIR, builds and checks a 10,000-point track, shows the\n"
     "start of a CSV export and draws a picture of the first valid file with a\n"
     "track. DIR is the sample data bundled with gpx-tool unless --data names\n"
     "another; a DIR that does not exist stops the tour at once. The built file\n"
     "and the picture go to a fresh temporary directory that is removed\n"
     "afterwards, or into --work DIR (made if missing), where they stay.\n"},
    {"stats",
     "usage: gpx-tool stats FILE...\n"
     "\n"
     "For each FILE (- for standard input): the number of waypoints, of routes\n"
     "and route points with the routes' length, of tracks, segments and track\n"
     "points with the tracks' length (joined across segments, and within\n"
     "segments only), the elevation gain and range and the time span. Lengths are\n"
     "great-circle distances on a sphere of radius 6371 km. The file is read a\n"
     "point at a time, so any size works. Every value is read through the GPX\n"
     "binding, so a value it refuses (lat=\"abc\") is reported (exit status 1).\n"},
    {"validate",
     "usage: gpx-tool validate FILE...\n"
     "\n"
     "Validates each FILE (- for standard input) against GPX 1.1, with the\n"
     "schema built into gpx-tool whatever schema location the file names, and\n"
     "its extensions against the schemas it names for them, looked up through\n"
     "the XML catalogs (see gpx-tool --help); nothing is fetched from the\n"
     "network. Prints \"FILE: valid\" or \"FILE: invalid: REASON\" on standard\n"
     "output. A file that cannot be read (missing, a directory, not well-formed\n"
     "XML, not a GPX 1.1 document) and one that cannot be validated (an\n"
     "extension schema it names cannot be loaded) are reported on standard\n"
     "error. Extension schemas a file names but that cannot be loaded (GPS\n"
     "devices name Garmin's by URL) are left out when their content is in\n"
     "GPX's extension points, which GPX 1.1 checks laxly: the file is then\n"
     "\"valid against GPX 1.1\", with a note naming them.\n"
     "Exit status: 0 all valid, 1 one is invalid, 3 one could not be read,\n"
     "4 one could not be validated (the largest of these).\n"},
    {"build",
     "usage: gpx-tool build OUT --points N [--segments K] [--indent]\n"
     "\n"
     "Builds a GPX document through the binding (metadata, three waypoints and\n"
     "one track of N points, 1 <= N <= 10,000,000, in K segments, 1 <= K <= N,\n"
     "default 4 or N if fewer), saves it to OUT, validates it and shows its\n"
     "statistics. The track is written a point at a time as it is built, so any\n"
     "length needs little memory. With OUT - the document goes to standard\n"
     "output and the report to standard error. --indent puts each element on a\n"
     "line of its own, indented by its depth (text is never changed).\n"},
    {"csv",
     "usage: gpx-tool csv FILE [--stylesheet XSL]\n"
     "\n"
     "Writes one CSV line per track point of FILE (- for standard input) to\n"
     "standard output, after a header line: track, segment and point number,\n"
     "lat, lon, ele, time, as the file writes them. The lines are written as\n"
     "the bundled gpx-to-csv.xsl writes them, from the file read a point at a\n"
     "time (any size); with --stylesheet, the XSLT stylesheet XSL does the export\n"
     "instead, on the file loaded whole. Every value is read through the GPX\n"
     "binding as stats reads it, so a file with a value the binding refuses is\n"
     "not exported (exit status 1).\n"},
    {"plot",
     "usage: gpx-tool plot FILE -o OUT.svg\n"
     "\n"
     "Draws FILE (- for standard input) as one SVG picture, saved to OUT.svg (-o -\n"
     "for standard output, the report then on standard error): a map of every\n"
     "track (lines), route (dashed) and waypoint (labelled dots) with a scale\n"
     "bar, the elevation profile of the tracks over their distance below it, and\n"
     "the file's name and statistics as a caption. The map is equirectangular,\n"
     "fitted to the points and true to their proportions at its middle latitude;\n"
     "a track across the antimeridian stays whole, and points that reach within\n"
     "10 degrees of a pole are shown from above it. Distances and elevations are\n"
     "those of gpx-tool stats. A file without points gives a picture that says\n"
     "so. Every value is read through the GPX binding, as stats reads it.\n"},
    {"help",
     "usage: gpx-tool help [COMMAND]\n"
     "\n"
     "The overview of gpx-tool, or the help of COMMAND (also gpx-tool COMMAND --help).\n"},
}};

}  // namespace

// The command list in this text is separate from kCommands. A new command needs an entry in both:
// with only the table entry its page can be found but the overview does not mention it, and with
// only the line here CommandHelp returns nothing for it.
std::string OverviewHelp() {
  // Both parts are made into std::string because the C++20 library has no operator+ that joins a
  // string and a string_view. The summary ends with an empty line, which sets it apart from the
  // "exit status:" heading.
  return std::string(
             "usage: gpx-tool [--catalog FILE] [COMMAND [ARGS...]]\n"
             "       gpx-tool --help | --version\n"
             "\n"
             "Statistics, validation, building, CSV export and pictures of GPX 1.1 files\n"
             "through the GPX binding of ostrel-xml.\n"
             "\n"
             "commands:\n"
             "  tour [--data DIR] [--work DIR]  a short tour on sample files (also without a command)\n"
             "  stats FILE...                   counts, lengths, elevations, time span\n"
             "  validate FILE...                validate against the GPX 1.1 schema\n"
             "  build OUT --points N [--segments K] [--indent]\n"
             "                                  build, save and validate a synthetic track\n"
             "  csv FILE [--stylesheet XSL]     one CSV line per track point\n"
             "  plot FILE -o OUT.svg            a picture: map, elevation profile, figures\n"
             "  help [COMMAND]                  this text, or the help of COMMAND\n"
             "Every command takes --help. A FILE of - is standard input, an OUT of -\n"
             "standard output; -- ends the options.\n"
             "\n"
             "options:\n"
             "  --catalog FILE  consult this XML catalog first to find the extension\n"
             "                  schemas that documents name; then those in\n"
             "                  XML_CATALOG_FILES (a list separated by spaces), then the\n"
             "                  catalog bundled with gpx-tool\n"
             "  -h, --help      this text\n"
             "  --version       the version of gpx-tool and of the library it runs on\n"
             "\n"
             "Long work shows its progress on standard error when that is a terminal.\n"
             "\n") +
         std::string(kExitStatus);
}

// Searches the table from the front and returns a copy of the page. "csv" passes four entries and
// matches the fifth; "plots" matches none.
std::string CommandHelp(std::string_view command) {
  for (const CommandText& entry : kCommands) {
    if (entry.name == command) {
      return std::string(entry.text);
    }
  }
  // An empty string stands for an unknown command. It cannot be mistaken for a page as long as
  // each entry in the table has text.
  return {};
}

// The first line carries the version string from the library's header, the second what the library
// itself answers when called. The two can differ when the tool runs on another build of the
// library than the one whose header it was compiled with.
std::string VersionText() {
  // Starting from a std::string makes each + a string concatenation; two plain literals cannot be
  // added.
  return std::string("gpx-tool (ostrel-xml) ") + OSTREL_XML_VERSION_STRING + "\nlibostrel-xml " +
         ostrel::GetLibraryVersion() + "\n";
}

}  // namespace gpxtool
