// SPDX-License-Identifier: MIT
// Saving: the declaration's encoding, character references, refusals before
// anything is written, and atomic replacement of the target.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "io_test_support.h"

namespace xmldom::io::testing {
namespace {

// Gives bare file names, dot files included, so a temporary file left beside the target shows up.
// The iterator promises no sorted order; the tests compare either a one-name list or two listings
// of the same directory.
std::vector<std::string> Entries(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.push_back(entry.path().filename());
  return names;
}

// GoogleTest builds a new fixture object for each test, so no test sees the directory or the error
// text of another.
class IoSave : public ::testing::Test {
 protected:
  std::string Target() const { return m_dir.File("out.xml"); }

  // The description of a failure lands in m_error, which is why the tests stream it after their
  // assertions.
  com::HRESULT Save(const DocPtr& doc) { return SaveDocument(doc.get(), Target(), m_error); }

  // Saving must fail, naming `expected` in the error, with the directory as it was.
  void ExpectRefused(const DocPtr& doc, const std::string& expected) {
    // The snapshot compares names, not contents: a file that was overwritten in place would pass.
    // Tests that start with an old file read its bytes themselves afterwards.
    const std::vector<std::string> before = Entries(m_dir);
    EXPECT_TRUE(com::FAILED(Save(doc)));
    EXPECT_NE(m_error.find(expected), std::string::npos) << m_error;
    EXPECT_EQ(Entries(m_dir), before);
  }

