// Turning failures into the one line gpx-tool prints.
#pragma once

#include <string>
#include <string_view>

namespace gpxtool {

// The text on one line: line breaks become spaces, surrounding white space
// goes.
std::string OneLine(std::string_view text);

// The message of the exception being handled (call only inside a catch
// block): the library's and the binding's messages as they are, a DOM
// failure with its code and description, any other std::exception by what().
std::string DescribeCurrentException();

}  // namespace gpxtool
