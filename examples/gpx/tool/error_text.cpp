#include "tool/error_text.h"

#include <ostrel/xml.h>

#include <exception>

namespace gpxtool {

std::string OneLine(std::string_view text) {
  std::string line;
  bool pendingSpace = false;
  for (const char c : text) {
    if (c == '\n' || c == '\r') {
      pendingSpace = !line.empty();
      continue;
    }
    if (pendingSpace && c != ' ') {
      line += ' ';
    }
    pendingSpace = false;
    line += c;
  }
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
    line.pop_back();
  }
  return line;
}

std::string DescribeCurrentException() {
  try {
    throw;
  } catch (const ostrel::COstrelException& error) {
    return OneLine(error.GetMessage());
  } catch (const com::_com_error& error) {
    return OneLine(std::string("DOM error ") + error.what());
  } catch (const std::exception& error) {
    return OneLine(error.what());
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace gpxtool
