// SPDX-License-Identifier: MIT
#include "naming/naming_pass.h"

#include <algorithm>
#include <array>
#include <set>
#include <span>

#include "generator_error.h"
#include "naming/accessor_forms.h"
#include "naming/identifiers.h"
#include "naming/name_scope.h"

namespace ostrel::xsd {
namespace {

// Members of CNode, CTypedNode, CAnyTypeNode and CBaseObject that a
// generated class inherits: no accessor may hide one, and no class may have
// such a name (generated code and the binding layer call them unqualified,
// and would find the class's own name).
constexpr std::string_view kInheritedNames[] = {"Assign",
                                                "GetDOMNode",
                                                "MapPrefix",
                                                "NamesMatch",
                                                "GetNodeName",
                                                "ToXMLString",
                                                "GetNodeText",
                                                "GetNodeTextValue",
                                                "Transform",
                                                "LookupPrefix",
                                                "AdjustQualifiedName",
                                                "NameToCreate",
                                                "DeclareNamespace",
                                                "CompareChildName",
                                                "InternalGetElementValue",
                                                "InternalSetElementValue",
                                                "ChildCountInternal",
                                                "InternalHasChild",
                                                "InternalGetAt",
                                                "InternalGetFirstChild",
                                                "InternalGetNextChild",
                                                "InternalSelect",
                                                "CreateNode",
                                                "InternalAppend",
                                                "InternalAppendNode",
                                                "InternalAddInOrder",
                                                "InternalAddNodeInOrder",
                                                "InternalGetFirstMember",
                                                "InternalGetNextMember",
                                                "InternalMemberIndex",
                                                "InternalInsertAt",
                                                "InternalReplaceAt",
                                                "InternalRemoveAt",
                                                "InternalSet",
                                                "InternalInsertNodeAt",
                                                "InternalReplaceNodeAt",
                                                "TypeName",
                                                "ContentModel",
                                                "Count",
                                                "Has",
                                                "Get",
                                                "GetAt",
                                                "First",
                                                "Next",
                                                "AtCursor",
                                                "Add",
                                                "AddNew",
                                                "InsertAt",
                                                "ReplaceAt",
                                                "RemoveAt",
                                                "Set",
                                                "Which",
                                                "Find",
                                                "FirstOf",
                                                "NextOf",
                                                "WhichAt",
                                                "Content",
                                                "SetContent",
                                                "AddTextNode",
                                                "AddCDataNode",
                                                "AddComment",
                                                "AddProcessingInstruction",
                                                "GetGroupType",
                                                "AdjustPrefix",
                                                "ENodeType",
                                                "EGroupType",
                                                "SContentMember",
                                                "CContentModel",
                                                "StaticType",
                                                "ActualType",
                                                "ElementName",
                                                "EContentMatch",
                                                "kTypeInfo",
                                                "kHasDerivedTypes",
                                                "IsNilAt",
                                                "AddNil",
                                                "SetNil",
                                                "AddNewAs",
                                                "AddAs",
                                                "AddAny",
                                                "AddNewAny",
                                                "CountWildcardAttributes",
                                                "WildcardAttributeAt",
                                                "HasWildcardAttribute",
                                                "GetWildcardAttribute",
                                                "SetWildcardAttribute",
                                                "RemoveWildcardAttribute",
                                                "AnyAttributeWildcard",
                                                "MixedText",
                                                "SetMixedText",
                                                "AddMixedText",
                                                "FirstContent",
                                                "NextContent",
                                                "IsTextAt",
                                                "TextAt",
                                                "InsertMixedTextBefore"};

// Enumerators of CNode: no accessor may hide one; a class may have such a
// name (its own scope then hides them, and nothing generated uses them).
constexpr std::string_view kInheritedEnumerators[] = {"Element", "Attribute", "Sequence", "Choice", "All"};

// What the binding layer and generated code ask of a codec struct
// (Codec::Parse, Codec::Type, ...): a struct of such a name would find its
// own name there instead.
constexpr std::string_view kCodecMemberNames[] = {"Type",  "Parse",       "IsValid",  "Format",
                                                  "Equal", "MeetsFacets", "kBuiltin", "kExpected",
                                                  "kName", "kFacets",     "kValues",  "kNeedsScope"};

// The global names of a binding's source and round-trip program, besides
// what the headers they include declare there (IsGlobalName).
constexpr std::string_view kBindingGlobalNames[] = {
    "main",         "kTypes",       "kElements",         "kNamespaces",
    "kSchemaTexts", "kSchemaRoots", "kSchemaNamespaces", "kNamespaceDeclarations",
    "kBinding",     "kDocuments"};

// A namespace name the binding's source has at global scope: those above,
// its functions of the binding's name, and its schema texts (kSchemaText0, ...).
bool IsBindingGlobalName(std::string_view name, const std::string& binding) {
  // The 11 is the length of "kSchemaText". At least one digit must follow and nothing but digits:
  // "kSchemaText12" matches here, while "kSchemaTexts" is matched through the table below.
  const bool schemaText = name.starts_with("kSchemaText") && name.size() > 11 &&
                          name.find_first_not_of("0123456789", 11) == std::string_view::npos;
  // These two depend on the binding's name, so they cannot stand in the constant table.
  return schemaText || name == "SchemaSetOf_" + binding || name == "SchemasOf_" + binding ||
         std::find(std::begin(kBindingGlobalNames), std::end(kBindingGlobalNames), name) !=
             std::end(kBindingGlobalNames);
}

NameScope::Avoided AnyOf(std::span<const std::string_view> names) {
  // The lambda copies the span, not the names, so the array behind it has to outlive the returned
  // function; the callers pass constants of namespace scope. The comparison is exact, unlike the
  // folded one of NameScope::Taken.
  return
      [names](std::string_view name) { return std::find(names.begin(), names.end(), name) != names.end(); };
}

// The accessors of a class with mixed content, and of one with an
// attribute wildcard.
const std::vector<std::string> kMixedAccessors = {"GetText",         "SetText",         "AddText",
                                                  "GetFirstContent", "GetNextContent",  "IsTextAtCursor",
                                                  "GetTextAtCursor", "InsertTextBefore"};
const std::vector<std::string> kAnyAttributeAccessors = {"GetAnyAttributeCount", "GetAnyAttributeAt",
                                                         "HasAnyAttribute",      "GetAnyAttribute",
                                                         "SetAnyAttribute",      "RemoveAnyAttribute"};
// The accessors of a class with simple content. FixedAccessors reserves these before any member is
// named, so a member called "value" has to give way to them.
const std::vector<std::string> kContentAccessors = {"GetValue", "SetValue"};

// Names every generated namespace defines itself.
constexpr std::string_view kNamespaceNames[] = {
    "kNamespace", "QualifiedElement", "UnqualifiedElement", "QualifiedAttribute", "UnqualifiedAttribute",
    "CCursor",    "elements"};

bool IsValidNamespacePath(const std::string& path) {
  std::size_t start = 0;
  while (true) {
    // On the last part this is npos, and substr then takes the rest of the path.
    const std::size_t end = path.find("::", start);
    const std::string part = path.substr(start, end - start);
    // A part has to come through Identifier unchanged, which refuses hyphens, a leading digit and
    // a leading underscore before a letter. An empty part covers an empty path, "a::" and "::a".
    if (part.empty() || Identifier(part) != part || IsReserved(part)) return false;
    if (end == std::string::npos) return true;
    start = end + 2;
  }
}

std::string LastPart(const std::string& path) {
  // For "geo::v1" this gives "v1"; a path without "::" is returned whole.
  const std::size_t colon = path.rfind("::");
  return colon == std::string::npos ? path : path.substr(colon + 2);
}

// A prefix for a namespace's declarations: letters of its C++ name.
std::string PrefixFor(const std::string& cppNamespace) {
  // Letters are lowered, underscores dropped, and digits kept only after a letter, because an XML
  // prefix may not begin with a digit: "Gpx_11" gives "gpx11" and "_3d" gives "d".
  std::string prefix;
  for (const char c : LastPart(cppNamespace)) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9' && !prefix.empty())) {
      prefix += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
  }
  // XML reserves prefixes that begin with "xml", so "xmlthing" becomes "nsxmlthing". A name
  // without a letter gives plain "ns"; the caller's Claim then keeps several of those apart.
  if (prefix.empty() || prefix.starts_with("xml")) prefix.insert(0, "ns");
  return prefix;
}

// Whether a simple type's codec is a struct of its own (an alias is not).
bool IsCodecStruct(const SimpleTypePlan& simple) {
  // The answer decides in NameNamespaceContent whether the names of codec members are avoided. An
  // alias has no scope of its own in which its name could hide them. A list or union counts as a
  // struct only when it has facets.
  switch (simple.form) {
    case SimpleTypePlan::Form::Alias:
      return false;
    case SimpleTypePlan::Form::List:
    case SimpleTypePlan::Form::Union:
      return !simple.facets.empty();
    case SimpleTypePlan::Form::Restriction:
    case SimpleTypePlan::Form::Enumeration:
      break;
  }
  return true;
}

// The wanted name of a class or codec: the schema's name, or for an
// anonymous type where it is defined ("orders" -> "ordersType" for a global
// element's type, "OrderType/item" -> "OrderType_item").
std::string WantedTypeName(const std::optional<QualifiedName>& name, const std::string& context) {
  // Identifier may map two schema names to one, such as "a-b" and "a.b"; the Claim of the caller
  // tells them apart.
  if (name) return Identifier(name->localName);
  // A context without "/" or "@" is a single name, and the ending keeps the type's name different
  // from the plain one. In a longer context Identifier turns each run of separators into one
  // underscore, so "OrderType/@id" gives "OrderType_id".
  if (context.find('/') == std::string::npos && context.find('@') == std::string::npos) {
    return Identifier(context) + "Type";
  }
  return Identifier(context);
}

// Fills in the names of a BindingPlan in place. Run goes from the outside in: namespaces, then
// what each namespace declares, then the members of each class, because every step reads names the
// one before it has settled. One file scope serves the whole binding, one scope serves each C++
// namespace, and each class gets a scope that starts with its base's names. Names depend on the
// order of the plan, since the first to claim a name keeps it.
class Namer {
 public:
  // Both arguments are held by reference and have to outlive the Namer; the plan is changed.
  Namer(BindingPlan& plan, const NamingOptions& options) : m_plan(plan), m_options(options) {}

