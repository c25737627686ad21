// SPDX-License-Identifier: MIT
// The headers of node classes.
#include <algorithm>
#include <functional>
#include <set>
#include <span>

#include "emit/code_template.h"
#include "emit/codec_names.h"
#include "emit/cpp_text.h"
#include "emit/emit_parts.h"
#include "naming/naming_pass.h"

namespace ostrel::xsd {
namespace {

// One accessor: written in the class, or declared there and defined after
// the group's last class when its member's class comes later in the group.
struct Accessor {
  std::string result;  // as written inside the class
  std::string name;
  std::string parameters;
  // The statements alone: InClass and Defined add the braces, and Declared leaves the body out.
  std::string body;
  std::string templateHead;  // "template <class... Chosen>" for the chosen forms
};

// An attribute with minOccurs above 0 is "required". An element gets a range in which a missing
// maxOccurs becomes a star: minOccurs 2 with no maximum gives "2..*".
std::string Occurrence(const MemberPlan& member) {
  if (member.attribute) return member.minOccurs > 0 ? "required" : "optional";
  return std::to_string(member.minOccurs) + ".." +
         (member.maxOccurs ? std::to_string(*member.maxOccurs) : "*");
}

// An empty namespace in a list is shown as ##local, so a list of the empty namespace and urn:a
// gives "xs:any ##local urn:a". AnyAttributeAccessors cuts the first seven characters off this
// text, so the prefix cannot change its length without a change there.
std::string WildcardLabel(const Wildcard& wildcard) {
  std::string label = "xs:any ";
  switch (wildcard.kind) {
    case Wildcard::Kind::Any:
      label += "##any";
      break;
    case Wildcard::Kind::Other:
      label += "##other";
      break;
    case Wildcard::Kind::List:
      for (std::size_t index = 0; index < wildcard.namespaces.size(); ++index)
        label += (index > 0 ? " " : "") +
                 (wildcard.namespaces[index].empty() ? "##local" : wildcard.namespaces[index]);
      break;
  }
  return label;
}

// Joins the parts in a fixed order: what the member is, how often it occurs, then the notes that
// apply to it. A wildcard is described by its namespaces, the others by name and type, with @
// before an attribute's name. The first sentence of the schema's documentation follows after a
// full stop; without one, the comment ends with the notes.
std::string MemberComment(const MemberPlan& member) {
  std::string what;
  if (member.IsWildcard()) {
    what = WildcardLabel(*member.wildcard);
  } else {
    what = std::string(member.attribute ? "@" : "<") + member.name.localName + (member.attribute ? "" : ">") +
           ": " + SchemaTypeLabel(member);
  }
  std::string comment = "  // " + what + ", " + Occurrence(member);
  if (member.IsGroup()) comment += ", or an element of its substitution group";
  if (member.nillable) comment += ", nillable";
  if (member.constraint) {
    comment += member.constraint->kind == ValueConstraint::Kind::Fixed ? ", fixed " : ", default ";
    comment += member.constraint->value;
  }
  const std::string sentence = FirstSentence(member.documentation);
  return sentence.empty() ? comment : comment + ". " + sentence;
}

// FindX(): the value or node, or nothing.
void AddFind(std::vector<Accessor>& accessors, const MemberPlan& member, const std::string& value) {
  // The plan's name map decides whether a member has this form. A missing entry adds nothing here,
  // whereas the forms fetched with at() need their entry to be there.
  const auto find = member.accessors.find(EAccessor::Find);
  if (find == member.accessors.end()) return;
  accessors.push_back(
      {"::std::optional<" + value + ">", find->second, "", "return Find<" + member.alias + ">();", {}});
}

// X(): the member's elements as a range over the class `owner`.
void AddRange(std::vector<Accessor>& accessors, const MemberPlan& member, const std::string& owner) {
  const auto range = member.accessors.find(EAccessor::Range);
  if (range == member.accessors.end()) return;
  // The alias is qualified with the owner because this text may also become the result type of a
  // definition outside the class, where the bare alias is not in scope. The same string serves as
  // the constructor call in the body.
  const std::string type =
      "::ostrel::binding::MemberRange<" + owner + "::" + member.alias + ", " + owner + ">";
  accessors.push_back({type, range->second, "", "return " + type + "(*this);", {}});
}

// An attribute occurs at most once, so there are no index or cursor forms, and removing it is
// removing the occurrence at index 0. Has, Get, Set and Remove are read with at(), so the plan
// must have named all four; Find is optional.
std::vector<Accessor> AttributeAccessors(const MemberPlan& member) {
  const AccessorNames& names = member.accessors;
  // The template argument shared by the bodies below: for the alias MId it is "<MId>", and the Has
  // body becomes "return Has<MId>();".
  const std::string m = "<" + member.alias + ">";
  const std::string value = ValueTypeName(member.value);
  std::vector<Accessor> accessors{{"bool", names.at(EAccessor::Has), "", "return Has" + m + "();", {}},
                                  {value, names.at(EAccessor::Get), "", "return Get" + m + "();", {}}};
  AddFind(accessors, member, value);
  accessors.push_back(
      {"void", names.at(EAccessor::Set), Parameter(member.value), "Set" + m + "(value);", {}});
  accessors.push_back({"void", names.at(EAccessor::Remove), "", "RemoveAt" + m + "(0);", {}});
  return accessors;
}

// The reading accessors shared by elements and wildcards, which differ here in the value type
// passed in. Has, Get and, where planned, the range and Find forms are for single and repeated
// members alike; the count, index and cursor forms need a repeated member, and the plan must then
// name each of them.
void AddReading(std::vector<Accessor>& accessors, const MemberPlan& member, const std::string& value,
                const std::string& owner) {
  const AccessorNames& names = member.accessors;
  const std::string m = "<" + member.alias + ">";
  AddRange(accessors, member, owner);
  if (member.Repeated())
    accessors.push_back({"int", names.at(EAccessor::GetCount), "", "return Count" + m + "();", {}});
  accessors.push_back({"bool", names.at(EAccessor::Has), "", "return Has" + m + "();", {}});
  accessors.push_back({value, names.at(EAccessor::Get), "", "return Get" + m + "();", {}});
  AddFind(accessors, member, value);
  if (!member.Repeated()) return;
  accessors.push_back({value, names.at(EAccessor::GetAt), "int index", "return GetAt" + m + "(index);", {}});
  accessors.push_back({"CCursor", names.at(EAccessor::GetFirst), "", "return First" + m + "();", {}});
  accessors.push_back({"CCursor",
                       names.at(EAccessor::GetNext),
                       "const CCursor& cursor",
                       "return Next" + m + "(cursor);",
                       {}});
  accessors.push_back({value,
                       names.at(EAccessor::GetAtCursor),
                       "const CCursor& cursor",
                       "return AtCursor" + m + "(cursor);",
                       {}});
}

// The plain form is written for repeated members too, and there it removes the first occurrence,
// the one at index 0. The form that takes an index is added for repeated members.
void AddRemoving(std::vector<Accessor>& accessors, const MemberPlan& member) {
  const AccessorNames& names = member.accessors;
  const std::string m = "<" + member.alias + ">";
  if (member.Repeated())
    accessors.push_back(
        {"void", names.at(EAccessor::RemoveAt), "int index", "RemoveAt" + m + "(index);", {}});
  accessors.push_back({"void", names.at(EAccessor::Remove), "", "RemoveAt" + m + "(0);", {}});
}

// A wildcard fixes neither a name nor a type, so its values are read as CAnyTypeNode, and both
// adding forms take the namespace URI and local name from the caller at run time.
std::vector<Accessor> WildcardAccessors(const MemberPlan& member, const std::string& owner) {
  const AccessorNames& names = member.accessors;
  const std::string m = "<" + member.alias + ">";
  const std::string qualified = "const ::std::string& namespaceURI, const ::std::string& localName";
  std::vector<Accessor> accessors;
  AddReading(accessors, member, "::ostrel::CAnyTypeNode", owner);
  accessors.push_back({"void",
                       names.at(EAccessor::Add),
                       qualified + ", ::ostrel::CNode& node",
                       "AddAny" + m + "(namespaceURI, localName, node);",
                       {}});
  accessors.push_back({"::ostrel::CAnyTypeNode",
                       names.at(EAccessor::AddNew),
                       qualified,
                       "return AddNewAny" + m + "(namespaceURI, localName);",
                       {}});
  AddRemoving(accessors, member);
  return accessors;
}

// AddNewX<Chosen...>(). Where the member has no AddNewX() of its own (its
// type or its head element is abstract), naming nothing is refused at
// compile time in the schema's terms, and nothing else is instantiated.
std::string AddNewChosenBody(const MemberPlan& member, const std::string& value) {
  const std::string add = "AddNewAs<" + member.alias + ", Chosen...>()";
  if (member.accessors.contains(EAccessor::AddNew)) return "return " + add + ";";
  const std::string accessor = member.accessors.at(EAccessor::AddNewChosen);
  // The leading "::" is dropped for the message alone: "::shop::CShape" is reported as
  // "shop::CShape is abstract".
  const std::string type = value.starts_with("::") ? value.substr(2) : value;
  // If the head element itself may occur, its type is what stands in the way, and a derived class
  // is the one remedy offered. Otherwise the message offers an element of the substitution group
  // first, and a derived class second.
  const std::string refusal = member.HeadOccurs()
                                  ? type + " is abstract: pick a derived class, " + accessor + "<Derived>()"
                                  : "the element <" + member.name.localName +
                                        "> is abstract: pick an element of its substitution group, " +
                                        accessor + "<ns::elements::Element>(), or a derived class of " +
                                        type + ", " + accessor + "<Derived>()";
  // The assertion depends on the pack, so it is judged when a caller instantiates the function and
  // not when the header is merely included. With an empty pack the "if constexpr" discards the
  // return statement, so the compiler reports the refusal without further errors from AddNewAs.
  return "static_assert(sizeof...(Chosen) > 0, " + Literal(refusal) +
         "); if constexpr (sizeof...(Chosen) > 0) return " + add + ";";
}

// The reading and removing forms come from the shared helpers; the forms between them depend on
// the names the plan gave the member, so a form is left out of the class by leaving its name out
// of the plan. The order of the vector is the order in which the accessors appear in the generated
// class.
std::vector<Accessor> ElementAccessors(const MemberPlan& member, const std::string& owner) {
  const AccessorNames& names = member.accessors;
  const auto has = [&](EAccessor form) { return names.contains(form); };
  const std::string m = "<" + member.alias + ">";
  const std::string value = ValueTypeName(member.value);
  const std::string parameter = Parameter(member.value);
  // Must be the same identifier that Parameter() gives the parameter, since the generated body
  // passes it on by name.
  const std::string argument = member.value.IsNode() ? "node" : "value";
  std::vector<Accessor> accessors;
  AddReading(accessors, member, value, owner);
  if (has(EAccessor::IsNil))
    accessors.push_back({"bool", names.at(EAccessor::IsNil), "", "return IsNilAt" + m + "(0);", {}});
  if (has(EAccessor::IsNilAt))
    accessors.push_back(
        {"bool", names.at(EAccessor::IsNilAt), "int index", "return IsNilAt" + m + "(index);", {}});
  if (has(EAccessor::Add))
    accessors.push_back({"void", names.at(EAccessor::Add), parameter, "Add" + m + "(" + argument + ");", {}});
  // The caller names E and the compiler deduces V from the argument. As a forwarding reference,
  // V&& binds to a named object as well as to a temporary; the body passes it on as an lvalue.
  if (has(EAccessor::AddChosen)) {
    accessors.push_back({"void", names.at(EAccessor::AddChosen), "V&& value",
                         "AddAs<" + member.alias + ", E>(value);", "template <class E, class V>"});
  }
  if (has(EAccessor::AddNew))
    accessors.push_back({value, names.at(EAccessor::AddNew), "", "return AddNew" + m + "();", {}});
  if (has(EAccessor::AddNewChosen)) {
    accessors.push_back({"auto", names.at(EAccessor::AddNewChosen), "", AddNewChosenBody(member, value),
                         "template <class... Chosen>"});
  }
  if (has(EAccessor::AddNil))
    accessors.push_back({"void", names.at(EAccessor::AddNil), "", "AddNil" + m + "();", {}});
  if (has(EAccessor::SetNil))
    accessors.push_back({"void", names.at(EAccessor::SetNil), "", "SetNil" + m + "();", {}});
  if (has(EAccessor::InsertAt)) {
    accessors.push_back({"void",
                         names.at(EAccessor::InsertAt),
                         "int index, " + parameter,
                         "InsertAt" + m + "(index, " + argument + ");",
                         {}});
  }
  if (has(EAccessor::ReplaceAt)) {
    accessors.push_back({"void",
                         names.at(EAccessor::ReplaceAt),
                         "int index, " + parameter,
                         "ReplaceAt" + m + "(index, " + argument + ");",
                         {}});
  }
  AddRemoving(accessors, member);
  if (has(EAccessor::Set))
    accessors.push_back({"void", names.at(EAccessor::Set), parameter, "Set" + m + "(" + argument + ");", {}});
  return accessors;
}

// The accessors of `member` of the class `owner`.
std::vector<Accessor> MemberAccessors(const MemberPlan& member, const std::string& owner) {
  // Attributes are tested first, because their accessors take a shorter form than those of
  // elements. An xs:anyAttribute does not come through here: it is held by the class plan and
  // written by AnyAttributeAccessors.
  if (member.attribute) return AttributeAccessors(member);
  if (member.IsWildcard()) return WildcardAccessors(member, owner);
  return ElementAccessors(member, owner);
}

// Gives a complete one-line member function, such as "bool HasId() { return Has<MId>(); }". In the
// template, a brace followed by a space is meant as C++ text, while a name directly between braces
// is a slot to fill.
std::string InClass(const Accessor& accessor) {
  const std::string head = accessor.templateHead.empty() ? "" : accessor.templateHead + " ";
  return Fill("  {head}{result} {name}({parameters}) { {body} }", {{"head", head},
                                                                   {"result", accessor.result},
                                                                   {"name", accessor.name},
                                                                   {"parameters", accessor.parameters},
                                                                   {"body", accessor.body}});
}

// Must agree with Defined in template head, result, name and parameters, or the definition written
// after the group would match no declaration in the class.
std::string Declared(const Accessor& accessor) {
  const std::string head = accessor.templateHead.empty() ? "" : accessor.templateHead + " ";
  return Fill("  {head}{result} {name}({parameters});", {{"head", head},
                                                         {"result", accessor.result},
                                                         {"name", accessor.name},
                                                         {"parameters", accessor.parameters}});
}

// Outside the class, the cursor type the class inherits needs its namespace.
std::string OutsideClass(std::string text) {
  const std::string_view cursor = "CCursor";
  const std::string qualified = "::ostrel::binding::CCursor";
  // The search resumes after the inserted text, because the qualified name itself ends in
  // "CCursor" and would be found again without end. In "const CCursor& cursor" the match is at 6;
  // the replacement is 26 characters long, so the next search starts at 32.
  for (std::size_t at = text.find(cursor); at != std::string::npos;
       at = text.find(cursor, at + qualified.size())) {
    text.replace(at, cursor.size(), qualified);
  }
  return text;
}

// The definition lands in a header that several sources may include, so it has to be inline. The
// body is used unchanged: names inside a member function's body are looked up in the class, so the
// aliases and the inherited cursor type are found there.
std::string Defined(const std::string& className, const Accessor& accessor) {
  const std::string head = accessor.templateHead.empty() ? "" : accessor.templateHead + " ";
  return Fill("{head}inline {result} {class}::{name}({parameters}) { {body} }",
              {{"head", head},
               {"result", OutsideClass(accessor.result)},
               {"class", className},
               {"name", accessor.name},
               {"parameters", OutsideClass(accessor.parameters)},
               {"body", accessor.body}});
}

// The namespace's own URI is written as kNamespace, which the generated code must therefore find
// in scope at the class; any other URI is written out as a string literal.
std::string NamespaceArgument(const NamespacePlan& ns, const std::string& uri) {
  return uri == ns.uri ? std::string("kNamespace") : Literal(uri);
}

// A wildcard's namespaces as WildcardMember and AttributeWildcard take them.
std::string WildcardArguments(const Wildcard& wildcard) {
  // Yields three template arguments in one string: the kind of match, the namespaces as one
  // literal, and how the content is processed. A lax list of the empty namespace and urn:a gives
  // InNamespace, "##local urn:a" and Lax, the first and last with their full qualification.
  std::string match = "::ostrel::CNode::EContentMatch::";
  std::string namespaces;
  switch (wildcard.kind) {
    case Wildcard::Kind::Any:
      match += "AnyElement";
      break;
    case Wildcard::Kind::Other:
      match += "OtherNamespace";
      // This form carries a single namespace, so the first entry is taken and further ones would
      // be ignored. An empty list is allowed and leaves the literal empty.
      namespaces = wildcard.namespaces.empty() ? std::string() : wildcard.namespaces.front();
      break;
    case Wildcard::Kind::List:
      match += "InNamespace";
      for (std::size_t index = 0; index < wildcard.namespaces.size(); ++index) {
        // The items are separated by spaces, so an empty URI would leave no item at all; ##local
        // stands for it.
        const std::string& uri = wildcard.namespaces[index];
        namespaces += (index > 0 ? " " : "") + (uri.empty() ? std::string("##local") : uri);
      }
      break;
  }
  const char* process = wildcard.processContents == ProcessContents::Strict ? "Strict"
                        : wildcard.processContents == ProcessContents::Lax  ? "Lax"
                                                                            : "Skip";
  return match + ", " + Literal(namespaces) + ", ::ostrel::binding::EProcessContents::" + process;
}

std::string SingleMemberType(const NamespacePlan& ns, const MemberPlan& member);

// An element at several places: its member at each of them.
std::string MemberType(const NamespacePlan& ns, const MemberPlan& member) {
  if (member.places.empty()) return SingleMemberType(ns, member);
  std::string places;
  for (const PlacePlan& place : member.places) {
    // A place without a maximum gets -1. Places of rank 2 with maximum 1 and of rank 5 without one
    // become SPlace{2, 1} and SPlace{5, -1}. Each begins with a comma because the member's own
    // type comes before them in the argument list.
    places += ", ::ostrel::binding::SPlace{" + std::to_string(place.rank) + ", " +
              (place.maxOccurs ? std::to_string(*place.maxOccurs) : std::string("-1")) + "}";
  }
  return "::ostrel::binding::PlacedMember<" + SingleMemberType(ns, member) + places + ">";
}

// The order of the cases matters. A wildcard is handled before its value and name are looked at,
// and a substitution group returns before the constraint is built, so neither carries a default or
// fixed value. What remains is an attribute or a plain element. A node value is given by its
// class, any other value by its codec.
std::string SingleMemberType(const NamespacePlan& ns, const MemberPlan& member) {
  if (member.IsWildcard()) {
    const std::string rank = std::to_string(member.rank);
    return "::ostrel::binding::WildcardMember<" + rank + ", " + WildcardArguments(*member.wildcard) + ">";
  }
  const std::string value = member.value.IsNode() ? ValueTypeName(member.value) : CodecName(member.value);
  std::string name = Literal(member.name.localName);
  // The last argument is the constant of the declaration that `substitutes` points to, qualified
  // with that declaration's own namespace, which may differ from the one being written. The
  // pointer must be set for a group member.
  if (member.IsGroup()) {
    return "::ostrel::binding::GroupMember<" + NamespaceArgument(ns, member.name.namespaceURI) + ", " + name +
           ", " + value + ", " + std::to_string(member.rank) + ", " +
           Qualified(*member.substitutes->ns, member.substitutes->constantName) + ">";
  }
  // Starts with its own comma, so it can be appended to any of the argument lists below and adds
  // nothing when it is empty.
  std::string constraint;
  if (member.constraint) {
    constraint = std::string(", ::ostrel::binding::EValueConstraint::") +
                 (member.constraint->kind == ValueConstraint::Kind::Fixed ? "Fixed" : "Default") + ", " +
                 Literal(member.constraint->value);
  }
  // Both flags are true for an unqualified name in a namespace plan whose URI is empty, so the
  // order of the tests decides. Attributes test for no namespace first and become
  // UnqualifiedAttribute; elements test for the own namespace first and become QualifiedElement. A
  // name from a foreign namespace is written with its URI.
  const bool own = member.name.namespaceURI == ns.uri;
  const bool none = member.name.namespaceURI.empty();
  if (member.attribute) {
    if (none) return "UnqualifiedAttribute<" + name + ", " + value + constraint + ">";
    if (own) return "QualifiedAttribute<" + name + ", " + value + constraint + ">";
    return "::ostrel::binding::AttributeMember<" + Literal(member.name.namespaceURI) + ", " + name + ", " +
           value + (constraint.empty() ? "" : constraint) + ">";
  }
  const std::string rank = ", " + std::to_string(member.rank);
  if (own) return "QualifiedElement<" + name + ", " + value + rank + constraint + ">";
  if (none) return "UnqualifiedElement<" + name + ", " + value + rank + constraint + ">";
  return "::ostrel::binding::ElementMember<" + Literal(member.name.namespaceURI) + ", " + name + ", " +
         value + rank + constraint + ">";
}

// The attributes a wildcard of the class must leave to their members.
std::string DeclaredAttributes(const ClassPlan& plan) {
  // A list separated by spaces, with the URI in braces before a qualified name: an unqualified id
  // and a lang from urn:a give "id {urn:a}lang".
  std::string list;
  for (const MemberPlan* attribute : plan.attributes) {
    const QualifiedName& name = attribute->name;
    list += (list.empty() ? "" : " ") +
            (name.namespaceURI.empty() ? name.localName : "{" + name.namespaceURI + "}" + name.localName);
  }
  return list;
}

// The name is fully qualified because the base may live in another namespace. It is used for the
// class head, the constructors' initializers, the call to the base's content model and the using
// declarations, so these agree.
std::string BaseName(const ClassPlan& plan) {
  if (plan.base != nullptr) return Qualified(*plan.base->ns, plan.base->className);
  return plan.form == ClassPlan::Form::AnyType ? "::ostrel::CAnyTypeNode" : "::ostrel::binding::CTypedNode";
}

// The schema's own documentation wins. Without it the text is put together from the plan, for
// example "// The complex type Circle, an extension of Shape."; the base is mentioned by its
// schema name and not by its class name.
std::string ClassComment(const ClassPlan& plan) {
  const std::string sentence = FirstSentence(plan.type->documentation);
  if (!sentence.empty()) return "// " + sentence;
  std::string what = "// The complex type " + plan.schemaName + (plan.type->name ? "" : " (anonymous)");
  if (plan.abstract) what += ", abstract";
  if (plan.base != nullptr)
    what +=
        std::string(plan.restriction ? ", a restriction of " : ", an extension of ") + plan.base->schemaName;
  return what + ".";
}

// Written for each class, since constructors are not inherited by themselves. The node pointer is
// taken by value and moved on to the base. The document form is explicit, so that a document
// pointer does not turn into a node object by an implicit conversion.
std::string Constructors(const ClassPlan& plan) {
  return Fill(R"(
  // A new {name} in the scratch document, to be filled and added to a parent.
  {name}() = default;
  // The {name} that `node`, found under `parent`, stands for.
  {name}(::ostrel::CNode& parent, ::xmldom::IXMLDOMNodePtr node) : {base}(parent, ::std::move(node)) {}
  // The document element of `document`.
  explicit {name}(::xmldom::IXMLDOMDocument2Ptr document) : {base}(document) {}
)",
              {{"name", plan.className}, {"base", BaseName(plan)}});
}

// A choice's or walked group's accessors.
std::string GroupAccessorLines(const ClassPlan& plan, const GroupPlan& group) {
  // Each alias is added with a leading comma, because the list follows the enumeration's name in
  // the template arguments. `names` is the readable list for the comment, where a wildcard has no
  // local name and appears as xs:any.
  std::string members;
  std::string names;
  for (const std::size_t index : group.members) {
    const MemberPlan& member = plan.members[index];
    members += ", " + member.alias;
    names +=
        (names.empty() ? "" : ", ") + (member.IsWildcard() ? std::string("xs:any") : member.name.localName);
  }
  // None comes first and so has the value 0; the group's enumerators count from 1 in plan order.
  // With enumerators A and B for the aliases MA and MB, the generated code has "{ None, A, B }"
  // and passes the aliases as MA, MB, so both lists need the same order.
  std::string enumerators = "None";
  for (const std::string& enumerator : group.enumerators) enumerators += ", " + enumerator;
  const AccessorNames& accessors = group.accessors;
  const std::string which =
      Fill(R"(

  // {which} {names} comes first{walk}
  enum class {enum} { {enumerators} };
  {enum} {get}() { return Which<{enum}{members}>(); }
)",
           {{"which", group.choice ? "Which of" : "Which member of"},
            {"names", names},
            {"walk", group.repeating ? "; and a walk over all of them in document order." : "."},
            {"enum", group.enumName},
            {"enumerators", enumerators},
            {"get", accessors.at(EAccessor::Get)},
            {"members", members}});
  if (!group.repeating) return which;
  // The cursor functions and the range are added for a repeating group. FirstOf and NextOf take
  // the aliases without the enumeration, so the leading comma and space are cut from the list with
  // substr(2). That call throws on an empty string, so a repeating group must have at least one
  // member.
  return which + Fill(R"(
  CCursor {first}() { return FirstOf<{list}>(); }
  CCursor {next}(const CCursor& cursor) { return NextOf<{list}>(cursor); }
  {enum} {atCursor}(const CCursor& cursor) { return WhichAt<{enum}{members}>(cursor); }
  {range} {steps}() { return {range}(*this); }
)",
                      {{"first", accessors.at(EAccessor::GetFirst)},
                       {"next", accessors.at(EAccessor::GetNext)},
                       {"atCursor", accessors.at(EAccessor::GetAtCursor)},
                       {"steps", accessors.at(EAccessor::Range)},
                       {"range", "::ostrel::binding::GroupRange<" + group.enumName + ", " + plan.className +
                                     members + ">"},
                       {"list", members.substr(2)},
                       {"enum", group.enumName},
                       {"members", members}});
}

