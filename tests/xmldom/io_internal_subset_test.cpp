// SPDX-License-Identifier: MIT
// The internal subset as written by `xml` and `save`: every declaration
// parses back to what was read, and the text no longer changes after one
// round.
#include <gtest/gtest.h>
#include <libxml/entities.h>
#include <libxml/valid.h>

#include <string>

#include "io/internal_subset_writer.h"
#include "io_test_support.h"
#include "tree/node_copy.h"

namespace xmldom::io::testing {
namespace {

// Bytes outside printable ASCII as \xNN, so that white space shows.
std::string Visible(const xmlChar* text) {
  std::string out;
  for (const char c : Text(text)) {
    // Where char is signed, bytes from 0x80 up are negative; without the cast they would fail the
    // range test correctly but then index the digit table below its start.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
      continue;
    }
    constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    // The high four bits give the first digit and the low four the second, so byte 0xE9 becomes
    // \xE9 and a tab becomes \x09.
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
  return out;
}

// Each value gets a leading space, so (x|y) gives " x y" and an attribute type without a list adds
// nothing.
std::string DescribeEnumeration(const xmlEnumeration* values) {
  std::string out;
  for (const xmlEnumeration* value = values; value != nullptr; value = value->next) {
    out += ' ';
    out += Text(value->name);
  }
  return out;
}

// libxml2's declaration structs begin with the same fields as xmlNode, so the type can be read
// first and then decides which cast is valid.
std::string DescribeDeclaration(const xmlNode* node) {
  switch (node->type) {
    case XML_ATTRIBUTE_DECL: {
      const auto* a = reinterpret_cast<const xmlAttribute*>(node);
      // Type and default kind appear as libxml2's numbers, which is enough because descriptions
      // are mainly compared with each other.
      return "ATTLIST " + Text(a->elem) + " " + Text(a->prefix) + ":" + Text(a->name) + " type " +
             std::to_string(a->atype) + DescribeEnumeration(a->tree) + " default " + std::to_string(a->def) +
             " [" + Visible(a->defaultValue) + "]";
    }
    case XML_ENTITY_DECL: {
      const auto* e = reinterpret_cast<const xmlEntity*>(node);
      // The raw text kept in `orig` is left out, so two spellings of an entity value compare equal
      // as long as the content is the same.
      return "ENTITY " + std::to_string(e->etype) + " " + Text(e->name) + " [" + Visible(e->content) + "] " +
             Text(e->ExternalID) + " " + Text(e->SystemID);
    }
    case XML_ELEMENT_DECL: {
      const auto* e = reinterpret_cast<const xmlElement*>(node);
      // The libxml2 function appends to what the buffer holds, so it must start as an empty
      // string. EMPTY and ANY have no content model and leave it empty; their kind shows in the
      // number before it.
      char model[5000] = "";
      xmlSnprintfElementContent(model, sizeof model, e->content, 1);
      return "ELEMENT " + Text(e->prefix) + ":" + Text(e->name) + " " + std::to_string(e->etype) + " " +
             model;
    }
    case XML_COMMENT_NODE:
      return "COMMENT [" + Visible(node->content) + "]";
    case XML_PI_NODE:
      return "PI " + Text(node->name) + " [" + Visible(node->content) + "]";
    case XML_ENTITY_REF_NODE:
      return "REFERENCE " + Text(node->name);
    // An unexpected node still gets a line, so an extra one shows up as a difference.
    default:
      return "node type " + std::to_string(node->type);
  }
}

// Everything the internal subset holds, in a form that compares.
std::string DescribeSubset(const xmlDoc* doc) {
  const xmlDtd* dtd = doc->intSubset;
  // A lost DOCTYPE gives a text of its own and cannot be mistaken for one with nothing in it.
  if (dtd == nullptr) return "no DOCTYPE";
  std::string out =
      "DOCTYPE " + Text(dtd->name) + " [" + Text(dtd->ExternalID) + "] [" + Text(dtd->SystemID) + "]\n";
  // libxml2 keeps notations in a table of the DTD and not among its child nodes, so the loop below
  // would miss them.
  for (const xmlNotation* notation : NotationsByName(*dtd)) {
    out += "NOTATION " + Text(notation->name) + " [" + Text(notation->PublicID) + "] [" +
           Text(notation->SystemID) + "]\n";
  }
  // Following the sibling links puts the order of the declarations into the description as well as
  // their content.
  for (const xmlNode* node = dtd->children; node != nullptr; node = node->next) {
    out += DescribeDeclaration(node) + "\n";
  }
  return out;
}

struct SubsetCase {
  const char* name;
  const char* subset;  // between "<!DOCTYPE foo " and ">"
};
void PrintTo(const SubsetCase& c, std::ostream* os) { *os << c.name; }

class IoInternalSubset : public ::testing::TestWithParam<SubsetCase> {};

// Two properties are checked. The written text must parse to the same declarations as the source,
// and writing that second document must give the same text again. The first output is not compared
// with the source, whose quotes and spacing may differ from it.
TEST_P(IoInternalSubset, ParsesBackToTheSameDeclarations) {
  const std::string document = std::string("<!DOCTYPE foo ") + GetParam().subset + "><foo/>";
  const DocPtr doc = ParseOrFail(document);
  ASSERT_NE(doc, nullptr);
  const std::string written = Xml(doc.get());
  // The result is examined here so that a failure message can show the written text that did not
  // parse.
  ParseResult reparsed = ParseUtf8(written, {});
  const DocPtr again(reparsed.doc);
  ASSERT_NE(again, nullptr) << reparsed.error.reason << "\n" << written;
  EXPECT_EQ(DescribeSubset(again.get()), DescribeSubset(doc.get())) << written;
  EXPECT_EQ(Xml(again.get()), written);
}

// Many rows hold characters that cannot be written back as they are. The default &lt;&gt;&quot;
// has the value <>", whose quote would end the literal and whose < is not allowed there. In the
// white space row a bare line break would be read back as a space, so it has to be written as a
// reference again.
INSTANTIATE_TEST_SUITE_P(
    Declarations, IoInternalSubset,
    ::testing::Values(
        SubsetCase{"attribute_default_markup_characters", R"([<!ATTLIST foo bar CDATA "&lt;&gt;&quot;">])"},
        SubsetCase{"attribute_default_both_quotes", R"([<!ATTLIST foo bar CDATA "&quot;'&apos;">])"},
        SubsetCase{"attribute_default_white_space_references",
                   R"([<!ATTLIST foo bar CDATA "a&#10;b&#9;c&#13;d  e">])"},
        SubsetCase{"attribute_default_references",
                   R"([<!ENTITY e "x"><!ATTLIST foo bar CDATA "&amp;&#38;&e;&#x26;">])"},
        SubsetCase{"attribute_default_non_ascii",
                   "[<!ATTLIST foo bar CDATA \"\xC3\xA9\xE2\x82\xAC\xF0\x90\x80\x80\">]"},
        SubsetCase{
            "attribute_types",
            "[<!NOTATION n SYSTEM 'n'><!ATTLIST foo a (x|y) 'x' b NOTATION (n) #IMPLIED c ID #REQUIRED "
            "d CDATA #FIXED '&lt;' e NMTOKENS ' a  b ' f IDREFS #IMPLIED g ENTITY #IMPLIED "
            "h ENTITIES #IMPLIED i NMTOKEN #IMPLIED j IDREF #IMPLIED><!ATTLIST bar p:k CDATA 'v'>]"},
        SubsetCase{"entity_values",
                   R"([<!ENTITY a 'say "hi"&#39;'><!ENTITY b "it's &#34;&#60;"><!ENTITY c '<b>x</b>'>)"
                   R"(<!ENTITY d "&#37;&#x25;&a;">])"},
        SubsetCase{"parameter_entities",
                   R"([<!ENTITY % p "<!ELEMENT foo ANY>"><!ENTITY % q SYSTEM "q.dtd">])"},
        SubsetCase{"external_entities",
                   R"([<!NOTATION gif PUBLIC "-//gif"><!ENTITY s SYSTEM "a'b.xml">)"
                   R"(<!ENTITY p PUBLIC "-//x'y//EN" 'z"w.xml'><!ENTITY u SYSTEM "u.gif" NDATA gif>])"},
        // libxml2 keeps the first declaration of a name; the raw text of a
        // later one lands in the first one's `orig`.
        SubsetCase{"unparsed_entity_declared_again",
                   R"([<!NOTATION n SYSTEM "n"><!ENTITY u SYSTEM "u" NDATA n><!ENTITY u "&lt;ma;">])"},
        SubsetCase{
            "notations_keep_their_order",
            R"([<!NOTATION zeta SYSTEM "z"><!NOTATION alpha PUBLIC "p'q"><!NOTATION mid PUBLIC "m" 's"t'>])"},
        SubsetCase{"element_declarations",
                   "[<!ELEMENT foo (a,(b|c)*,d?)+><!ELEMENT a (#PCDATA|b|c)*><!ELEMENT b EMPTY>"
                   "<!ELEMENT p:c ANY><!ELEMENT d (#PCDATA)>]"},
        SubsetCase{"comments_and_instructions_alone", "[<!-- a - free comment --><?pi some data?><?empty?>]"},
        SubsetCase{"comments_among_declarations",
                   "[<!-- first --><!ELEMENT foo ANY><?pi x \"y\"?><!-- last -->]"},
        // The parser reads no external parameter entity; where the subset
        // refers to one stays written.
        SubsetCase{"parameter_entity_references",
                   "[<!ENTITY % q SYSTEM 'q.dtd'><!-- c -->%q;<?pi x?><!ELEMENT foo ANY> %q; ]"},
        SubsetCase{"public_identifier_with_quotes", R"(PUBLIC "-//A'B//EN" 'sys"x.dtd')"},
        SubsetCase{"system_identifier_and_subset", R"(SYSTEM "foo.dtd" [<!ENTITY e "v">])"}),
    [](const auto& info) { return std::string(info.param.name); });

// A default the parser drops because the type refuses it leaves the
// attribute without one: written as #IMPLIED, which loads again (a
// declaration with neither would not) and is written the same from then on.
TEST(IoInternalSubsetRefusedDefault, IsWrittenAsImplied) {
  // The reference &#x3C; stands for <, which is neither x nor y, and a single space is no name
  // token. With its value gone, the second attribute loses #FIXED too, since that needs a value
  // after it.
  const DocPtr doc =
      ParseOrFail(R"(<!DOCTYPE foo [<!ATTLIST foo a (x|y) "&#x3C;" b NMTOKEN #FIXED " ">]><foo/>)");
  const std::string written = Xml(doc.get());
  // One ATTLIST with two attributes in the source comes out as two declarations, one for each
  // attribute.
  EXPECT_EQ(
      written,
      "<!DOCTYPE foo [\n<!ATTLIST foo a (x | y) #IMPLIED>\n<!ATTLIST foo b NMTOKEN #IMPLIED>\n]>\n<foo/>\n");
  ParseResult reparsed = ParseUtf8(written, {});
  const DocPtr again(reparsed.doc);
  ASSERT_NE(again, nullptr) << reparsed.error.reason;
  EXPECT_EQ(Xml(again.get()), written);
}

// A copy of the document (cloneNode) keeps the references and the subset's
// processing instructions, which libxml2's DTD copy leaves out.
TEST(IoInternalSubsetCopy, KeepsReferencesAndInstructionsInPlace) {
  const DocPtr doc =
      ParseOrFail("<!DOCTYPE foo [<!ENTITY % q SYSTEM 'q.dtd'><?pi x?>%q;<!ELEMENT foo ANY>]><foo/>");
  ASSERT_NE(doc, nullptr);
  // The target starts with nothing but a version, so whatever its subset holds afterwards was
  // brought in by the copy.
  const DocPtr copy(xmlNewDoc(BAD_CAST "1.0"));
  tree::CopyDocumentContent(doc.get(), copy.get());
  EXPECT_EQ(DescribeSubset(copy.get()), DescribeSubset(doc.get()));
  // Comparing the two descriptions would also pass if both documents had lost the reference, so
  // its presence and its place directly before the element declaration are checked by text.
  EXPECT_NE(DescribeSubset(copy.get()).find("REFERENCE %q\nELEMENT"), std::string::npos)
      << DescribeSubset(copy.get());
  EXPECT_NE(Xml(copy.get()).find("<?pi x?>%q;\n<!ELEMENT foo ANY>"), std::string::npos) << Xml(copy.get());
}

// The tree holds its text as UTF-8, and saving converts it to the declared encoding. What that
// encoding cannot express has to become a character reference inside the declarations too.
TEST(IoInternalSubsetSave, NonAsciiValuesBecomeReferencesInAnEncodingWithoutThem) {
  const TempDir dir;
  const DocPtr doc = ParseOrFail(
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
      "<!DOCTYPE foo [<!ENTITY e \"\xE2\x82\xAC\xC3\xA9\"><!ATTLIST foo bar CDATA "
      "\"\xE2\x82\xAC&lt;\">]><foo/>");
  std::string error;
  ASSERT_EQ(SaveDocument(doc.get(), dir.File("out.xml"), error), com::S_OK) << error;
  const std::string bytes = ReadBytes(dir.File("out.xml"));
  // The euro sign is U+20AC, decimal 8364, and has no place in ISO-8859-1, so it is written as a
  // reference. The accented e after it does and becomes the single byte 0xE9.
  EXPECT_NE(bytes.find("<!ENTITY e \"&#8364;\xE9\">"), std::string::npos) << bytes;
  // The < in the default value keeps its own escape next to the numeric reference.
  EXPECT_NE(bytes.find("<!ATTLIST foo bar CDATA \"&#8364;&lt;\">"), std::string::npos) << bytes;
  ParseResult reloaded = ParseFile(dir.File("out.xml"), {});
  const DocPtr again(reloaded.doc);
  ASSERT_NE(again, nullptr) << reloaded.error.reason;
  // Character references are resolved when declarations are parsed, so the reloaded values equal
  // the original ones although the bytes in the file differ.
  EXPECT_EQ(DescribeSubset(again.get()), DescribeSubset(doc.get()));
}

}  // namespace
}  // namespace xmldom::io::testing