  void Run() {
    m_plan.name = m_options.name;
    // The umbrella's name is taken before any other file claims one, so it is the others that get
    // a number.
    m_files.Reserve(m_options.name);
    // The umbrella's stem before the generated suffix: no other file gives it.
    if (m_options.name.ends_with(kGeneratedFileSuffix))
      m_files.Reserve(m_options.name.substr(0, m_options.name.size() - kGeneratedFileSuffix.size()));
    // Has to come first: the scopes of the next step are found by cppNamespace.
    NameNamespaces();
    // All namespaces get their class names before any class gets its members, since NameClass
    // reserves the class names of a whole chain of bases and a base may be in another namespace.
    for (NamespacePlan& ns : m_plan.namespaces) NameNamespaceContent(ns);
    for (NamespacePlan& ns : m_plan.namespaces) {
      for (ClassPlan& plan : ns.classes) {
        // The counts must be complete before the first NameClass, which hands a base's scope over
        // when its count reaches zero. A count still growing would give the names away too early.
        if (plan.base != nullptr) ++m_unnamedDerived[plan.base];
      }
    }
    for (NamespacePlan& ns : m_plan.namespaces) {
      for (ClassPlan& plan : ns.classes) NameClass(plan);
    }
  }

 private:
  // A file stem of its own, shortened where long, with the generated suffix.
  std::string ClaimFile(std::string_view stem) {
    // Stems are compared without the suffix. With an umbrella "time_xsd", Run has reserved "time"
    // too, so a type named time claims "time2" and its file is "time2_xsd", not a second
    // "time_xsd".
    return m_files.Claim(ShortenedFileStem(stem)).append(kGeneratedFileSuffix);
  }