// Has no slots, since nothing in it depends on the class. The function names are therefore fixed:
// a member accessor planned with the same name and the same parameters would clash with them in
// the generated class.
constexpr std::string_view kMixedContentAccessors = R"(

  // Mixed content: the text between the elements. GetText joins all of it; the
  // content walk visits text and elements in document order.
  ::std::string GetText() { return MixedText(); }
  void SetText(const ::std::string& text) { SetMixedText(text); }
  void AddText(const ::std::string& text) { AddMixedText(text); }
  CCursor GetFirstContent() { return FirstContent(); }
  CCursor GetNextContent(const CCursor& cursor) { return NextContent(cursor); }
  bool IsTextAtCursor(const CCursor& cursor) { return IsTextAt(cursor); }
  ::std::string GetTextAtCursor(const CCursor& cursor) { return TextAt(cursor); }
  void InsertTextBefore(const CCursor& cursor, const ::std::string& text) { InsertMixedTextBefore(cursor, text); }
)";

// Needs plan.anyAttribute to be set, which ClassBody tests before the call. There is no test for a
// base that has such a wildcard too: a derived class gets its own alias and functions, which hide
// the inherited ones and work with its own namespaces and declared attributes. The label loses its
// "xs:any " prefix, seven characters, because the template writes its own.
std::string AnyAttributeAccessors(const ClassPlan& plan) {
  const Wildcard& wildcard = *plan.anyAttribute;
  return Fill(R"(

  // xs:anyAttribute {namespaces}: the attributes it takes, by namespace URI and local name.
  using AnyAttributeWildcard = ::ostrel::binding::AttributeWildcard<{wildcard}, {declared}>;
  int GetAnyAttributeCount() { return CountWildcardAttributes<AnyAttributeWildcard>(); }
  ::ostrel::binding::SAnyAttribute GetAnyAttributeAt(int index) { return WildcardAttributeAt<AnyAttributeWildcard>(index); }
  bool HasAnyAttribute(const ::std::string& namespaceURI, const ::std::string& localName) { return HasWildcardAttribute<AnyAttributeWildcard>(namespaceURI, localName); }
  ::std::string GetAnyAttribute(const ::std::string& namespaceURI, const ::std::string& localName) { return GetWildcardAttribute<AnyAttributeWildcard>(namespaceURI, localName); }
  void SetAnyAttribute(const ::std::string& namespaceURI, const ::std::string& localName, const ::std::string& value) { SetWildcardAttribute<AnyAttributeWildcard>(namespaceURI, localName, value); }
  void RemoveAnyAttribute(const ::std::string& namespaceURI, const ::std::string& localName) { RemoveWildcardAttribute<AnyAttributeWildcard>(namespaceURI, localName); }
)",
              {{"namespaces", WildcardLabel(wildcard).substr(7)},
               {"wildcard", WildcardArguments(wildcard)},
               {"declared", Literal(DeclaredAttributes(plan))}});
}

