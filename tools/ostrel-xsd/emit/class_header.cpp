// SPDX-License-Identifier: MIT
// The headers of node classes.
#include <algorithm>
#include <functional>
#include <set>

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
  std::string body;
};

std::string Occurrence(const MemberPlan& member) {
  if (member.attribute) return member.minOccurs > 0 ? "required" : "optional";
  return std::to_string(member.minOccurs) + ".." +
         (member.maxOccurs ? std::to_string(*member.maxOccurs) : "*");
}

std::string MemberComment(const MemberPlan& member) {
  std::string comment = "  // " + std::string(member.attribute ? "@" : "<") + member.name.localName +
                        (member.attribute ? "" : ">") + ": " + SchemaTypeLabel(member) + ", " +
                        Occurrence(member);
  if (member.constraint) {
    comment += member.constraint->kind == ValueConstraint::Kind::Fixed ? ", fixed " : ", default ";
    comment += member.constraint->value;
  }
  const std::string sentence = FirstSentence(member.documentation);
  return sentence.empty() ? comment : comment + ". " + sentence;
}

std::vector<Accessor> MemberAccessors(const NamespacePlan& ns, const MemberPlan& member) {
  const std::string& b = member.base;
  const std::string m = "<" + member.alias + ">";
  const std::string value = ValueTypeName(ns, member.value);
  const std::string parameter = Parameter(ns, member.value);
  const std::string argument = member.value.IsNode() ? "node" : "value";
  if (member.attribute) {
    return {{"bool", "Has" + b, "", "return Has" + m + "();"},
            {value, "Get" + b, "", "return Get" + m + "();"},
            {"void", "Set" + b, parameter, "Set" + m + "(value);"},
            {"void", "Remove" + b, "", "RemoveAt" + m + "(0);"}};
  }
  std::vector<Accessor> accessors;
  if (member.Repeated()) accessors.push_back({"int", "Get" + b + "Count", "", "return Count" + m + "();"});
  accessors.push_back({"bool", "Has" + b, "", "return Has" + m + "();"});
  accessors.push_back({value, "Get" + b, "", "return Get" + m + "();"});
  if (member.Repeated()) {
    accessors.push_back({value, "Get" + b + "At", "int index", "return GetAt" + m + "(index);"});
    accessors.push_back({"CCursor", "GetFirst" + b, "", "return First" + m + "();"});
    accessors.push_back({"CCursor", "GetNext" + b, "const CCursor& cursor", "return Next" + m + "(cursor);"});
    accessors.push_back(
        {value, "Get" + b + "AtCursor", "const CCursor& cursor", "return AtCursor" + m + "(cursor);"});
  }
  accessors.push_back({"void", "Add" + b, parameter, "Add" + m + "(" + argument + ");"});
  if (member.value.IsNode()) accessors.push_back({value, "AddNew" + b, "", "return AddNew" + m + "();"});
  if (member.Repeated()) {
    accessors.push_back({"void", "Insert" + b + "At", "int index, " + parameter,
                         "InsertAt" + m + "(index, " + argument + ");"});
    accessors.push_back({"void", "Replace" + b + "At", "int index, " + parameter,
                         "ReplaceAt" + m + "(index, " + argument + ");"});
    accessors.push_back({"void", "Remove" + b + "At", "int index", "RemoveAt" + m + "(index);"});
  }
  accessors.push_back({"void", "Remove" + b, "", "RemoveAt" + m + "(0);"});
  accessors.push_back({"void", "Set" + b, parameter, "Set" + m + "(" + argument + ");"});
  return accessors;
}

std::string InClass(const Accessor& accessor) {
  return "  " + accessor.result + " " + accessor.name + "(" + accessor.parameters + ") { " + accessor.body +
         " }";
}

std::string Declared(const Accessor& accessor) {
  return "  " + accessor.result + " " + accessor.name + "(" + accessor.parameters + ");";
}

// Outside the class, the cursor type the class inherits needs its namespace.
std::string OutsideClass(std::string text) {
  const std::string_view cursor = "CCursor";
  const std::string qualified = "::ostrel::binding::CCursor";
  for (std::size_t at = text.find(cursor); at != std::string::npos;
       at = text.find(cursor, at + qualified.size())) {
    text.replace(at, cursor.size(), qualified);
  }
  return text;
}