  void NameNamespaces() {
    NameScope namespaces;
    // Captures this for the name of the binding. As an avoided name gets an underscore, a schema
    // prefix "time" gives the namespace "time_" when the headers declare ::time.
    const auto global = [this](std::string_view name) {
      return IsGlobalName(name) || IsBindingGlobalName(name, m_options.name);
    };
    // XML prefixes, a scope apart from the C++ namespaces, as both may well use the same word. The
    // three reserved here have a fixed meaning in XML and XML Schema instances and must not be
    // bound to another URI.
    NameScope prefixes;
    prefixes.Reserve("xml");
    prefixes.Reserve("xmlns");
    prefixes.Reserve("xsi");
    for (NamespacePlan& ns : m_plan.namespaces) {
      // An entry of the user's map wins over anything derived from the schema.
      const auto mapped = m_options.namespaceMap.find(ns.uri);
      if (mapped != m_options.namespaceMap.end()) {
        if (!IsValidNamespacePath(mapped->second)) {
          throw CommandLineError("--namespace-map: '" + mapped->second + "' is no C++ namespace name");
        }
        // Only the outermost part stands at global scope, so only that can meet a global name:
        // "geo::time" passes where "time" does not. Without "::" the whole path is tested.
        const std::string outermost = mapped->second.substr(0, mapped->second.find("::"));
        if (global(outermost)) {
          throw CommandLineError("--namespace-map: '" + outermost +
                                 "' is a name at global scope in generated code or the headers it includes");
        }
        ns.cppNamespace = mapped->second;
        // Reserved and not claimed: the user's choice is taken as it is, never suffixed. Several
        // URIs may thus be mapped to one namespace, and ScopeOf then gives them one scope.
        namespaces.Reserve(ns.cppNamespace);
      } else {
        // Falls back to the name of the schema file where the schema declares no prefix.
        ns.cppNamespace =
            namespaces.Claim(Identifier(ns.schemaPrefix.empty() ? ns.schemaFile : ns.schemaPrefix), global);
      }
      // The schema's own prefix is kept only if it is already a valid identifier, does not begin
      // with "xml" and no earlier namespace has it. Otherwise one is made from the C++ name:
      // "my-ns" does not survive Identifier, and its namespace my_ns gives "myns".
      const bool ownPrefix = !ns.schemaPrefix.empty() && Identifier(ns.schemaPrefix) == ns.schemaPrefix &&
                             !ns.schemaPrefix.starts_with("xml") && !prefixes.Taken(ns.schemaPrefix);
      // A schema without a target namespace gets an empty prefix, and no claim is made for it.
      ns.prefix = ns.uri.empty() ? std::string()
                  : ownPrefix    ? prefixes.Claim(ns.schemaPrefix)
                                 : prefixes.Claim(PrefixFor(ns.cppNamespace));
      // Only the last part goes into the stem, so "gpx::v1" and "kml::v1" both want "v1_types";
      // the second gets "v1_types2" before the suffix.
      ns.typesFileStem = ClaimFile(SnakeCase(Identifier(LastPart(ns.cppNamespace))) + "_types");
    }
  }