  TempDir m_dir;
  std::string m_error;
};

// ---- encodings ----

struct EncodingCase {
  // Also becomes the last part of the test's name through the lambda given to the instantiation,
  // so it must be unique in its list and hold just letters, digits and underscores.
  const char* name;
  const char* declaration;  // null: the document has none
  std::string startsWith;   // first bytes of the file
  std::string holds;        // bytes of "é" as the file must hold them
};
// Printed as its name, so that test names and messages say which case failed.
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

// IoSave already derives from testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class IoSaveEncoding : public IoSave, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(IoSaveEncoding, RoundTripsThroughTheDeclaredEncoding) {
  std::string text;
  // The source stays UTF-8 whatever the declaration names. In the latin1 case, reading C3 A9 by
  // the declaration would give two characters, and the saved file would then hold C3 A9 instead of
  // the single byte E9 that the case expects.
  if (GetParam().declaration != nullptr) text = std::string("<?xml ") + GetParam().declaration + "?>";
  text += "<a b=\"\xC3\xA9\">\xC3\xA9<c/></a>";
  const DocPtr doc = ParseOrFail(text);
  ASSERT_EQ(Save(doc), com::S_OK) << m_error;
  const std::string bytes = ReadBytes(Target());
  // This check pins the declaration as written to the file. The comparison of Xml() texts further
  // down cannot do so, because that form leaves out an encoding such as ISO-8859-1.
  EXPECT_TRUE(bytes.starts_with(GetParam().startsWith)) << bytes;
  EXPECT_NE(bytes.find(GetParam().holds), std::string::npos);
  ParseResult reloaded = ParseFile(Target(), {});
  const DocPtr again(reloaded.doc);
  ASSERT_NE(again, nullptr) << reloaded.error.reason;
  EXPECT_EQ(Xml(again.get()), Xml(doc.get()));
  // The target must be the directory's one entry: a successful save leaves no temporary file
  // either.
  EXPECT_EQ(Entries(m_dir), std::vector<std::string>{"out.xml"});
}

// The same character, U+00E9, is C3 A9 in UTF-8, E9 in the two single-byte encodings and E9 00 in
// little-endian UTF-16. The last one needs the explicit length 2, since a plain C string would end
// at its zero byte. The windows1252 case also shows that the declaration keeps its single quotes
// and its standalone part.
INSTANTIATE_TEST_SUITE_P(
    Encodings, IoSaveEncoding,
    ::testing::Values(
        EncodingCase{"no_declaration", nullptr, "<a b=\"\xC3\xA9\">", "\xC3\xA9"},
        EncodingCase{"no_encoding", "version=\"1.0\"", "<?xml version=\"1.0\"?>\n<a", "\xC3\xA9"},
        EncodingCase{"utf8", "version=\"1.0\" encoding=\"UTF-8\"",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a", "\xC3\xA9"},
        EncodingCase{"latin1", "version=\"1.0\" encoding=\"ISO-8859-1\"",
                     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a b=\"\xE9\">\xE9", "\xE9"},
        EncodingCase{"windows1252", "version='1.0' encoding='windows-1252' standalone='yes'",
                     "<?xml version='1.0' encoding='windows-1252' standalone='yes'?>\n", "\xE9"},
        EncodingCase{"utf16", "version=\"1.0\" encoding=\"UTF-16\"",
                     Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<a", Endian::Little, true),
                     std::string("\xE9\0", 2)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IoSave, UnrepresentableCharactersBecomeReferencesInTextAndAttributes) {
  const DocPtr doc =
      ParseOrFail("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a b=\"\xE2\x82\xAC\">\xE2\x82\xAC</a>");
  ASSERT_EQ(Save(doc), com::S_OK) << m_error;
  // The euro sign is U+20AC, decimal 8364, and ISO-8859-1 has no byte for it. Text and attribute
  // values may hold a character reference instead, so nothing is lost, and the reload below turns
  // it back into the character.
  EXPECT_EQ(ReadBytes(Target()),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a b=\"&#8364;\">&#8364;</a>\n");
  ParseResult reloaded = ParseFile(Target(), {});
  const DocPtr again(reloaded.doc);
  ASSERT_NE(again, nullptr) << reloaded.error.reason;
  EXPECT_EQ(Xml(xmlDocGetRootElement(again.get())), "<a b=\"\xE2\x82\xAC\">\xE2\x82\xAC</a>");
}

TEST_F(IoSave, DocumentEncodingFieldIsLeftAlone) {
  // Built by hand, the tree has no declaration node and a null encoding. The version given to
  // xmlNewDoc alone brings no declaration into the file, and the save must not leave an encoding
  // behind in the caller's document.
  const DocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
  xmlDocSetRootElement(doc.get(), xmlNewDocNode(doc.get(), nullptr, BAD_CAST "a", BAD_CAST "x"));
  ASSERT_EQ(Save(doc), com::S_OK) << m_error;
  EXPECT_EQ(doc->encoding, nullptr);
  EXPECT_EQ(ReadBytes(Target()), "<a>x</a>\n");
}

// ---- refusals before anything is written ----

struct UnencodableCase {
  const char* name;
  const char* body;  // after a declaration naming ISO-8859-1
  // A part of the error text that ExpectRefused looks for, with the offending name in UTF-8 even
  // though the document declares ISO-8859-1.
  const char* expected;
};
void PrintTo(const UnencodableCase& c, std::ostream* os) { *os << c.name; }

class IoSaveUnencodable : public IoSave, public ::testing::WithParamInterface<UnencodableCase> {};

TEST_P(IoSaveUnencodable, FailsWithNoFileWritten) {
  const DocPtr doc =
      ParseOrFail(std::string(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)") + GetParam().body);
  // Nothing was saved to this directory before, so an unchanged listing means that neither the
  // target nor a temporary file was created.
  ExpectRefused(doc, GetParam().expected);
}

// The euro sign is a legal name character, but the parser recognises no character reference inside
// names, processing instructions, comments, CDATA sections or system identifiers. The way out that
// text and attribute values have is closed here, so the save has to fail. The cases cover both the
// content and the internal subset.
INSTANTIATE_TEST_SUITE_P(
    Cases, IoSaveUnencodable,
    ::testing::Values(
        UnencodableCase{"element", "<r><\xE2\x82\xAC/></r>", "element name '\xE2\x82\xAC'"},
        UnencodableCase{"attribute", "<r a\xE2\x82\xAC='1'/>", "attribute name 'a\xE2\x82\xAC'"},
        UnencodableCase{"prefix", "<p\xE2\x82\xAC:r xmlns:p\xE2\x82\xAC='urn:x'/>", "name 'p\xE2\x82\xAC:r'"},
        UnencodableCase{"pi_target", "<r><?t\xE2\x82\xAC x?></r>", "processing instruction target"},
        UnencodableCase{"pi_data", "<r><?t \xE2\x82\xAC?></r>", "processing instruction holds"},
        UnencodableCase{"comment", "<r><!--\xE2\x82\xAC--></r>", "comment holds"},
        UnencodableCase{"cdata", "<r><![CDATA[\xE2\x82\xAC]]></r>", "CDATA section holds"},
        UnencodableCase{"element_declaration", "<!DOCTYPE r [<!ELEMENT r (\xE2\x82\xAC)>]><r/>",
                        "element name '\xE2\x82\xAC'"},
        UnencodableCase{"attribute_declaration_token",
                        "<!DOCTYPE r [<!ATTLIST r a (x\xE2\x82\xAC|y) 'y'>]><r/>",
                        "attribute value token 'x\xE2\x82\xAC'"},
        UnencodableCase{"system_identifier", "<!DOCTYPE r SYSTEM 'r\xE2\x82\xAC.dtd'><r/>",
                        "system identifier 'r\xE2\x82\xAC.dtd'"},
        UnencodableCase{"subset_comment", "<!DOCTYPE r [<!--\xE2\x82\xAC-->]><r/>", "comment holds"},
        UnencodableCase{"notation_name", "<!DOCTYPE r [<!NOTATION n\xE2\x82\xAC SYSTEM 'n'>]><r/>",
                        "notation name 'n\xE2\x82\xAC'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Shift_JIS gives '\' back as U+00A5 and '~' as U+203E; libxml2 writes no
// reference for them, so text holding them would change.
TEST_F(IoSave, CharacterAnEncodingReadsBackAsAnotherIsRefused) {
  // One body each for text, an attribute value and an entity value in the internal subset, so the
  // search for such characters has to reach all three places.
  for (const char* body : {"<r>a\\b</r>", "<r a='~'/>", "<!DOCTYPE r [<!ENTITY e 'x\\'>]><r/>"}) {
    const DocPtr doc = ParseOrFail(std::string(R"(<?xml version="1.0" encoding="Shift_JIS"?>)") + body);
    ExpectRefused(doc, "which Shift_JIS reads back as another one");
  }
  // The counterpart without either character saves and loads, which shows that the refusal depends
  // on the content and not on the encoding's name.
  const DocPtr fine = ParseOrFail(R"(<?xml version="1.0" encoding="Shift_JIS"?><r a="x">y</r>)");
  ASSERT_EQ(Save(fine), com::S_OK) << m_error;
  ParseResult reloaded = ParseFile(Target(), {});
  const DocPtr again(reloaded.doc);
  ASSERT_NE(again, nullptr) << reloaded.error.reason;
  EXPECT_EQ(Xml(xmlDocGetRootElement(again.get())), "<r a=\"x\">y</r>");
}

// An encoding without '[' or '!' cannot write a document type, CDATA or a
// comment; iconv writes them as references, which the parser does not read
// as markup.
TEST_F(IoSave, EncodingThatCannotWriteMarkupIsRefused) {
  // The document has no document type, CDATA section or comment and is refused all the same: the
  // encoding is judged by itself, not by what this document happens to need.
  const DocPtr doc = ParseOrFail(R"(<?xml version="1.0" encoding="ISO646-DE"?><r/>)");
  ExpectRefused(doc, "a file in the encoding 'ISO646-DE' would not load again");
}

TEST_F(IoSave, RepresentableNonAsciiNamesAreWritten) {
  // U+00E9 exists in ISO-8859-1 as the byte E9, so unlike the names with a euro sign these can be
  // written directly. The attribute's single quotes come out as double quotes.
  const DocPtr doc = ParseOrFail("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><\xC3\xA9 \xC3\xA9='1'/>");
  ASSERT_EQ(Save(doc), com::S_OK) << m_error;
  EXPECT_EQ(ReadBytes(Target()), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<\xE9 \xE9=\"1\"/>\n");
}

TEST_F(IoSave, UnknownEncodingFailsWithNoFileWritten) {
  // Parsing accepts the unknown name; it is the save that has to turn it into an error.
  const DocPtr doc = ParseOrFail(R"(<?xml version="1.0" encoding="x-no-such-encoding"?><a/>)");
  ::testing::internal::CaptureStderr();
  // The capture starts after the parse, so it holds what the save prints. libxml2's default error
  // handler writes to stderr, while a failure here must reach the caller through the error string
  // alone.
  ExpectRefused(doc, "x-no-such-encoding");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// ---- atomic replacement ----

TEST_F(IoSave, FailureKeepsTheOldFile) {
  m_dir.Write("out.xml", "OLD");
  const DocPtr doc = ParseOrFail(R"(<?xml version="1.0" encoding="x-no-such-encoding"?><a/>)");
  ExpectRefused(doc, "not supported");
  // ExpectRefused would not notice a truncated or rewritten target, hence the look at its bytes.
  EXPECT_EQ(ReadBytes(Target()), "OLD");
}

// A file-size limit makes the write fail half-way, as a full disk would.
class FileSizeLimit {
 public:
  // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
  // limit returns an error instead, which the save can report. The signal is dealt with before the
  // limit drops, so there is no moment at which a write could kill the test.
  explicit FileSizeLimit(rlim_t bytes) : m_previousSignal(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &m_previous);
    // Starting from a copy leaves the hard limit alone; a process without privileges could not
    // raise that again, and the destructor would fail to restore the old state.
    rlimit limited = m_previous;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_previous);
    // Comes after the limit is lifted, the reverse of the constructor, so that no write in between
    // meets the small limit with the old signal action back in force.
    std::signal(SIGXFSZ, m_previousSignal);
  }
  // A copy would restore the limit and the signal a second time, perhaps while another object
  // still needs them changed.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_previous{};
  void (*m_previousSignal)(int);
};

TEST_F(IoSave, WriteFailureKeepsTheOldFileAndRemovesTheTemporary) {
  m_dir.Write("out.xml", "OLD");
  // About 200 kB against a limit of 4096 bytes, so the output cannot fit.
  const DocPtr doc = ParseOrFail("<a>" + std::string(200000, 'x') + "</a>");
  com::HRESULT hr = com::S_OK;
  {
    // The limit holds for the whole process, so it ends with this block, before the assertions and
    // any report file that the test runner writes.
    const FileSizeLimit limit(4096);
    hr = Save(doc);
  }
  EXPECT_TRUE(com::FAILED(hr));
  // The system's text for EFBIG, the error of a write past the limit; it shows that the save
  // failed for the intended reason.
  EXPECT_NE(m_error.find("File too large"), std::string::npos) << m_error;
  EXPECT_EQ(ReadBytes(Target()), "OLD");
  EXPECT_EQ(Entries(m_dir), std::vector<std::string>{"out.xml"});
}

TEST_F(IoSave, ReplacementKeepsTheTargetsPermissions) {
  m_dir.Write("out.xml", "OLD");
  // A new file created with mode 0666 under the common umask 022 would get 0644, so 0640 tells a
  // mode copied from the old target from a default one.
  std::filesystem::permissions(Target(), std::filesystem::perms(0640));
  ASSERT_EQ(Save(ParseOrFail("<a/>")), com::S_OK) << m_error;
  EXPECT_EQ(ReadBytes(Target()), "<a/>\n");
  EXPECT_EQ(std::filesystem::status(Target()).permissions(), std::filesystem::perms(0640));
}

TEST_F(IoSave, NewFileGetsTheUmaskPermissions) {
  // Masking 0666 with 027 gives 0640, while a temporary file left with owner-only rights would
  // show 0600. The umask belongs to the process, so it is put back before the assertion, which may
  // leave the test early.
  const mode_t previous = ::umask(027);
  const com::HRESULT hr = Save(ParseOrFail("<a/>"));
  ::umask(previous);
  ASSERT_EQ(hr, com::S_OK) << m_error;
  EXPECT_EQ(std::filesystem::status(Target()).permissions(), std::filesystem::perms(0640));
}

TEST_F(IoSave, SymbolicLinkKeepsPointingAtTheNewContent) {
  const std::string real = m_dir.Write("real.xml", "OLD");
  std::filesystem::create_symlink(real, Target());
  ASSERT_EQ(Save(ParseOrFail("<a/>")), com::S_OK) << m_error;
  // Renaming a new file over the link's own path would turn the link into a regular file. Link and
  // content are therefore checked apart, the content under the real name.
  EXPECT_TRUE(std::filesystem::is_symlink(Target()));
  EXPECT_EQ(ReadBytes(real), "<a/>\n");
}

// A save killed half-way (here by the file-size limit's signal, as a kill -9
// or a crash would end it) leaves no temporary file behind.
TEST_F(IoSave, SaveKilledHalfWayLeavesNothingBehind) {
  m_dir.Write("out.xml", "OLD");
  const DocPtr doc = ParseOrFail("<a>" + std::string(200000, 'x') + "</a>");
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // SIGXFSZ dumps core by default; a limit of zero keeps the child from leaving a core file.
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    // A child inherits ignored signals from its parent. If SIGXFSZ were still ignored, the write
    // would return an error and the save could clean up, which is not the case under test.
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    // If the save returns at all, the child exits normally with 0 and the parent's WIFSIGNALED
    // check reports it. _exit runs no destructors, so the child does not tear down the fixture
    // that the parent still uses.
    SaveDocument(doc.get(), Target(), error);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WTERMSIG has a meaning only for a child that a signal ended, hence the assertion first.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not cut short";
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(Entries(m_dir), std::vector<std::string>{"out.xml"});
  EXPECT_EQ(ReadBytes(Target()), "OLD");
}

// Any name the file system takes can be saved to: the temporary file's name
// never needs more room than the target's.
TEST_F(IoSave, TargetNameAsLongAsTheFileSystemAllowsIsSaved) {
  // Both names are 255 bytes: 251 + 4, and 249 + 2 + 4, where the accented letter takes two bytes.
  // The second has that letter near its end, where shortening the name by bytes could split it.
  for (const std::string& name : {std::string(251, 'n') + ".xml", std::string(249, 'n') + "\xC3\xA9.xml"}) {
    ASSERT_EQ(name.size(), 255u);
    const std::string target = m_dir.File(name);
    m_dir.Write(name, "OLD");
    ASSERT_EQ(SaveDocument(ParseOrFail("<a/>").get(), target, m_error), com::S_OK) << m_error;
    EXPECT_EQ(ReadBytes(target), "<a/>\n");
    EXPECT_EQ(Entries(m_dir), std::vector<std::string>{name});
    // The next round expects its own name to be the directory's only entry.
    std::filesystem::remove(target);
  }
}

// Runs `check` as an unprivileged user when this process is root (for whom
// permissions do not stop a write), in a child; its result is the child's
// exit code, 0 for success.
int AsUnprivilegedUser(const std::function<int()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // Groups go before the user, since after setuid the process may no longer change them. Exit
    // code 100 marks a failed switch and 101, below, a child that did not exit normally, both
    // apart from the check's own 1 and 2.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(100);
    ::_exit(check());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// A rename only needs the directory to be writable; the target itself must
// be writable too, as an ordinary write would need it.
TEST_F(IoSave, ReadOnlyTargetIsNotReplaced) {
  // With the directory open to everyone, the unprivileged user could create and rename files
  // there, so the target's mode 0444 is the only thing left to refuse the save.
  std::filesystem::permissions(m_dir.path(), std::filesystem::perms::all);
  const std::string target = m_dir.Write("out.xml", "OLD");
  std::filesystem::permissions(target, std::filesystem::perms(0444));
  const DocPtr doc = ParseOrFail("<a/>");
  // The check may run in a child, where a failed EXPECT would be recorded in the child's memory
  // and lost. It therefore reports by return code, and the parent does the asserting.
  const int result = AsUnprivilegedUser([&] {
    std::string error;
    const com::HRESULT hr = SaveDocument(doc.get(), target, error);
    if (hr != com::E_ACCESSDENIED) return 1;
    if (error != "Cannot save to '" + target + "': Permission denied") return 2;
    return 0;
  });
  EXPECT_EQ(result, 0) << "1: not refused with E_ACCESSDENIED, 2: the description does not name the path";
  EXPECT_EQ(ReadBytes(target), "OLD");
  EXPECT_EQ(Entries(m_dir), std::vector<std::string>{"out.xml"});
}

struct BadTargetCase {
  const char* name;
  // A function and not a string, because the path depends on the temporary directory that the test
  // creates when it runs.
  std::string (*target)(const TempDir& dir);
  const char* expected;
};
void PrintTo(const BadTargetCase& c, std::ostream* os) { *os << c.name; }

class IoSaveBadTarget : public ::testing::TestWithParam<BadTargetCase> {};

TEST_P(IoSaveBadTarget, FailsClearly) {
  const TempDir dir;
  const std::string target = GetParam().target(dir);
  std::string error;
  const DocPtr doc = ParseOrFail("<a/>");
  EXPECT_TRUE(com::FAILED(SaveDocument(doc.get(), target, error)));
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
  EXPECT_NE(error.find(target), std::string::npos) << error;
}

// Writing to /dev/full fails with a full-disk error, so the expected "not a regular file" shows
// that the target's type decided, not a failed write.
INSTANTIATE_TEST_SUITE_P(
    Cases, IoSaveBadTarget,
    ::testing::Values(
        BadTargetCase{"missing_directory", [](const TempDir& d) { return d.File("none/out.xml"); },
                      "does not exist"},
        BadTargetCase{"directory", [](const TempDir& d) { return d.path().string(); }, "is a directory"},
        BadTargetCase{"device", [](const TempDir&) { return std::string("/dev/full"); },
                      "not a regular file"},
        BadTargetCase{"empty", [](const TempDir&) { return std::string(); }, "empty path"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IoSaveDevice, DeviceIsLeftAlone) {
  std::string error;
  const DocPtr doc = ParseOrFail("<a/>");
  EXPECT_TRUE(com::FAILED(SaveDocument(doc.get(), "/dev/full", error)));
  // When run as root, a save by renaming could put a regular file in the device's place. The node
  // must still be a character device afterwards.
  struct stat status {};
  ASSERT_EQ(::stat("/dev/full", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
}

}  // namespace
}  // namespace xmldom::io::testing
