// SPDX-License-Identifier: MIT
// What a document built through generated classes keeps (data/fidelity and
// the case qualified-attr-ref): qualified names wherever they are written
// and wherever the node that holds them goes, qualified attributes of other
// namespaces on scratch and finalized nodes, an element named at two places
// of a sequence, nil and xsi:type on any element, the root included.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fidelity.h"
#include "qualified_attribute.h"

namespace {

using ostrel::CXmlException;
using ostrel::binding::CQName;
using ostrel::binding::CValueError;

constexpr const char* kFidelity = "urn:ostrel:tests:fidelity";
constexpr const char* kElsewhere = "urn:example:x";
constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";
// The macro has to expand to a string literal, because it is joined to the path by literal
// concatenation.
const std::string kSample = GENERATOR_TEST_DATA "/fidelity/sample.xml";

// Gives a flow document as text, with content placed between the two edges "in" and "out". Both
// arguments are pasted in unescaped, so they must already be well-formed XML. The root uses the
// prefix f and declares no default namespace, so an unprefixed name such as r inside content is in
// no namespace.
std::string Flow(const std::string& attributes, const std::string& content) {
  return std::string("<f:flow xmlns:f='") + kFidelity + "' xmlns:x='" + kElsewhere + "' xmlns:xsi='" + kXsi +
         "' " + attributes + "><f:edge>in</f:edge>" + content + "<f:edge>out</f:edge></f:flow>";
}

// --- qualified attributes of another namespace -------------------------------------------

// The two ways the case's user.cpp builds <a:r b:x="1"/>.
struct SAttributeCase {
  const char* label;
  // Decides whether the root joins the document before or after its attribute is set.
  bool finalizeFirst;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// parameter type. It makes a failing case print its label instead of its raw bytes.
void PrintTo(const SAttributeCase& c, std::ostream* os) { *os << c.label; }

class QualifiedAttribute : public ::testing::TestWithParam<SAttributeCase> {};

// The check goes through saved text and a fresh load, so the attribute has to be written with its
// namespace, not merely remembered by the node it was set on.
TEST_P(QualifiedAttribute, IsSetWhereverTheRootIs) {
  qattr::CRDoc doc;
  qattr::rType root;
  // This has to come before SetX: one case then writes the attribute on a finalized root, while
  // the other writes it on a root that is still scratch when Validate receives it.
  if (GetParam().finalizeFirst) doc.FinalizeRoot(root);
  root.SetX("1");
  doc.Validate(root);
  qattr::rType loaded = doc.LoadRFromString(doc.SaveToString(root));
  ASSERT_TRUE(loaded.HasX());
  EXPECT_EQ(loaded.GetX(), "1");
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Roots, QualifiedAttribute,
                         ::testing::Values(SAttributeCase{"ScratchRoot", false},
                                           SAttributeCase{"FinalizedRoot", true}),
                         [](const auto& info) { return std::string(info.param.label); });

// The tag is set while the step stands alone, so AddStep has to bring the attribute's namespace
// into a flow that has not used it yet.
TEST(QualifiedAttributeOfAScratchNode, ComesAlongWhenTheNodeIsAdded) {
  fidelity::CFlowDoc doc;
  fidelity::flowType flow;
  flow.AddEdge("in");
  flow.AddEdge("out");
  fidelity::Step step;
  step.SetTag("tagged");
  step.AddRef({kFidelity, "first", {}});
  flow.AddStep(step);
  doc.Validate(flow);
  fidelity::flowType loaded = doc.LoadFlowFromString(doc.SaveToString(flow));
  EXPECT_EQ(loaded.GetStepAt(0).GetTag(), "tagged");
}

// --- qualified names ----------------------------------------------------------------------

// Where a step and its qualified names are made.
enum class EWhere { ScratchRoot, FinalizedRoot, ScratchStepAdded, StepBuiltInPlace, StepInsertedBefore };

struct SNameCase {
  const char* label;
  // Selects the path through Built, which decides whether the names are written before or after
  // their node has a parent.
  EWhere where;
  // Holds the namespace URI, the local name and the prefix, in that order; an empty URI means no
  // namespace. The expected values mostly leave the prefix empty although the text read back may
  // carry one, so the comparison must rest on URI and local name alone.
  CQName value;
};
void PrintTo(const SNameCase& c, std::ostream* os) { *os << c.label; }

class QualifiedNames : public ::testing::TestWithParam<SNameCase> {};

// The value goes into the kind and into ref 0, and a fixed name follows as ref 1.
// KeepTheirMeaningInTheSavedDocument reads the refs by these positions, so the order of the two
// AddRef calls matters.
void FillStep(fidelity::Step& step, const CQName& value) {
  step.SetKind(value);
  step.AddRef(value);
  step.AddRef({kFidelity, "second", {}});
}

// Builds a flow whose start, and whose step's kind and first ref, are the
// value; gives the saved text.
std::string Built(EWhere where, const CQName& value) {
  fidelity::CFlowDoc doc;
  fidelity::flowType flow;
  // Only ScratchRoot skips this. The step cases all work on a finalized root, so what varies among
  // them is how the step gets its place.
  if (where != EWhere::ScratchRoot) doc.FinalizeRoot(flow);
  flow.SetStart(value);
  // The caller does not read the edge texts, so their order has no bearing on what it compares.
  flow.AddEdge("out");
  flow.AddEdge("in");
  if (where == EWhere::StepBuiltInPlace) {
    // The returned object refers to the node inside the flow: filling this local variable changes
    // the document, and no AddStep must follow.
    fidelity::Step step = flow.AddNewStep();
    FillStep(step, value);
  } else if (where == EWhere::StepInsertedBefore) {
    // InsertStepAt needs an existing step to go before. The placeholder gets a ref of its own, so
    // a mix-up of the two steps would show in the names read back.
    fidelity::Step placeholder = flow.AddNewStep();
    placeholder.AddRef({kFidelity, "placeholder", {}});
    fidelity::Step step;
    FillStep(step, value);
    // The insertion pushes the placeholder from index 0 to index 1, which is why the next line
    // removes index 1 and leaves the filled step as the only one.
    flow.InsertStepAt(0, step);
    flow.RemoveStepAt(1);
  } else {
    // Here the names are written while the step has no parent, so whatever their prefixes rely on
    // has to survive the move into the flow.
    fidelity::Step step;
    FillStep(step, value);
    flow.AddStep(step);
  }
  doc.Validate(flow);
  return doc.SaveToString(flow);
}

TEST_P(QualifiedNames, KeepTheirMeaningInTheSavedDocument) {
  const SNameCase& c = GetParam();
  const std::string text = Built(c.where, c.value);
  // The document object is a temporary that is gone after this statement, so the loaded root must
  // stay usable without it.
  fidelity::flowType loaded = fidelity::CFlowDoc().LoadFlowFromString(text);
  EXPECT_EQ(loaded.GetStart(), c.value) << text;
  fidelity::Step step = loaded.GetStepAt(0);
  EXPECT_EQ(step.GetKind(), c.value) << text;
  EXPECT_EQ(step.GetRefAt(0), c.value) << text;
  // The parentheses keep the commas inside the braces from being taken as separators of macro
  // arguments.
  EXPECT_EQ(step.GetRefAt(1), (CQName{kFidelity, "second", {}})) << text;
  // A binding of qualified names leans on no default namespace.
  EXPECT_EQ(text.find("xmlns=\""), std::string::npos) << text;
}

// Each value is paired with several places. {"", "local"} is the demanding one: it can only be
// written as plain "local", which means no namespace only where no default namespace is in force.
// A name in a namespace needs a prefix bound at the place where it ends up.
INSTANTIATE_TEST_SUITE_P(
    Values, QualifiedNames,
    ::testing::Values(
        SNameCase{"NoNamespaceInAScratchRoot", EWhere::ScratchRoot, {"", "local", {}}},
        SNameCase{"NoNamespaceAfterFinalizing", EWhere::FinalizedRoot, {"", "local", {}}},
        SNameCase{"NoNamespaceInAStepAdded", EWhere::ScratchStepAdded, {"", "local", {}}},
        SNameCase{"NoNamespaceInAStepBuiltInPlace", EWhere::StepBuiltInPlace, {"", "local", {}}},
        SNameCase{"NoNamespaceInAStepInserted", EWhere::StepInsertedBefore, {"", "local", {}}},
        SNameCase{"OwnNamespaceInAScratchRoot", EWhere::ScratchRoot, {kFidelity, "first", {}}},
        SNameCase{"OwnNamespaceInAStepAdded", EWhere::ScratchStepAdded, {kFidelity, "first", {}}},
        SNameCase{"OtherNamespaceInAScratchRoot", EWhere::ScratchRoot, {kElsewhere, "there", {}}},
        SNameCase{"OtherNamespaceWithItsPrefix", EWhere::ScratchStepAdded, {kElsewhere, "there", "x"}},
        SNameCase{"OtherNamespaceInPlace", EWhere::StepBuiltInPlace, {kElsewhere, "there", {}}}),
    [](const auto& info) { return std::string(info.param.label); });

// A document loaded with its namespace as the default one: new elements of
// the binding get a prefix, so that a name in no namespace can be written in
// them; an element already in the default namespace cannot hold one.
TEST(QualifiedNames, UnderADefaultNamespaceGoIntoPrefixedElements) {
  fidelity::CFlowDoc doc;
  // The loaded root is an unprefixed element, so it is itself in the default namespace; that is
  // what makes SetStart fail further down.
  fidelity::flowType flow = doc.LoadFlowFromString(std::string("<flow xmlns='") + kFidelity +
                                                   "'><edge>in</edge><edge>out</edge></flow>");
  // The step is created by the binding and so gets a prefix, which lets it hold both names in no
  // namespace although its parent cannot.
  fidelity::Step step = flow.AddNewStep();
  step.AddRef({"", "local", {}});
  step.SetKind({"", "kind", {}});
  // A try block is used instead of EXPECT_THROW because the message is compared too. FAIL leaves
  // the test when nothing is thrown.
  try {
    flow.SetStart({"", "start", {}});
    FAIL() << "no exception";
  } catch (const CValueError& error) {
    EXPECT_EQ(
        error.GetMessage(),
        "Invalid value '{}start' for @start in flow: expected a qualified name that can be written here "
        "(not one in no namespace: the element is in the default namespace)");
  }
  fidelity::flowType loaded = doc.LoadFlowFromString(doc.SaveToString(flow));
  EXPECT_EQ(loaded.GetStepAt(0).GetRefAt(0), (CQName{"", "local", {}}));
  EXPECT_EQ(loaded.GetStepAt(0).GetKind(), (CQName{"", "kind", {}}));
  // The refused SetStart must leave no attribute behind, not even an empty one.
  EXPECT_FALSE(loaded.HasStart());
}

// A node read from one document and added to another keeps the bindings its
// qualified names were written under.
TEST(QualifiedNames, OfANodeCopiedFromAnotherDocumentKeepTheirMeaning) {
  fidelity::CFlowDoc doc;
  fidelity::flowType source = doc.LoadFlow(kSample);
  fidelity::flowType flow;
  flow.AddEdge("in");
  flow.AddEdge("out");
  // The count is read again on every round, so the loop relies on AddStep copying the step: taking
  // it out of source would shrink the count and skip steps.
  for (int index = 0; index < source.GetStepCount(); ++index) {
    fidelity::Step step = source.GetStepAt(index);
    flow.AddStep(step);
  }
  doc.Validate(flow);
  fidelity::flowType loaded = doc.LoadFlowFromString(doc.SaveToString(flow));
  fidelity::Step first = loaded.GetStepAt(0);
  // The expected names lie in three different situations: another namespace, none, and the
  // binding's own. The target flow was built from scratch, so each step has to bring the bindings
  // that keep them apart.
  EXPECT_EQ(first.GetKind(), (CQName{kElsewhere, "task", {}}));
  EXPECT_EQ(first.GetRefAt(1), (CQName{"", "local", {}}));
  EXPECT_EQ(first.GetRefAt(2), (CQName{kElsewhere, "elsewhere", {}}));
  EXPECT_EQ(loaded.GetStepAt(1).GetRefAt(0), (CQName{kFidelity, "inDefault", {}}));
}

// A union with xs:QName among its members keeps a name as "{uri}local".
TEST(QualifiedNames, InAUnionAreKeptByNamespaceAndLocalName) {
  fidelity::CFlowDoc doc;
  fidelity::flowType sample = doc.LoadFlow(kSample);
  EXPECT_EQ(sample.GetStepAt(0).GetAlt(), std::string("{") + kElsewhere + "}alternative");
  // A value that another member of the union accepts stays plain text, without braces.
  EXPECT_EQ(sample.GetStepAt(1).GetAlt(), "7");
  fidelity::flowType flow;
  flow.AddEdge("in");
  flow.AddEdge("out");
  fidelity::Step step = flow.AddNewStep();
  step.AddRef({"", "r", {}});
  step.SetAlt(std::string("{") + kElsewhere + "}there");
  // The setter takes names in the "{uri}local" form, not with an unbound prefix. The refusal must
  // also keep the earlier value, since the reload below still expects "there".
  EXPECT_THROW(step.SetAlt("nowhere:there"), CValueError);
  doc.Validate(flow);
  fidelity::flowType loaded = doc.LoadFlowFromString(doc.SaveToString(flow));
  EXPECT_EQ(loaded.GetStepAt(0).GetAlt(), std::string("{") + kElsewhere + "}there");
}

// --- an element at two places --------------------------------------------------------------

struct SOrderCase {
  const char* label;
  // Fills an empty scratch flow; the cases make similar calls in different orders.
  std::function<void(fidelity::flowType&)> build;
};
void PrintTo(const SOrderCase& c, std::ostream* os) { *os << c.label; }

class TwoPlaces : public ::testing::TestWithParam<SOrderCase> {};

// However the flow was built, the first edge added must end up before the note and the second
// after it. Validate checks the arrangement against the schema, and the reload checks that the
// texts did not change places.
TEST_P(TwoPlaces, TakeTheElementsWhereTheContentModelPutsThem) {
  fidelity::CFlowDoc doc;
  fidelity::flowType flow;
  GetParam().build(flow);
  doc.Validate(flow);
  fidelity::flowType loaded = doc.LoadFlowFromString(doc.SaveToString(flow));
  EXPECT_EQ(loaded.GetEdgeAt(0), "in");
  EXPECT_EQ(loaded.GetEdgeAt(1), "out");
  EXPECT_EQ(loaded.GetNote(), "between");
}

// The step is given a ref straight away. The temporary returned by AddNewStep refers to the node
// in the flow, so the ref stays after the temporary is gone.
void AddStep(fidelity::flowType& flow) { flow.AddNewStep().AddRef({"", "r", {}}); }

INSTANTIATE_TEST_SUITE_P(Orders, TwoPlaces,
                         ::testing::Values(SOrderCase{"InSchemaOrder",
                                                      [](fidelity::flowType& flow) {
                                                        flow.AddEdge("in");
                                                        AddStep(flow);
                                                        flow.AddNote("between");
                                                        flow.AddEdge("out");
                                                      }},
                                           SOrderCase{"Reversed",
                                                      [](fidelity::flowType& flow) {
                                                        // The note and the step are there before any edge,
                                                        // so "in" has to be placed ahead of them and "out"
                                                        // behind them, although both come from the same
                                                        // method.
                                                        flow.AddNote("between");
                                                        AddStep(flow);
                                                        flow.AddEdge("in");
                                                        flow.AddEdge("out");
                                                      }},
                                           SOrderCase{"BothEdgesFirst",
                                                      [](fidelity::flowType& flow) {
                                                        // The two edges start out as neighbours. The note
                                                        // and the step must then go between them, which
                                                        // makes the second edge fill the later place in the
                                                        // sequence.
                                                        flow.AddEdge("in");
                                                        flow.AddEdge("out");
                                                        flow.AddNote("between");
                                                        AddStep(flow);
                                                        // The test does not read this element back; Validate
                                                        // is what checks that it landed where the wildcard
                                                        // allows it.
                                                        flow.AddNewAnyElement(kElsewhere, "extra");
                                                      }}),
                         [](const auto& info) { return std::string(info.param.label); });

// --- nil and xsi:type ------------------------------------------------------------------------

TEST(NilRoot, ReadsAndIsBuiltLikeAnyNilElement) {
  fidelity::CAmountDoc doc;
  fidelity::amountType read =
      doc.LoadAmountFromString(std::string("<f:amount xmlns:f='") + kFidelity + "' xmlns:xsi='" + kXsi +
                               "' xsi:nil='true' unit='kg'/>");
  EXPECT_TRUE(ostrel::binding::IsNil(read));
  EXPECT_EQ(read.GetUnit(), "kg");
  fidelity::amountType built;
  // The value is set first on purpose: SetNil has to drop this 5 while keeping the unit attribute,
  // as the reload shows with an empty text and "kg".
  built.SetValue(ostrel::binding::CDecimal(5));
  built.SetUnit("kg");
  ostrel::binding::SetNil(built);
  doc.Validate(built);
  fidelity::amountType loaded = doc.LoadAmountFromString(doc.SaveToString(built));
  EXPECT_TRUE(ostrel::binding::IsNil(loaded));
  EXPECT_EQ(loaded.GetUnit(), "kg");
  // The text is read from the DOM node directly, so the check does not depend on how GetValue
  // treats a nil element.
  EXPECT_EQ(ostrel::CNode::GetNodeTextValue(loaded.GetDOMNode()), "");
}

TEST(NilRoot, FalseIsKeptWithTheContent) {
  fidelity::CAmountDoc doc;
  fidelity::amountType built;
  built.SetValue(ostrel::binding::CDecimal(5));
  // An explicit false is written as an attribute but, unlike the call in the previous test, must
  // not empty the element.
  ostrel::binding::SetNil(built, false);
  doc.Validate(built);
  fidelity::amountType loaded = doc.LoadAmountFromString(doc.SaveToString(built));
  EXPECT_EQ(ostrel::binding::NilAttribute(loaded), false);
  EXPECT_EQ(loaded.GetValue(), ostrel::binding::CDecimal(5));
}

// Step has no derived type: an xsi:type may name only Step itself, which is
// then kept.
TEST(XsiType, OfAMemberWithoutDerivedTypesNamesOnlyItsType) {
  fidelity::CFlowDoc doc;
  // Loading stands outside the try block because it is expected to succeed: the type of a member
  // is resolved only when GetStepAt reads it.
  fidelity::flowType other =
      doc.LoadFlowFromString(Flow("", "<f:step xsi:type='f:Other'><f:ref>r</f:ref></f:step>"));
  try {
    other.GetStepAt(0);
    FAIL() << "no exception";
  } catch (const CXmlException& error) {
    EXPECT_EQ(error.GetMessage(),
              "<f:step>: xsi:type 'f:Other' names no type of the binding that is or derives from Step");
  }
  fidelity::flowType same =
      doc.LoadFlowFromString(Flow("", "<f:step xsi:type='f:Step'><f:ref>r</f:ref></f:step>"));
  fidelity::Step step = same.GetStepAt(0);
  EXPECT_EQ(ostrel::binding::TypeAttribute(step), (CQName{kFidelity, "Step", "f"}));
}

// The root's type is anonymous: no xsi:type can name it.
TEST(XsiType, OfARootWithoutDerivedTypesNamesOnlyItsType) {
  fidelity::CFlowDoc doc;
  // For the root the type is resolved during loading, so the load itself throws, unlike the step
  // above. The next line shows that the same text without xsi:type loads with its two edges.
  EXPECT_THROW(doc.LoadFlowFromString(Flow("xsi:type='f:Other'", "")), CXmlException);
  EXPECT_EQ(doc.LoadFlowFromString(Flow("", "")).GetEdgeCount(), 2);
}

}  // namespace