  NameScope& ScopeOf(const NamespacePlan& ns) {
    // Finds the scope or creates it empty. The returned reference stays good while other scopes
    // are added, because a std::map does not move its elements.
    auto [scope, added] = m_scopes.try_emplace(ns.cppNamespace);
    // Only a new scope needs the fixed names; one found again has them, along with the names
    // claimed by plans that share the namespace.
    if (added) {
      for (const std::string_view name : kNamespaceNames) scope->second.Reserve(name);
    }
    return scope->second;
  }

  void NameNamespaceContent(NamespacePlan& ns) {
    NameScope& scope = ScopeOf(ns);
    // Named components first, so that they keep the schema's names.
    for (const bool named : {true, false}) {
      // Classes go before simple types within a pass, so on a clash it is the simple type that
      // gets the number.
      for (ClassPlan& plan : ns.classes) {
        if (plan.type->name.has_value() != named) continue;
        // A type called "Count" becomes "Count_", since the inherited member of that name would be
        // hidden inside the class.
        plan.className =
            scope.Claim(WantedTypeName(plan.type->name, plan.type->context), AnyOf(kInheritedNames));
        // Made from the claimed name, not the schema's, so a suffix added to the class shows in
        // its file name too.
        plan.fileStem = ClaimFile(SnakeCase(plan.className));
      }
      for (SimpleTypePlan& simple : ns.simpleTypes) {
        if (simple.type->name.has_value() != named) continue;
        // The nullptr makes an empty function, which Claim takes as nothing to avoid. Reserved
        // words are still refused.
        simple.className = scope.Claim(WantedTypeName(simple.type->name, simple.type->context),
                                       IsCodecStruct(simple) ? AnyOf(kCodecMemberNames) : nullptr);
      }
    }
    // Runs after both passes, so that an enumeration's name derived here never takes a name that a
    // type of the schema asks for.
    for (SimpleTypePlan& simple : ns.simpleTypes) {
      if (simple.form != SimpleTypePlan::Form::Enumeration) continue;
      // A codec "color" gives "EColor". The name is built from the claimed class name, so two
      // codecs told apart by a suffix want different enumeration names as well.
      simple.enumName = scope.Claim(std::string(1, 'E').append(UpperCamel(simple.className, "Type")));
      NameEnumerators(simple);
    }
    for (DocumentPlan& document : ns.documents) {
      // "order-list" gives the class "COrderListDoc", the load name "OrderList" and the file stem
      // "order_list_doc".
      const std::string base = UpperCamel(document.element->name.localName, "Element");
      document.className = scope.Claim("C" + base + "Doc");
      document.loadName = base;
      // Drops the leading "C", which SnakeCase would otherwise split off as a word:
      // "c_order_list_doc".
      document.fileStem = ClaimFile(SnakeCase(document.className.substr(1)));
    }
    for (SubstitutionListPlan& list : ns.substitutionLists) {
      std::string wanted = "k";
      wanted += UpperCamel(list.head->name.localName, "Element");
      wanted += "Elements";
      // The substitution list of a head "shape" wants "kShapeElements".
      list.constantName = scope.Claim(wanted);
    }
    // Tags have a scope of their own for each plan, so an element may share its name with a class
    // or codec of the namespace.
    NameScope tags;
    for (ElementTagPlan& tag : ns.tags) tag.name = tags.Claim(Identifier(tag.element->name.localName));
  }