std::string Defined(const std::string& className, const Accessor& accessor) {
  return "inline " + OutsideClass(accessor.result) + " " + className + "::" + accessor.name + "(" +
         OutsideClass(accessor.parameters) + ") { " + accessor.body + " }";
}

std::string MemberType(const NamespacePlan& ns, const MemberPlan& member) {
  const std::string value =
      member.value.IsNode() ? ValueTypeName(ns, member.value) : CodecName(ns, member.value);
  std::string name = Literal(member.name.localName);
  std::string constraint;
  if (member.constraint) {
    constraint = std::string(", ::ostrel::binding::EValueConstraint::") +
                 (member.constraint->kind == ValueConstraint::Kind::Fixed ? "Fixed" : "Default") + ", " +
                 Literal(member.constraint->value);
  }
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

std::string Base(const ClassPlan& plan) {
  return plan.form == ClassPlan::Form::AnyType ? "CAnyTypeNode" : "CTypedNode";
}

std::string ClassComment(const ClassPlan& plan) {
  const std::string sentence = FirstSentence(plan.type->documentation);
  if (!sentence.empty()) return "// " + sentence;
  return "// The complex type " + plan.schemaName + (plan.type->name ? "" : " (anonymous)") + ".";
}

void WriteConstructors(CodeText& out, const ClassPlan& plan) {
  const std::string& name = plan.className;
  const std::string base = Base(plan);
  out.Line("  // A new " + name + " in the scratch document, to be filled and added to a parent.");
  out.Line("  " + name + "() = default;");
  out.Line("  // The " + name + " that `node`, found under `parent`, stands for.");
  out.Line("  " + name + "(::ostrel::CNode& parent, ::xmldom::IXMLDOMNodePtr node) : " + base +
           "(parent, ::std::move(node)) {}");
  out.Line("  // The document element of `document`.");
  out.Line("  explicit " + name + "(::xmldom::IXMLDOMDocument2Ptr document) : " + base + "(document) {}");
}

void WriteGroup(CodeText& out, const ClassPlan& plan, const GroupPlan& group) {
  std::string members;
  std::string names;
  for (const std::size_t index : group.members) {
    members += ", " + plan.members[index].alias;
    names += (names.empty() ? "" : ", ") + plan.members[index].name.localName;
  }
  const std::string list = members.substr(2);
  std::string enumerators = "None";
  for (const std::string& enumerator : group.enumerators) enumerators += ", " + enumerator;
  out.Line(std::string("  // ") + (group.choice ? "Which of " : "Which member of ") + names + " comes first" +
           (group.repeating ? "; and a walk over all of them in document order." : "."));
  out.Line("  enum class " + group.enumName + " { " + enumerators + " };");
  const std::string& b = group.base;
  out.Line("  " + group.enumName + " Get" + b + "() { return Which<" + group.enumName + members + ">(); }");
  if (!group.repeating) return;
  out.Line("  CCursor GetFirst" + b + "() { return FirstOf<" + list + ">(); }");
  out.Line("  CCursor GetNext" + b + "(const CCursor& cursor) { return NextOf<" + list + ">(cursor); }");
  out.Line("  " + group.enumName + " Get" + b + "AtCursor(const CCursor& cursor) { return WhichAt<" +
           group.enumName + members + ">(cursor); }");
}

// Element members in rank order, as the content model lists them.
std::string ContentModel(const ClassPlan& plan) {
  std::vector<const MemberPlan*> elements;
  for (const MemberPlan& member : plan.members) {
    if (!member.attribute) elements.push_back(&member);
  }
  std::stable_sort(elements.begin(), elements.end(),
                   [](const MemberPlan* a, const MemberPlan* b) { return a->rank < b->rank; });
  std::string list;
  for (const MemberPlan* member : elements) list += (list.empty() ? "" : ", ") + member->alias;
  return list;
}

void WriteClass(CodeText& out, CodeText& deferred, const ClassPlan& plan,
                const std::set<const ClassPlan*>& later) {
  const NamespacePlan& ns = *plan.ns;
  out.Line(ClassComment(plan));
  out.Line("class " + plan.className + " : public ::ostrel::" +
           std::string(plan.form == ClassPlan::Form::AnyType ? "" : "binding::") + Base(plan) + " {");
  out.Line(" public:");
  for (const MemberPlan& member : plan.members)
    out.Line("  using " + member.alias + " = " + MemberType(ns, member) + ";");
  if (!plan.members.empty()) out.Line();
  WriteConstructors(out, plan);
  if (plan.form == ClassPlan::Form::AnyType) {
    out.Line("};").Line();
    return;
  }
  out.Line();
  out.Line("  ::std::string_view TypeName() const override { return " + Literal(plan.schemaName) + "; }");
  if (plan.form == ClassPlan::Form::SimpleContent) {
    const std::string codec = CodecName(ns, plan.content);
    out.Line();
    out.Line(
        "  // The text of the element: " +
        (plan.content.simple != nullptr ? plan.content.simple->schemaName : "xs:" + plan.content.builtin) +
        ".");
    out.Line("  " + ValueTypeName(ns, plan.content) + " GetValue() { return Content<" + codec + ">(); }");
    out.Line("  void SetValue(" + Parameter(ns, plan.content) + ") { SetContent<" + codec + ">(value); }");
  }
  for (const MemberPlan& member : plan.members) {
    out.Line();
    out.Line(MemberComment(member));
    const bool defer = member.value.node != nullptr && later.contains(member.value.node);
    for (const Accessor& accessor : MemberAccessors(ns, member)) {
      out.Line(defer ? Declared(accessor) : InClass(accessor));
      if (defer) deferred.Line(Defined(plan.className, accessor));
    }
  }
  for (const GroupPlan& group : plan.groups) {
    out.Line();
    WriteGroup(out, plan, group);
  }
  const std::string model = ContentModel(plan);
  if (!model.empty()) {
    out.Line();
    out.Line(" protected:");
    out.Line("  CContentModel ContentModel() const override { return ::ostrel::binding::kContentModel<" +
             model + ">; }");
  }
  out.Line("};").Line();
}

// Tarjan's strongly connected components over "has a member of class".
class Components {
 public:
  explicit Components(const BindingPlan& plan) {
    for (const NamespacePlan& ns : plan.namespaces) {
      for (const ClassPlan& cls : ns.classes) m_order.push_back(&cls);
    }
  }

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
    }
    std::sort(m_components.begin(), m_components.end(),
              [&](const auto& a, const auto& b) { return position[a.front()] < position[b.front()]; });
    return m_components;
  }

 private:
  void Visit(const ClassPlan* cls) {
    m_index[cls] = m_low[cls] = m_next++;
    m_stack.push_back(cls);
    for (const MemberPlan& member : cls->members) {
      const ClassPlan* target = member.value.node;
      if (target == nullptr) continue;
      if (!m_index.contains(target)) {
        Visit(target);
        m_low[cls] = std::min(m_low[cls], m_low[target]);
      } else if (std::find(m_stack.begin(), m_stack.end(), target) != m_stack.end()) {
        m_low[cls] = std::min(m_low[cls], m_index[target]);
      }
    }
    if (m_low[cls] != m_index[cls]) return;
    std::vector<const ClassPlan*> component;
    const ClassPlan* member = nullptr;
    do {
      member = m_stack.back();
      m_stack.pop_back();
      component.push_back(member);
    } while (member != cls);
    m_components.push_back(std::move(component));
  }

  std::vector<const ClassPlan*> m_order;
  std::map<const ClassPlan*, int> m_index;
  std::map<const ClassPlan*, int> m_low;
  std::vector<const ClassPlan*> m_stack;
  std::vector<std::vector<const ClassPlan*>> m_components;
  int m_next = 0;
};

}  // namespace

std::vector<ClassGroup> GroupClasses(const BindingPlan& plan) {
  std::vector<ClassGroup> groups;
  for (auto& component : Components(plan).Find()) {
    groups.push_back({component, component.front()->fileStem + ".h"});
  }
  return groups;
}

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
  out.Line("#include <string_view>").Line("#include <utility>").Line();
  std::set<std::string> includes;
  for (const ClassPlan* cls : group.classes) {
    includes.insert(cls->ns->typesFileStem + ".h");
    for (const NamespacePlan* other : plan.Dependencies(*cls->ns))
      includes.insert(other->typesFileStem + ".h");
    for (const MemberPlan& member : cls->members) {
      if (member.value.node != nullptr && groupOf.at(member.value.node) != &group) {
        includes.insert(groupOf.at(member.value.node)->fileName);
      }
    }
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
    later.erase(cls);
    WriteClass(out, deferred, *cls, later);
    out.Line("}  // namespace " + cls->ns->cppNamespace).Line();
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