// What ContentModel() returns: the element members in rank order; an
// extension names only its own, after its base's (made once, at run time).
std::string ContentModelBody(const ClassPlan& plan) {
  // An extension relies on plan.elements beginning with all the elements of its base, in the
  // base's order. With three in the base and five in the class, the first three are skipped and
  // the last two are named. The class may not have fewer elements than its base, or the subspan
  // would be out of bounds. A restriction lists its elements in full.
  const bool extension = plan.base != nullptr && !plan.restriction;
  const std::size_t inherited = extension ? plan.base->elements.size() : 0;
  std::string list;
  for (const MemberPlan* member : std::span(plan.elements).subspan(inherited))
    list += (list.empty() ? "" : ", ") + member->alias;
  const std::string own = list.empty() ? std::string("{}") : "::ostrel::binding::kContentModel<" + list + ">";
  if (!extension) return "return " + own + ";";
  // The call to the base's ContentModel() is qualified, which switches off virtual dispatch; an
  // unqualified call would come back to this same override while kModel is being initialized. The
  // local static is built at the first call and kept for later ones.
  return "static const ::ostrel::binding::CExtendedContentModel kModel(" + BaseName(plan) +
         "::ContentModel(), " + own + "); return kModel;";
}

std::string TypeInfo(const ClassPlan& plan) {
  // There are three cases. With derived types the constant is true. Without them, a class that has
  // a base states false, because it would otherwise inherit the constant of its base. A class with
  // neither writes nothing and leaves the matter to its library base.
  std::string derived;
  if (plan.hasDerivedTypes) {
    derived = "  static constexpr bool kHasDerivedTypes = true;\n";
  } else if (plan.base != nullptr) {
    derived = "  static constexpr bool kHasDerivedTypes = false;\n";
  }
  return Fill(R"(

  // The type, for polymorphic reading (see ::ostrel::binding::As).
  static const ::ostrel::binding::CTypeInfo kTypeInfo;
{derived}  const ::ostrel::binding::CTypeInfo& StaticType() const override { return kTypeInfo; }
)",
              {{"derived", derived}});
}