  // A derived class's names come after its base's, which it sees. The last
  // class named of those derived from a base takes the base's names over
  // instead of a copy: a chain of extensions is named in time linear in its
  // length.
  void NameClass(ClassPlan& plan) {
    // A class may have been named already, as the base of one that came earlier in the plan. The
    // entry remains after its scope has been moved out, so this test still holds then.
    if (m_classScopes.contains(&plan)) return;
    NameScope scope;
    if (plan.base != nullptr) {
      // The plan is looked up again through its type to get one that may be changed. It has to be
      // the object Run counted, or the lookup of the count below throws.
      ClassPlan& base = *m_plan.classOf.at(plan.base->type);
      NameClass(base);
      NameScope& names = m_classScopes.at(&base);
      // With two derived classes the first takes the count to 1 and copies, the second takes it to
      // 0 and moves. After that the base's scope must not be read again, and nothing does, because
      // no derived class is left.
      scope = --m_unnamedDerived.at(&base) == 0 ? std::move(names) : names;
    } else {
      // Only a class without a base needs these; a derived one receives them with its base's
      // scope.
      for (const std::string_view name : kInheritedNames) scope.Reserve(name);
      for (const std::string_view name : kInheritedEnumerators) scope.Reserve(name);
    }
    // C++ allows no member function with the name of its class other than a constructor. The name
    // stays in the scope, so members of derived classes keep clear of it too.
    scope.Reserve(plan.className);
    NameMembers(plan, scope);
    // Needs the accessors NameMembers has just set, and those of the bases, which the recursion
    // above has named.
    if (plan.restriction) plan.hidden = HiddenAccessors(plan);
    // Stored last, when the scope holds every name of the class, since this is the set derived
    // classes start from.
    m_classScopes.emplace(&plan, std::move(scope));
  }

  static void NameEnumerators(SimpleTypePlan& simple) {
    // Each enumeration starts from an empty scope, so its enumerators collide only with one
    // another.
    NameScope enumerators;
    for (const Facet* value : simple.values) {
      // An empty value has no text to build on and gets a word of its own. A value starting with a
      // digit gets the prefix: "10" gives "Value10".
      const std::string wanted =
          value->value.empty() ? std::string("Empty") : UpperCamel(value->value, "Value");
      const bool letters = wanted.find_first_not_of('_') != std::string::npos;
      // One enumerator is added for each value, so both lists share their indices. "+1" and "-1"
      // both want "Value1", and the second becomes "Value1_2"; "a" and "A" give "A" and "A2".
      simple.enumerators.push_back(enumerators.Claim(letters ? wanted : "Value"));
    }
  }

