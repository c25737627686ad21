// SPDX-License-Identifier: MIT
// The object-oriented side of XML Schema through a small generated binding
// (data/derivation): extension as C++ derivation, restriction hiding what it
// removes and narrowing facets, reading by xsi:type with checked casts,
// abstract types refused, simple and mixed content, nil.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include "derivation.h"
#include "ostrel/binding/cast.h"

namespace {

using ostrel::binding::As;
using ostrel::binding::CDecimal;
using ostrel::binding::Is;

const std::string kSample = GENERATOR_TEST_DATA "/derivation/sample.xml";

// The same namespace is bound twice: as the default for the elements and as d for the type names
// in xsi:type. A prefix such as q is left undeclared, which one of the error cases needs.
std::string Drawing(const std::string& content) {
  return "<drawing xmlns='urn:ostrel:tests:derivation' xmlns:d='urn:ostrel:tests:derivation' "
         "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>" +
         content + "</drawing>";
}

// Extension is derivation: a Ring is a Circle is a Shape, and adds only its
// own members. A restriction offers only what it keeps.
static_assert(std::derived_from<shapes::Ring, shapes::Circle>);
static_assert(std::derived_from<shapes::Circle, shapes::Shape>);
static_assert(std::derived_from<shapes::PlainCircle, shapes::Circle>);
// Holds if the call compiles. Because T is a template parameter, a member that cannot be called
// makes the concept false instead of stopping the compilation, so its absence can be asserted.
template <typename T>
concept OffersNotes = requires(T node) {
  node.GetNoteCount();
};
template <typename T>
concept TakesNotes = requires(T node) {
  node.AddNote(std::string());
};
// No template is involved here, so a member that is missing is reported as a compile error of its
// own.
static_assert(requires(shapes::Ring ring) {
  ring.GetInner();
  ring.GetRadius();
});
static_assert(OffersNotes<shapes::Ring> && TakesNotes<shapes::Circle>);
static_assert(requires(shapes::PlainCircle plain) {
  plain.GetRadius();
  plain.GetLabel();
});
// PlainCircle derives from Circle, which has these members, so they have to be hidden in the
// derived class for the concepts to be false.
static_assert(!OffersNotes<shapes::PlainCircle> && !TakesNotes<shapes::PlainCircle>);

TEST(DerivationBinding, XsiTypeReadsTheClassOfTheActualType) {
  shapes::CDrawingDoc doc;
  shapes::drawingType drawing = doc.LoadDrawing(kSample);
  ASSERT_EQ(drawing.GetShapeCount(), 3);
  // The variable has the declared type of the member, while ActualType and the casts go by the
  // xsi:type in the document.
  shapes::Shape sun = drawing.GetShapeAt(0);
  EXPECT_EQ(sun.ActualType().name, "Circle");
  EXPECT_EQ(sun.GetLabel(), "sun");
  // Fatal on failure, because the result of As is dereferenced below without another check.
  ASSERT_TRUE(Is<shapes::Circle>(sun));
  EXPECT_FALSE(Is<shapes::Ring>(sun));
  // Compared as decimals, so the spelling of the number in the sample does not matter.
  EXPECT_EQ(As<shapes::Circle>(sun)->GetRadius(), *CDecimal::Parse("2.5"));

  shapes::Shape ring = drawing.GetShapeAt(1);
  ASSERT_TRUE(Is<shapes::Circle>(ring));  // a Ring is a Circle
  std::optional<shapes::Ring> asRing = As<shapes::Ring>(ring);
  ASSERT_TRUE(asRing);
  EXPECT_EQ(asRing->GetInner(), *CDecimal::Parse("1"));
  EXPECT_EQ(asRing->ActualType().name, "Ring");

  shapes::Length length = drawing.GetLengthAt(2);
  EXPECT_EQ(length.ActualType().name, "ShortLength");
  EXPECT_EQ(As<shapes::ShortLength>(length)->GetValue(), *CDecimal::Parse("50"));
  EXPECT_EQ(length.GetUnit(), "cm");
}

// The ranges read as the cursor accessors do: nodes as the classes of their
// actual types, in document order, for range-for and the algorithms of
// <ranges>.
TEST(DerivationBinding, RangesGiveNodesAsTheirActualTypes) {
  shapes::CDrawingDoc doc;
  shapes::drawingType drawing = doc.LoadDrawing(kSample);
  std::vector<std::string> types;
  // The names are stored as strings of their own, so they do not depend on the shape of the
  // current step.
  for (shapes::Shape& shape : drawing.Shape()) types.emplace_back(shape.ActualType().name);
  EXPECT_EQ(types, (std::vector<std::string>{"Circle", "Ring", "PlainCircle"}));
  // The range can be a temporary here, since the algorithm returns a number and no iterator into
  // it.
  EXPECT_EQ(std::ranges::count_if(drawing.Shape(), [](shapes::Shape& s) { return Is<shapes::Ring>(s); }), 1);
  // Kept in a variable because find_if returns an iterator into the range; for a temporary range
  // the algorithm would in general return std::ranges::dangling instead.
  auto lengths = drawing.Length();
  const auto fifty =
      std::ranges::find_if(lengths, [](shapes::Length& l) { return l.GetValue() == *CDecimal::Parse("50"); });
  // The end of the range is marked by std::default_sentinel, so the result is compared with that
  // and not with a second iterator.
  ASSERT_FALSE(fifty == std::default_sentinel);
  EXPECT_EQ(fifty->GetUnit() + " " + std::string(fifty->ActualType().name), "cm ShortLength");
  // Values of a simple type come as values.
  std::vector<std::string> notes;
  for (const std::string& note : drawing.GetShapeAt(0).Note()) notes.push_back(note);
  EXPECT_EQ(notes, (std::vector<std::string>{"hot", "bright"}));
}

TEST(DerivationBinding, AGroupsStepsSayWhichMemberEachElementIs) {
  shapes::CDrawingDoc doc;
  shapes::Text caption = doc.LoadDrawing(kSample).GetCaption();
  std::string words;
  // Each step gives the enumerator of the member together with its cursor. The enumerator has to
  // choose the getter, as the cursor alone does not say whether it stands on a b or an i.
  for (auto [which, at] : caption.ChoiceSteps()) {
    words +=
        which == shapes::Text::EChoice::B ? "b:" + caption.GetBAtCursor(at) : "i:" + caption.GetIAtCursor(at);
    words += ' ';
  }
  // The two kinds come interleaved as in the document, not grouped by member.
  EXPECT_EQ(words, "b:bold i:italic b:twice ");
}

TEST(DerivationBinding, OptionalGettersGiveNothingForAnAbsentMember) {
  shapes::CDrawingDoc doc;
  shapes::drawingType drawing = doc.LoadDrawing(kSample);
  EXPECT_EQ(drawing.GetShapeAt(0).FindLabel(), "sun");
  EXPECT_EQ(drawing.GetShapeAt(1).FindLabel(), std::nullopt);
  EXPECT_EQ(drawing.GetShapeAt(2).FindId(), std::nullopt);
  const std::optional<shapes::Text> caption = drawing.FindCaption();
  ASSERT_TRUE(caption);
  // The optional is const, so it gives a const Text; the copy provides an object that is not const
  // for the call.
  EXPECT_EQ(shapes::Text(*caption).GetBCount(), 2);
  EXPECT_FALSE(shapes::drawingType().FindCaption());
}

// A document built under a root not yet finalized: the declarations its
// nodes needed in the scratch document are written once, on the root, and
// nothing of any node's name changes.
TEST(DerivationBinding, ABuiltDocumentDeclaresEachNamespaceOnce) {
  shapes::CDrawingDoc doc;
  shapes::drawingType drawing;
  // The value is set on the object that AddNewShape returns and shows up in the saved drawing, so
  // that object refers to the element inside it.
  drawing.AddNewShape<shapes::Circle>().SetRadius(*CDecimal::Parse("1"));
  shapes::Ring ring = drawing.AddNewShape<shapes::Ring>();
  ring.SetRadius(*CDecimal::Parse("2"));
  ring.SetInner(*CDecimal::Parse("1"));
  const std::string xml = doc.SaveToString(drawing);
  // Counts the places where the text occurs. Each search starts one character after the last
  // match, until find gives npos.
  const auto count = [&](const std::string& what) {
    std::size_t found = 0;
    for (std::size_t at = xml.find(what); at != std::string::npos; at = xml.find(what, at + 1)) ++found;
    return found;
  };
  // Both shapes need the prefixes xsi and d for their xsi:type, so a declaration left on each node
  // would be counted twice.
  EXPECT_EQ(count("xmlns:xsi="), 1u) << xml;
  EXPECT_EQ(count("xmlns:d="), 1u) << xml;
  EXPECT_NE(xml.find("<shape xsi:type=\"d:Circle\"><d:radius>1</d:radius></shape>"), std::string::npos)
      << xml;
  // The same document when read again: the types and values as built.
  shapes::drawingType read = doc.LoadDrawingFromString(xml);
  // Fatal on failure, since the lines below read the shape at index 1.
  ASSERT_EQ(read.GetShapeCount(), 2);
  shapes::Shape second = read.GetShapeAt(1);
  EXPECT_EQ(second.ActualType().name, "Ring");
  EXPECT_EQ(As<shapes::Ring>(second)->GetInner(), *CDecimal::Parse("1"));
  EXPECT_NO_THROW(doc.Validate(read));
}

TEST(DerivationBinding, ACopyIntoABaseClassKeepsTheActualType) {
  shapes::drawingType drawing;
  shapes::Ring made;           // knows its type from its class alone
  // In plain C++ such a copy keeps nothing of the derived class; here the actual type must come
  // along with it.
  shapes::Circle copy = made;  // a Circle variable holding a Ring
  EXPECT_EQ(copy.ActualType().name, "Ring");
  shapes::Circle assigned;
  // Assignment to an existing object is a different operator from the copy construction above, so
  // it is checked separately.
  assigned = made;
  EXPECT_TRUE(Is<shapes::Ring>(assigned));
  drawing.AddShape(copy);  // added as what it is
  const std::string xml = drawing.ToXMLString();
  // The search leaves out the prefix before the colon, so the check does not depend on how the XML
  // Schema instance namespace is bound.
  EXPECT_NE(xml.find(":type=\"d:Ring\""), std::string::npos) << xml;
}

struct BadTypeCase {
  const char* label;
  const char* shape;
  const char* message;
};
void PrintTo(const BadTypeCase& c, std::ostream* os) { *os << c.label; }

class XsiTypeErrors : public ::testing::TestWithParam<BadTypeCase> {};

TEST_P(XsiTypeErrors, AreAClearErrorNotAWrongObject) {
  shapes::CDrawingDoc doc;
  // Loading must succeed even with the wrong type: the call stands outside the try block, and the
  // error is expected when the shape is read.
  shapes::drawingType drawing = doc.LoadDrawingFromString(Drawing(GetParam().shape));
  try {
    (void)drawing.GetShape();
    // Reached when GetShape returns normally. An exception of another class is not caught here,
    // and GoogleTest reports it as a failure.
    FAIL() << "read as a shape";
  } catch (const ostrel::CXmlException& error) {
    EXPECT_NE(error.GetMessage().find(GetParam().message), std::string::npos) << error.GetMessage();
  }
}

// Length is a type of the binding but does not derive from Shape, so knowing the name is not
// enough. The prefix q is not declared by Drawing, although a Circle exists.
INSTANTIATE_TEST_SUITE_P(
    Table, XsiTypeErrors,
    ::testing::Values(
        BadTypeCase{"UnknownType", "<shape xsi:type='d:Square'/>",
                    "xsi:type 'd:Square' names no type of the binding that is or derives from Shape"},
        BadTypeCase{"TypeOfAnotherBranch", "<shape xsi:type='d:Length'>1</shape>",
                    "xsi:type 'd:Length' names no type"},
        BadTypeCase{"UndeclaredPrefix", "<shape xsi:type='q:Circle'><radius>1</radius></shape>",
                    "xsi:type 'q:Circle' names no type"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DerivationBinding, AddingADerivedClassWritesItsXsiTypeAndValidates) {
  shapes::drawingType drawing;
  shapes::Ring ring = drawing.AddNewShape<shapes::Ring>();
  // Added before the radius on purpose of the order check below, where the radius must still come
  // first in the text.
  ring.AddInner(*CDecimal::Parse("1"));
  ring.AddRadius(*CDecimal::Parse("2"));  // schema order puts it before <inner>
  // Built on its own and handed over with AddShape, the second way to add a derived class besides
  // AddNewShape with a class argument.
  shapes::PlainCircle plain;
  plain.AddRadius(*CDecimal::Parse("3"));
  drawing.AddShape(plain);
  shapes::CDrawingDoc doc;
  const std::string xml = doc.SaveToString(drawing);  // validated by the load below
  EXPECT_NE(xml.find(":type=\"d:Ring\""), std::string::npos) << xml;
  EXPECT_NE(xml.find(":type=\"d:PlainCircle\""), std::string::npos) << xml;
  // The values are part of the searched text, so the comparison is between the Ring's own two
  // members and the PlainCircle's radius of 3 cannot match.
  EXPECT_LT(xml.find("radius>2<"), xml.find("inner>1<")) << xml;
  doc.Validate(drawing);
  shapes::drawingType read = doc.LoadDrawingFromString(xml);
  shapes::Shape first = read.GetShapeAt(0);
  shapes::Shape second = read.GetShapeAt(1);
  EXPECT_EQ(As<shapes::Ring>(first)->GetInner(), *CDecimal::Parse("1"));
  EXPECT_TRUE(Is<shapes::PlainCircle>(second));
}

TEST(DerivationBinding, AbstractTypesAreNotAdded) {
  shapes::drawingType drawing;
  // The class can be created as a C++ object although its schema type is abstract, so the refusal
  // has to come when it is added.
  shapes::Shape shape;
  EXPECT_THROW(drawing.AddShape(shape), ostrel::CXmlException);
  EXPECT_THROW((void)drawing.AddNewShape<shapes::Shape>(), ostrel::CXmlException);
  // Both calls must fail before they change the drawing; an element left by a refused call would
  // be counted here.
  EXPECT_EQ(drawing.GetShapeCount(), 0);
}

TEST(DerivationBinding, RestrictionsNarrowFacets) {
  shapes::PlainCircle plain;
  // "ninechars" has 9 characters, one too many, while "eight ch" below has exactly 8 with its
  // space and is accepted.
  EXPECT_THROW(plain.SetLabel("ninechars"), ostrel::binding::CValueError);  // maxLength 8
  plain.SetLabel("eight ch");
  shapes::ShortLength length;
  EXPECT_THROW(length.SetValue(*CDecimal::Parse("100.5")), ostrel::binding::CValueError);  // maxInclusive 100
  // The limit is inclusive, so 100 itself passes where 100.5 did not.
  length.SetValue(*CDecimal::Parse("100"));
  length.SetUnit("cm");
  // The whole text is compared: the refused 100.5 has left no trace, and an object outside a
  // document is written with tmp as its element name.
  EXPECT_EQ(length.ToXMLString(), "<tmp unit=\"cm\">100</tmp>");
}

TEST(DerivationBinding, MixedContentKeepsTextBetweenElementsInOrder) {
  shapes::drawingType drawing = shapes::CDrawingDoc().LoadDrawing(kSample);
  shapes::Text caption = drawing.GetCaption();
  // The four pieces of text "A ", " and an ", " word, " and "." are joined without the words
  // inside the elements, which is why two spaces meet where an element stood.
  EXPECT_EQ(caption.GetText(), "A  and an  word, .");
  std::string walk;
  // The cursor converts to false after the last piece, which ends the walk. Text and elements both
  // count as steps.
  for (auto cursor = caption.GetFirstContent(); cursor; cursor = caption.GetNextContent(cursor)) {
    walk += caption.IsTextAtCursor(cursor) ? "[" + caption.GetTextAtCursor(cursor) + "]" : "<>";
  }
  EXPECT_EQ(walk, "[A ]<>[ and an ]<>[ word, ]<>[.]");
  // The caption holds both kinds of element; the answer is that of the first one, a b.
  EXPECT_EQ(caption.GetChoice(), shapes::Text::EChoice::B);

  shapes::Text built;
  built.AddB("bold");
  built.AddText(" end");
  // GetFirstContent stands on the b element at this point, so the new text goes ahead of it.
  built.InsertTextBefore(built.GetFirstContent(), "start ");
  // Once more just the text pieces: "start " and " end" meet with two spaces, and the b element's
  // own word is read with GetB.
  EXPECT_EQ(built.GetText(), "start  end");
  EXPECT_EQ(built.GetB(), "bold");
  const std::string xml = built.ToXMLString();
  EXPECT_LT(xml.find("start "), xml.find("bold")) << xml;
  EXPECT_LT(xml.find("bold"), xml.find(" end")) << xml;
}

TEST(DerivationBinding, NilIsReadAndWritten) {
  shapes::drawingType drawing = shapes::CDrawingDoc().LoadDrawing(kSample);
  ASSERT_EQ(drawing.GetWidthCount(), 2);
  // A nil element counts as an occurrence, so the value 4 is at index 1 and not at 0.
  EXPECT_TRUE(drawing.IsWidthNilAt(0));
  EXPECT_FALSE(drawing.IsWidthNilAt(1));
  EXPECT_EQ(drawing.GetWidthAt(1), *CDecimal::Parse("4"));

  shapes::drawingType built;
  built.AddWidthNil();
  built.AddWidth(*CDecimal::Parse("2"));
  EXPECT_TRUE(built.IsWidthNilAt(0));
  const std::string xml = built.ToXMLString();
  // The closing "/>" right after the attribute shows that the nil element is written without
  // content.
  EXPECT_NE(xml.find(":nil=\"true\"/>"), std::string::npos) << xml;
  // No expectation is needed: an exception from Validate would fail the test.
  shapes::CDrawingDoc().Validate(built);
}

}  // namespace