// Written just for simple content that the class defines itself. The comment names the simple type
// where the codec has one, and otherwise the builtin with its prefix: the builtin "decimal" is
// shown as "xs:decimal".
std::string ContentAccessors(const ClassPlan& plan) {
  if (plan.form != ClassPlan::Form::SimpleContent || !plan.ownContent) return {};
  const ValueCodec& content = plan.content;
  return Fill(R"(

  // The text of the element: {type}.
  {value} GetValue() { return Content<{codec}>(); }
  void SetValue({parameter}) { SetContent<{codec}>(value); }
)",
              {{"type", content.simple != nullptr ? content.simple->schemaName : "xs:" + content.builtin},
               {"value", ValueTypeName(content)},
               {"codec", CodecName(content)},
               {"parameter", Parameter(content)}});
}

// Each member's accessors after its comment; those of a member whose class
// comes later in the group only declared here, their definitions written to
// `deferred`.
std::string MemberAccessorLines(CodeText& deferred, const ClassPlan& plan,
                                const std::set<const ClassPlan*>& later) {
  CodeText out;
  for (const MemberPlan& member : plan.members) {
    out.Line();
    out.Line(MemberComment(member));
    // A member of the class's own type is not deferred: ClassHeader has already taken the class
    // out of `later`, and function bodies inside a class are compiled as if it were complete. A
    // member with a simple value has no node class and is not deferred either.
    const bool defer = member.value.node != nullptr && later.contains(member.value.node);
    for (const Accessor& accessor : MemberAccessors(member, plan.className)) {
      out.Line(defer ? Declared(accessor) : InClass(accessor));
      if (defer) deferred.Line(Defined(plan.className, accessor));
    }
  }
  return out.Text();
}