  static void NameMembers(ClassPlan& plan, NameScope& scope) {
    const auto reserveAll = [&](const AccessorNames& accessors) {
      for (const auto& [form, name] : accessors) scope.Reserve(name);
    };
    // Fixed names are reserved, not claimed, as they may not be changed by a suffix. Doing it
    // before the members makes the members give way.
    for (const std::string& name : FixedAccessors(plan)) scope.Reserve(name);
    for (MemberPlan& member : plan.members) {
      // A member that narrows one of the base keeps its base name and alias, so callers use the
      // same names on both classes. No free name is sought: the inherited scope holds these names
      // already, and a search would reject them.
      if (member.narrows != nullptr) {
        member.base = member.narrows->base;
        member.alias = member.narrows->alias;
        member.accessors = MemberAccessors(member, member.base);
        reserveAll(member.accessors);
        continue;
      }
      const std::string wanted =
          member.IsWildcard() ? std::string("Any") : UpperCamel(member.name.localName, "Member");
      // An element "item" tries "Item", then "ItemElement"; an attribute tries "ItemAttribute"
      // second. An element and an attribute of one name can so live in one class, and the first in
      // the plan keeps the short form.
      member.base = FreeBase(scope, member, {wanted, wanted + (member.attribute ? "Attribute" : "Element")});
      member.accessors = MemberAccessors(member, member.base);
      reserveAll(member.accessors);
      // Claimed after the accessors are reserved. FreeBase has tested this name together with
      // them.
      member.alias = scope.Claim(member.base + "Member");
    }
    // Choices and other groups are counted apart, and the first of each kind has no number:
    // "Choice", "Choice2", "Group".
    int choices = 0;
    int groups = 0;
    for (GroupPlan& group : plan.groups) {
      const int number = group.choice ? ++choices : ++groups;
      const std::string wanted =
          std::string(group.choice ? "Choice" : "Group") + (number > 1 ? std::to_string(number) : "");
      // Reserves the accessors itself, so no reserveAll follows as it does for a member.
      group.base = FreeGroupBase(scope, group, wanted);
      group.accessors = GroupAccessors(group, group.base);
      group.enumName = scope.Claim("E" + group.base);
      NameScope enumerators;
      // Taken beforehand, so a member whose base is "None" gets the enumerator "None2".
      enumerators.Reserve("None");
      // The group holds indices into plan.members, and their bases are read here, which is why
      // groups are named after all members.
      for (const std::size_t member : group.members) {
        group.enumerators.push_back(enumerators.Claim(plan.members[member].base));
      }
    }
    // Left until every member and group has its first accessors, so the later forms meet a scope
    // that already holds all of those and cannot take one of them away.
    for (MemberPlan& member : plan.members) NameLaterForms(member, scope, member.accessors);
    for (GroupPlan& group : plan.groups) NameLaterForms(group, scope, group.accessors);
  }

  // The accessors of a class's simple content, mixed content and attribute
  // wildcard: named the same in every class.
  static std::set<std::string> FixedAccessors(const ClassPlan& plan) {
    // A set, because OwnAccessors adds further names to the result and HiddenAccessors looks names
    // up in it.
    std::set<std::string> fixed;
    const auto add = [&](const std::vector<std::string>& names) { fixed.insert(names.begin(), names.end()); };
    if (plan.form == ClassPlan::Form::SimpleContent) add(kContentAccessors);
    if (plan.mixed) add(kMixedAccessors);
    if (plan.anyAttribute) add(kAnyAttributeAccessors);
    return fixed;
  }

  // The accessors a class offers beside its base's (all it offers, for a
  // restriction).
  static std::set<std::string> OwnAccessors(const ClassPlan& plan) {
    std::set<std::string> own = FixedAccessors(plan);
    const auto add = [&](const AccessorNames& accessors) {
      for (const auto& [form, name] : accessors) own.insert(name);
    };
    for (const MemberPlan& member : plan.members) add(member.accessors);
    // A restriction keeps the attributes of its base that it does not
    // prohibit, without declaring them again.
    if (plan.restriction) {
      // These may be plans of the base's attributes, which is why they are taken from
      // plan.attributes and not from plan.members.
      for (const MemberPlan* attribute : plan.attributes) add(attribute->accessors);
    }
    for (const GroupPlan& group : plan.groups) add(group.accessors);
    return own;
  }

