// SPDX-License-Identifier: MIT
// Uses each installed layer once; exits non-zero naming what failed.
#include <cstdio>
#include <string>

#if CONSUMER_USES_XML
#include <ostrel/xml.h>

// As a generator writes one class per complex type.
class CRecord : public ostrel::CNode {
 public:
  CRecord() = default;
};
#else
#include <ostrel/base.h>
#include <ostrel/com.h>
#endif

namespace {

int Fail(const char* what) {
  std::fprintf(stderr, "consumer: %s\n", what);
  return 1;
}

}  // namespace

int main() {
  std::u16string wide;
  if (com::NarrowToUtf16("caf\xC3\xA9", wide) != com::S_OK || wide != u"caf\u00E9") return Fail("code page");
  try {
    throw ostrel::COstrelException(2, "thrown", false);
  } catch (const std::exception& e) {
    if (std::string(e.what()) != "thrown") return Fail("exception");
  }
  if (ostrel::CSchemaString("value").ToString() != "value") return Fail("schema string");
#if CONSUMER_USES_XML
  CRecord record;
  if (!record.GetDOMNode()) return Fail("node");
  // The headers and the library the program runs with are the installed version.
  if (std::string(OSTREL_XML_VERSION_STRING) != CONSUMER_EXPECTED_VERSION) return Fail("header version");
  if (std::string(ostrel::GetLibraryVersion()) != CONSUMER_EXPECTED_VERSION) return Fail("library version");
#endif
  std::puts("consumer ok");
  return 0;
}