// A class has a content model of its own where it has elements of its own;
// an extension that adds none keeps its base's, a restriction that keeps
// none has an empty one.
std::string OwnContentModel(const ClassPlan& plan) {
  // For an extension the number of elements is enough to compare, since its list starts with that
  // of the base: equal counts mean nothing was added, and the inherited override serves. A
  // restriction gets its own model even if the counts agree.
  const bool ownModel =
      plan.base == nullptr || plan.restriction || plan.elements.size() != plan.base->elements.size();
  if (!ownModel || (plan.elements.empty() && plan.base == nullptr)) return {};
  return Fill(R"(

 protected:
  CContentModel ContentModel() const override { {body} }
)",
              {{"body", ContentModelBody(plan)}});
}

// A using declaration in the private section makes the name inaccessible through the derived
// class, with all its overloads at once. The functions stay callable through a reference to the
// base. Names can be hidden only where there is a base, so plan.base must be set when the list is
// not empty.
std::string HiddenBaseAccessors(const ClassPlan& plan) {
  if (plan.hidden.empty()) return {};
  std::string usings;
  for (const std::string& name : plan.hidden) usings += "  using " + BaseName(plan) + "::" + name + ";\n";
  return Fill(R"(

 private:
  // What the restriction does not offer of {base}.
{usings})",
              {{"base", plan.base->className}, {"usings", usings}});
}