  static std::set<std::string> VisibleAccessors(const ClassPlan& plan) {
    std::set<std::string> visible = OwnAccessors(plan);
    // The walk up the bases ends at a restriction, whose OwnAccessors is already all it offers.
    // Going on would bring back the names it hides.
    if (plan.base != nullptr && !plan.restriction) {
      const std::set<std::string> inherited = VisibleAccessors(*plan.base);
      visible.insert(inherited.begin(), inherited.end());
    }
    return visible;
  }

  // What a restriction's base offers that the restriction does not.
  static std::vector<std::string> HiddenAccessors(const ClassPlan& plan) {
    // Called for restrictions only, and plan.base must not be null. If the base shows GetA and
    // GetB and the restriction offers GetA, the result is GetB; the set makes the order
    // alphabetical and so the output repeatable.
    const std::set<std::string> own = OwnAccessors(plan);
    std::vector<std::string> hidden;
    for (const std::string& name : VisibleAccessors(*plan.base)) {
      if (!own.contains(name)) hidden.push_back(name);
    }
    return hidden;
  }

  // The first base whose accessors are all free: the wanted ones in turn,
  // then the first with a number.
  static std::string FreeBase(const NameScope& scope, const MemberPlan& member,
                              std::vector<std::string> wanted) {
    // Numbers follow the worded candidates and are added to the first of them: "Item",
    // "ItemElement", "Item2", "Item3" and so on to "Item999".
    for (int number = 2; number < 1000; ++number) wanted.push_back(wanted.front() + std::to_string(number));
    for (const std::string& base : wanted) {
      // A base counts as free only if the alias and every accessor made from it are, so that all
      // names of a member share one base. Nothing is reserved here; the caller does that.
      bool free = !scope.Taken(base + "Member");
      for (const auto& [form, accessor] : MemberAccessors(member, base))
        free = free && !scope.Taken(accessor);
      if (free) return base;
    }
    // Reached only when all candidates are taken. The error carries the member's place in the
    // schema.
    throw GeneratorError(member.where, "no free name for the member '" + member.name.localName + "'");
  }

  static std::string FreeGroupBase(NameScope& scope, const GroupPlan& group, const std::string& wanted) {
    for (int number = 1;; ++number) {
      // The underscore keeps this number apart from the one in the wanted name: a second try for
      // "Choice" gives "Choice_2", while "Choice2" belongs to the second choice of a class. A
      // derived class meets this when its base has a choice too.
      const std::string base = number == 1 ? wanted : wanted + "_" + std::to_string(number);
      const AccessorNames accessors = GroupAccessors(group, base);
      // The name of the group's enumeration is tested with the accessors, but left for the caller
      // to claim.
      bool free = !scope.Taken("E" + base);
      for (const auto& [form, accessor] : accessors) free = free && !scope.Taken(accessor);
      if (!free) continue;
      // Reserved before returning, so the next group of the class sees them as taken.
      for (const auto& [form, accessor] : accessors) scope.Reserve(accessor);
      return base;
    }
  }

  BindingPlan& m_plan;
  const NamingOptions& m_options;
  // One scope for all namespaces, as their files share it. The kind lets keywords through, since a
  // file may well be called "class".
  NameScope m_files{NameScope::EKind::FileNames};
  // Keyed by the C++ name and not the URI, so that schemas mapped to one namespace cannot claim
  // the same name twice.
  std::map<std::string, NameScope> m_scopes;
  std::map<const ClassPlan*, NameScope> m_classScopes;  // each class's names, its bases' included
  // Filled by Run and counted down by NameClass; zero means the base's scope has been moved to the
  // last derived class.
  std::map<const ClassPlan*, int> m_unnamedDerived;     // per base, the classes derived from it not yet named
};

}  // namespace

// Changes the plan in place. A bad namespace map ends in CommandLineError and a member without a
// free name in GeneratorError; the plan is then only partly named and not fit for use.
void NameBinding(BindingPlan& plan, const NamingOptions& options) { Namer(plan, options).Run(); }

}  // namespace ostrel::xsd