// Everything of a node class after its constructors.
std::string ClassBody(CodeText& deferred, const ClassPlan& plan, const std::set<const ClassPlan*>& later) {
  // The order matters for access: the parts up to the attribute wildcard rely on the "public:"
  // that WriteClass wrote, OwnContentModel then opens a protected section, and HiddenBaseAccessors
  // a private one. An accessor added after these two would not be public.
  std::string body = TypeInfo(plan);
  body += ContentAccessors(plan);
  body += MemberAccessorLines(deferred, plan, later);
  for (const GroupPlan& group : plan.groups) body += GroupAccessorLines(plan, group);
  // A class whose base is mixed inherits these functions, so they are written once, at the first
  // mixed class of a chain of bases.
  if (plan.mixed && (plan.base == nullptr || !plan.base->mixed)) body += Fill(kMixedContentAccessors, {});
  if (plan.anyAttribute) body += AnyAttributeAccessors(plan);
  body += OwnContentModel(plan);
  body += HiddenBaseAccessors(plan);
  return body;
}

// Writes one class to `out` and the definitions that have to wait to `deferred`. The member
// aliases come first in the class, because the result types of accessors, such as the ranges, use
// them and must find them already declared. An any-type class gets its constructors but no body,
// so it has no type information of its own.
void WriteClass(CodeText& out, CodeText& deferred, const ClassPlan& plan,
                const std::set<const ClassPlan*>& later) {
  std::string aliases;
  for (const MemberPlan& member : plan.members)
    aliases += "  using " + member.alias + " = " + MemberType(*plan.ns, member) + ";\n";
  if (!aliases.empty()) aliases += "\n";
  const bool anyType = plan.form == ClassPlan::Form::AnyType;
  out.Lines(Fill(R"(
{comment}
class {name} : public {base} {
 public:
{aliases}{constructors}{body}};

)",
                 {{"comment", ClassComment(plan)},
                  {"name", plan.className},
                  {"base", BaseName(plan)},
                  {"aliases", aliases},
                  {"constructors", Constructors(plan)},
                  {"body", anyType ? std::string() : ClassBody(deferred, plan, later)}}));
}

// Tarjan's strongly connected components over "has a member of class".
class Components {
 public:
  // Collects the classes in plan order and does no search yet. It keeps pointers into the plan,
  // which must outlive this object and the groups made from it.
  explicit Components(const BindingPlan& plan) {
    for (const NamespacePlan& ns : plan.namespaces) {
      for (const ClassPlan& cls : ns.classes) m_order.push_back(&cls);
    }
  }

  // Visits the classes not yet reached from an earlier one, then puts the result in an order that
  // follows the plan, because the search itself finds components and their classes in the order in
  // which it finishes them.
  std::vector<std::vector<const ClassPlan*>> Find() {
    for (const ClassPlan* cls : m_order) {
      if (!m_index.contains(cls)) Visit(cls);
    }
    // Each component in plan order, components in the order of their first class.
    std::map<const ClassPlan*, std::size_t> position;
    for (std::size_t index = 0; index < m_order.size(); ++index) position[m_order[index]] = index;
    for (auto& component : m_components) {
      std::sort(component.begin(), component.end(),
                [&](const ClassPlan* a, const ClassPlan* b) { return position[a] < position[b]; });
      // Comes after the sort, because it keeps the given order wherever inheritance allows, and
      // before the components are sorted, because it can change the front class. If the plan has D
      // before its base B and B has a member of type D, the component is sorted to D, B and then
      // turned into B, D; its place among the components is now that of B.
      BasesFirst(component);
    }
    std::sort(m_components.begin(), m_components.end(),
              [&](const auto& a, const auto& b) { return position[a.front()] < position[b.front()]; });
    return m_components;
  }

 private:
  // m_index is the number of the visit, and m_low the smallest number known to be reachable on the
  // stack. If A has a member of class B and B one of class A, A gets 0 and B gets 1. B sees A on
  // the stack and lowers its own value to 0, so it is not a root; back in A both values are 0, and
  // B and A are taken off as one component.
  void Visit(const ClassPlan* cls) {
    m_index[cls] = m_low[cls] = m_next++;
    m_stack.push_back(cls);
    m_onStack.insert(cls);
    std::vector<const ClassPlan*> targets;
    for (const MemberPlan& member : cls->members) targets.push_back(member.value.node);
    // The base counts as an edge like a member's class. A base with a member of a class derived
    // from it thus shares a group with that class; in two headers, each would have to include the
    // other. Members without a node class and a missing base give null, which the loop skips.
    targets.push_back(cls->base);
    for (const ClassPlan* target : targets) {
      if (target == nullptr) continue;
      if (!m_index.contains(target)) {
        Visit(target);
        m_low[cls] = std::min(m_low[cls], m_low[target]);
      } else if (m_onStack.contains(target)) {
        // Reached only for classes still on the stack, which belong to a component not yet closed.
        // A class that was visited but has left the stack is in a finished component and must not
        // lower the value, or separate groups would be merged.
        m_low[cls] = std::min(m_low[cls], m_index[target]);
      }
    }
    // A class that can reach an earlier one on the stack stays there for that one to collect.
    // Otherwise it is the root of its component, which consists of everything above it on the
    // stack and itself.
    if (m_low[cls] != m_index[cls]) return;
    std::vector<const ClassPlan*> component;
    const ClassPlan* member = nullptr;
    do {
      member = m_stack.back();
      m_stack.pop_back();
      m_onStack.erase(member);
      component.push_back(member);
    } while (member != cls);
    m_components.push_back(std::move(component));
  }

  // A class is defined after the class it derives from.
  static void BasesFirst(std::vector<const ClassPlan*>& component) {
    std::vector<const ClassPlan*> ordered;
    std::set<const ClassPlan*> placed;
    const std::set<const ClassPlan*> members(component.begin(), component.end());
    // Places the base before the class, going up the chain while the bases are in this component;
    // a base outside it comes in through an include. For C derived from B and B from A, the order
    // C, A, B becomes A, B, C. The class is marked before the recursion, so none is placed twice.
    std::function<void(const ClassPlan*)> place = [&](const ClassPlan* cls) {
      if (placed.contains(cls)) return;
      placed.insert(cls);
      if (cls->base != nullptr && members.contains(cls->base)) place(cls->base);
      ordered.push_back(cls);
    };
    for (const ClassPlan* cls : component) place(cls);
    component = std::move(ordered);
  }

  std::vector<const ClassPlan*> m_order;
  // Holds the visit number; a class with no entry has not been visited.
  std::map<const ClassPlan*, int> m_index;
  std::map<const ClassPlan*, int> m_low;
  std::vector<const ClassPlan*> m_stack;
  // The same classes as m_stack, kept for lookup; both must be changed together.
  std::set<const ClassPlan*> m_onStack;
  std::vector<std::vector<const ClassPlan*>> m_components;
  int m_next = 0;
};

}  // namespace

std::vector<ClassGroup> GroupClasses(const BindingPlan& plan) {
  std::vector<ClassGroup> groups;
  // Find() returns its result by value, and the loop keeps that vector alive. A reference to the
  // member would dangle, since the temporary Components object is gone before the first pass.
  for (auto& component : Components(plan).Find()) {
    // The file takes the name of the front class, which is the one left in front after bases were
    // moved ahead. A change in the plan's class order can therefore rename the header of a group.
    groups.push_back({component, component.front()->fileStem + ".h"});
  }
  return groups;
}

// Writes the includes, then the classes in group order, then the deferred definitions. Each class
// stands in its own namespace block, because the classes of one group may come from different
// namespaces.
std::string ClassHeader(const BindingPlan& plan, const ClassGroup& group,
                        const std::map<const ClassPlan*, const ClassGroup*>& groupOf,
                        const EmitOptions& options) {
  CodeText out;
  std::string names;
  for (const ClassPlan* cls : group.classes) names += (names.empty() ? "" : ", ") + cls->className;
  out.Lines(FileHeader(options, names + ": " +
                                    (group.classes.size() > 1 ? "complex types that refer to each other."
                                                              : "a complex type.")));
  out.Line("#pragma once").Line();
  out.Line("#include <string>").Line("#include <string_view>").Line("#include <utility>").Line();
  // A set, because several members often need the same header; it also gives the includes a sorted
  // order that does not depend on the order of the members.
  std::set<std::string> includes;
  for (const ClassPlan* cls : group.classes) {
    includes.insert(cls->ns->typesFileStem + ".h");
    for (const NamespacePlan* other : plan.Dependencies(*cls->ns))
      includes.insert(other->typesFileStem + ".h");
    for (const MemberPlan& member : cls->members) {
      // Groups are compared by address, so `group` must be the very element that groupOf points
      // to. A copy would look like another group, and the header would include itself. The map
      // must also contain each member's class and each base, since at() throws for a missing key.
      if (member.value.node != nullptr && groupOf.at(member.value.node) != &group) {
        includes.insert(groupOf.at(member.value.node)->fileName);
      }
    }
    if (cls->base != nullptr && groupOf.at(cls->base) != &group)
      includes.insert(groupOf.at(cls->base)->fileName);
  }
  for (const std::string& include : includes) out.Line("#include \"" + include + "\"");
  out.Line();
  // Accessors of a member whose class comes later in the group are defined
  // after the group's last class, where that class is complete.
  std::set<const ClassPlan*> later(group.classes.begin(), group.classes.end());
  std::vector<std::pair<const ClassPlan*, std::string>> deferredDefinitions;
  for (const ClassPlan* cls : group.classes) {
    CodeText deferred;
    out.Line("namespace " + cls->ns->cppNamespace + " {").Line();
    // Erased before the class is written, so that `later` holds just the classes after it. In a
    // group of A, B and C, A is written with B and C in the set, B with C, and C with an empty
    // set, so C defers nothing.
    later.erase(cls);
    WriteClass(out, deferred, *cls, later);
    out.Line("}  // namespace " + cls->ns->cppNamespace).Line();
    // The text is kept along with its class, because the class's namespace has to be opened again
    // for the definitions. Classes that deferred nothing leave no empty namespace block behind.
    if (!deferred.Text().empty()) deferredDefinitions.emplace_back(cls, deferred.Text());
  }
  for (const auto& [cls, text] : deferredDefinitions) {
    out.Line("namespace " + cls->ns->cppNamespace + " {").Line();
    out.Lines(text).Line();
    out.Line("}  // namespace " + cls->ns->cppNamespace).Line();
  }
  return out.Text();
}

}  // namespace ostrel::xsd
