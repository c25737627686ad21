// SPDX-License-Identifier: MIT
// The round-trip program of a binding: every sample loaded through the
// document classes, read through every getter, rebuilt through the setters
// in another order than the document's, validated, read again and compared.
//
// Polymorphic members are read as the class of their actual type (through
// As) and rebuilt as that class and element; wildcard content, the texts of
// mixed content and the attributes of attribute wildcards go through their
// own accessors.
#include <functional>
#include <map>
#include <set>

#include "emit/codec_names.h"
#include "emit/cpp_text.h"
#include "emit/emit_parts.h"
#include "emit/generated_files.h"

namespace ostrel::xsd {
namespace {

constexpr const char* kRecord = "::ostrel::binding::roundtrip::CRecord";
constexpr const char* kOccurrence = "::ostrel::binding::roundtrip::CRecord::COccurrence";
const std::string kRoundTrip = "::ostrel::binding::roundtrip::";

bool HasClass(const ClassPlan& cls) { return cls.form != ClassPlan::Form::AnyType; }

// Whether accessors of an attribute wildcard reach the class (its own, or
// inherited and not removed by a restriction).
bool HasAnyAttribute(const ClassPlan& cls) {
  for (const ClassPlan* at = &cls; at != nullptr; at = at->base) {
    if (at->anyAttribute) return true;
    if (at->removesAnyAttribute) return false;
  }
  return false;
}

class RoundTripWriter {
 public:
  RoundTripWriter(const BindingPlan& plan, const EmitOptions& options) : m_plan(plan), m_options(options) {
    for (const NamespacePlan& ns : plan.namespaces) {
      for (const ClassPlan& cls : ns.classes) {
        if (!HasClass(cls)) continue;
        m_suffix[&cls] = cls.className + "_" + std::to_string(m_suffix.size());
        m_classes.push_back(&cls);
        for (const GroupPlan& group : cls.groups) m_groupOwner[&group] = &cls;
      }
    }
  }

  std::string Write() {
    CodeText out;
    out.Lines(FileHeader(m_options,
                         "The round trip of the binding " + m_plan.name +
                             ": PROGRAM SAMPLE... loads, reads, rebuilds, validates and compares each."));
    out.Line("#include <ostrel/binding/cast.h>");
    out.Line("#include <ostrel/binding/round_trip.h>").Line();
    out.Line("#include <string>").Line("#include <utility>").Line("#include <vector>").Line();
    out.Line("#include \"" + m_plan.name + ".h\"").Line();
    out.Line("namespace {").Line();
    for (const ClassPlan* cls : m_classes) {
      // Types no document reaches are written too, and may stay unused.
      const std::string& s = m_suffix.at(cls);
      out.Line("[[maybe_unused]] void Read_" + s + "(" + kRecord + "& record, " + ClassName(*cls) +
               "& node);");
      out.Line("[[maybe_unused]] void Build_" + s + "(" + ClassName(*cls) + "& node, const " + kRecord +
               "& record);");
      if (cls->hasDerivedTypes) {
        out.Line("[[maybe_unused]] void ReadActual_" + s + "(" + kRecord + "& record, " + ClassName(*cls) +
                 "& node);");
      }
    }
    out.Line();
    for (const ClassPlan* cls : m_classes) {
      WriteRead(out, *cls);
      if (cls->hasDerivedTypes) WriteReadActual(out, *cls);
      WriteBuild(out, *cls);
    }
    for (const NamespacePlan& ns : m_plan.namespaces) {
      for (const DocumentPlan& document : ns.documents) WriteDocument(out, document);
    }
    out.Line("}  // namespace").Line();
    WriteMain(out);
    return out.Text();
  }

 private:
  static std::string ClassName(const ClassPlan& cls) {
    return "::" + cls.ns->cppNamespace + "::" + cls.className;
  }

  static std::string Label(const MemberPlan& member) {
    if (member.IsWildcard()) return Literal("<" + member.base + ">");
    return Literal(member.attribute ? "@" + member.name.localName : "<" + member.name.localName + ">");
  }

  // Every member the class's accessors reach: attributes, then elements in
  // rank order (inherited ones included).
  static std::vector<const MemberPlan*> Members(const ClassPlan& cls) {
    std::vector<const MemberPlan*> members(cls.attributes.begin(), cls.attributes.end());
    members.insert(members.end(), cls.elements.begin(), cls.elements.end());
    return members;
  }

  static std::size_t IndexOf(const std::vector<const MemberPlan*>& members, const MemberPlan* member) {
    for (std::size_t index = 0; index < members.size(); ++index) {
      if (members[index] == member) return index;
    }
    return members.size();
  }

  // The members of a group, as pointers (a group counts them in its owner).
  std::vector<const MemberPlan*> GroupMembers(const GroupPlan& group) const {
    const ClassPlan& owner = *m_groupOwner.at(&group);
    std::vector<const MemberPlan*> members;
    for (const std::size_t index : group.members) members.push_back(&owner.members[index]);
    return members;
  }

  // The class and every class derived from it, none abstract.
  std::vector<const ClassPlan*> Concrete(const ClassPlan& cls) const {
    std::vector<const ClassPlan*> found;
    for (const ClassPlan* candidate : m_classes) {
      if (candidate->abstract) continue;
      for (const ClassPlan* at = candidate; at != nullptr; at = at->base) {
        if (at == &cls) {
          found.push_back(candidate);
          break;
        }
      }
    }
    return found;
  }

  static bool IsAny(const ValueCodec& value) {
    return value.anyType || (value.node != nullptr && !HasClass(*value.node));
  }

  // Names as written outside every namespace of the binding.
  std::string Codec(const MemberPlan& member) const { return CodecName(m_outside, member.value); }

  // --- reading ---------------------------------------------------------------------

  // What reading one occurrence (the expression VALUE, at cursor `cursor`
  // when the member is walked) writes into `o`, the occurrence's record.
  std::string TakeOccurrence(const MemberPlan& member, const std::string& value, const std::string& cursor) {
    std::string naming;
    if (member.IsGroup() || member.IsWildcard()) {
      naming = cursor.empty() ? std::string() : "o.NameElement(" + cursor + "); ";
    }
    if (IsAny(member.value)) {
      return "{ ::ostrel::CAnyTypeNode any = " + value + "; o.NameElement(any); o.SetAny(any); }";
    }
    if (member.value.node != nullptr) {
      const ClassPlan& child = *member.value.node;
      const std::string read = child.hasDerivedTypes ? "ReadActual_" : "Read_";
      return "{ " + ClassName(child) + " child = " + value + "; o.NameElement(child); " + read +
             m_suffix.at(&child) + "(o.Record(), child); }";
    }
    return naming + "o.SetValue<" + Codec(member) + ">(" + value + ");";
  }

  // An element of simple type: its name, xsi:nil and xsi:type from the
  // element itself, the value unless it is nil.
  std::string TakeValueOccurrence(const ClassPlan& cls, const MemberPlan& member, const std::string& value,
                                  const std::string& index) {
    return kRoundTrip + "ReadElement<" + ClassName(cls) + "::" + member.alias + ">(o, node, " + index +
           "); if (!o.instance.IsNil()) o.SetValue<" + Codec(member) + ">(" + value + ");";
  }

  bool IsValueMember(const MemberPlan& member) const {
    return !member.attribute && !member.IsWildcard() && !member.value.IsNode() && !IsAny(member.value);
  }

  void WriteReadMember(CodeText& out, const ClassPlan& cls, const MemberPlan& member, std::size_t index) {
    const std::string k = std::to_string(index);
    const std::string& b = member.base;
    const std::string occur = "auto& o = record.Occur(" + k + ", " + Label(member) + ");";
    if (member.attribute) {
      out.Line("  if (node.Has" + b + "()) { " + occur + " o.SetValue<" + Codec(member) + ">(node.Get" + b +
               "()); }");
      return;
    }
    if (!member.Repeated()) {
      const std::string take = IsValueMember(member)
                                   ? TakeValueOccurrence(cls, member, "node.Get" + b + "()", "0")
                                   : TakeOccurrence(member, "node.Get" + b + "()", "");
      out.Line("  if (node.Has" + b + "()) { " + occur + " " + take + " }");
      return;
    }
    const std::string take = IsValueMember(member)
                                 ? TakeValueOccurrence(cls, member, "node.Get" + b + "AtCursor(c)", "i")
                                 : TakeOccurrence(member, "node.Get" + b + "AtCursor(c)", "c");
    out.Line("  { int i = 0; for (auto c = node.GetFirst" + b + "(); c; c = node.GetNext" + b +
             "(c), ++i) { " + occur + " " + take + " } (void)i; }");
  }

  void WriteRead(CodeText& out, const ClassPlan& cls) {
    const std::vector<const MemberPlan*> members = Members(cls);
    out.Line("void Read_" + m_suffix.at(&cls) + "(" + kRecord + "& record, " + ClassName(cls) + "& node) {");
    out.Line("  record.type = &node.ActualType();");
    out.Line("  record.instance.Read(node);");
    out.Line("  record.Shape(" + std::to_string(members.size()) + ", " +
             std::to_string(cls.allGroups.size()) + ");");
    if (cls.form == ClassPlan::Form::SimpleContent) {
      out.Line("  if (!record.instance.IsNil()) record.content.push_back(" + kRoundTrip + "CValue::Of<" +
               CodecName(m_outside, cls.content) + ">(node.GetValue()));");
    }
    for (std::size_t index = 0; index < members.size(); ++index)
      WriteReadMember(out, cls, *members[index], index);
    for (std::size_t g = 0; g < cls.allGroups.size(); ++g) {
      const GroupPlan& group = *cls.allGroups[g];
      if (!group.repeating) continue;
      out.Line("  for (auto c = node.GetFirst" + group.base + "(); c; c = node.GetNext" + group.base +
               "(c)) record.walks[" + std::to_string(g) + "].push_back(static_cast<int>(node.Get" +
               group.base + "AtCursor(c)));");
    }
    if (cls.mixed) out.Line("  ::ostrel::binding::roundtrip::ReadTexts(record, node);");
    if (HasAnyAttribute(cls)) {
      out.Line(
          "  for (int i = 0, count = node.GetAnyAttributeCount(); i < count; ++i) "
          "record.anyAttributes.push_back(node.GetAnyAttributeAt(i));");
    }
    out.Line("}").Line();
  }

  // A node of a class with derivations, read as the class of its actual
  // type.
  void WriteReadActual(CodeText& out, const ClassPlan& cls) {
    out.Line("void ReadActual_" + m_suffix.at(&cls) + "(" + kRecord + "& record, " + ClassName(cls) +
             "& node) {");
    out.Line("  const ::ostrel::binding::CTypeInfo& actual = node.ActualType();");
    for (const ClassPlan* derived : Concrete(cls)) {
      if (derived == &cls) continue;
      out.Line("  if (&actual == &" + ClassName(*derived) + "::kTypeInfo) { " + ClassName(*derived) +
               " as = *::ostrel::binding::As<" + ClassName(*derived) + ">(node); return Read_" +
               m_suffix.at(derived) + "(record, as); }");
    }
    out.Line("  Read_" + m_suffix.at(&cls) + "(record, node);");
    out.Line("}").Line();
  }

  // --- building --------------------------------------------------------------------

  // Adding the occurrence `o` (number `i`) of a node member as the class D,
  // through `addNew` (built in place) or `add` (built in scratch and
  // copied): half of the elements each way.
  std::string AddNode(const ClassPlan& d, const std::string& addNew, const std::string& add) {
    const std::string name = ClassName(d);
    const std::string build = "Build_" + m_suffix.at(&d) + "(child, o.Record());";
    if (addNew.empty()) return "{ " + name + " child; " + build + " " + add + "(child); }";
    return "if (i % 2 == 0) { " + name + " child = " + addNew + "; " + build + " } else { " + name +
           " child; " + build + " " + add + "(child); }";
  }

  std::string TagName(const ElementDeclaration* element) const {
    const auto found = m_plan.tagOf.find(element);
    if (found == m_plan.tagOf.end()) return {};
    const ElementTagPlan& tag = *found->second;
    for (const NamespacePlan& ns : m_plan.namespaces) {
      for (const ElementTagPlan& candidate : ns.tags) {
        if (&candidate == &tag) return "::" + ns.cppNamespace + "::elements::" + tag.name;
      }
    }
    return {};
  }

  // The statements that add the occurrence `o` of a substitution group:
  // one case per element of the group and concrete class of its type.
  void AddGroupOccurrence(CodeText& out, const MemberPlan& member) {
    const std::string& b = member.base;
    for (const ElementDeclaration* element : member.substitutes->elements) {
      const std::string tag = TagName(element);
      if (tag.empty()) continue;
      const ElementTagPlan& tagPlan = *m_plan.tagOf.at(element);
      const std::string is =
          "o.Is(" + Literal(element->name.namespaceURI) + ", " + Literal(element->name.localName) + ")";
      if (IsAny(member.value)) {
        // The element is read as an any-type node: its value or a copy.
        const std::string add = tagPlan.value.IsNode() ? "node.Add" + b + "<" + tag + ">(held);"
                                                       : "node.Add" + b + "<" + tag +
                                                             ">(*::ostrel::binding::As<" + tag + ">(held));";
        out.Line("    if (" + is + ") { ::ostrel::CAnyTypeNode held = o.any.front(); " + add + " return; }");
      } else if (tagPlan.value.node != nullptr && HasClass(*tagPlan.value.node)) {
        for (const ClassPlan* d : Concrete(*tagPlan.value.node)) {
          out.Line("    if (" + is + " && o.Record().type == &" + ClassName(*d) + "::kTypeInfo) { " +
                   AddNode(*d, "node.AddNew" + b + "<" + tag + ", " + ClassName(*d) + ">()",
                           "node.Add" + b + "<" + tag + ">") +
                   " return; }");
        }
      } else if (!tagPlan.value.IsNode()) {
        out.Line("    if (" + is + ") { node.Add" + b + "<" + tag + ">(" + kRoundTrip + "ValueAs<" +
                 Codec(member) + ", " + CodecName(m_outside, tagPlan.value) + ">(o)); return; }");
      }
    }
  }

  // The function that adds occurrence `i` of member `k` of `cls`.
  void WriteAddMember(CodeText& out, const ClassPlan& cls, const MemberPlan& member, std::size_t k) {
    const std::string& b = member.base;
    out.Line("[[maybe_unused]] void Add_" + m_suffix.at(&cls) + "_" + std::to_string(k) + "(" +
             ClassName(cls) + "& node, const " + kOccurrence + "& o, ::std::size_t i) {");
    out.Line("  (void)i;");
    if (member.attribute) {
      out.Line("  node.Set" + b + "(o.Value<" + Codec(member) + ">());");
      out.Line("}").Line();
      return;
    }
    if (IsValueMember(member)) {
      WriteAddValue(out, cls, member);
      out.Line("}").Line();
      return;
    }
    if (member.IsWildcard()) {
      out.Line("  ::ostrel::CAnyTypeNode held = o.any.front();");
      out.Line("  node.Add" + b + "(o.namespaceURI, o.localName, held);");
    } else if (member.IsGroup()) {
      out.Line("  [&] {");
      AddGroupOccurrence(out, member);
      out.Line("    ::ostrel::binding::roundtrip::Unbuildable(o, " + Label(member) + ");");
      out.Line("  }();");
    } else if (IsAny(member.value)) {
      const std::string type = ValueTypeName(m_outside, member.value);
      out.Line("  ::ostrel::CAnyTypeNode held = o.any.front();");
      out.Line("  " + type + " copy(node, held.GetDOMNode());");
      out.Line("  node.Add" + b + "(copy);");
    } else if (member.value.node != nullptr) {
      const ClassPlan& child = *member.value.node;
      const MemberForms forms = FormsOf(member);
      if (child.hasDerivedTypes) {
        for (const ClassPlan* d : Concrete(child)) {
          out.Line("  if (o.Record().type == &" + ClassName(*d) + "::kTypeInfo) { " +
                   AddNode(*d, forms.addNewChosen ? "node.AddNew" + b + "<" + ClassName(*d) + ">()" : "",
                           "node.Add" + b) +
                   " return; }");
        }
        out.Line("  ::ostrel::binding::roundtrip::Unbuildable(o, " + Label(member) + ");");
      } else {
        out.Line("  " + AddNode(child, forms.addNew ? "node.AddNew" + b + "()" : "", "node.Add" + b));
      }
    }
    out.Line("}").Line();
  }

  // An element of simple type: its value (or nil), then its xsi:nil and
  // xsi:type on the element added.
  void WriteAddValue(CodeText& out, const ClassPlan& cls, const MemberPlan& member) {
    const std::string& b = member.base;
    const std::string nil = member.nillable ? "if (o.instance.IsNil()) node.Add" + b + "Nil(); else " : "";
    if (member.IsGroup()) {
      out.Line("  " + nil + "[&] {");
      AddGroupOccurrence(out, member);
      if (member.HeadOccurs()) {
        out.Line("    node.Add" + b + "(o.Value<" + Codec(member) + ">());");
      } else {
        out.Line("    ::ostrel::binding::roundtrip::Unbuildable(o, " + Label(member) + ");");
      }
      out.Line("  }();");
    } else {
      out.Line("  " + nil + "node.Add" + b + "(o.Value<" + Codec(member) + ">());");
    }
    out.Line("  " + kRoundTrip + "WriteElement<" + ClassName(cls) + "::" + member.alias +
             ">(o, node, static_cast<int>(i));");
  }

  // The outermost walked group of each member, or -1.
  static std::vector<int> WalkedGroupOf(const ClassPlan& cls, const std::vector<const MemberPlan*>& members,
                                        const std::vector<std::vector<const MemberPlan*>>& groupMembers) {
    std::vector<int> owner(members.size(), -1);
    for (std::size_t g = cls.allGroups.size(); g-- > 0;) {
      if (!cls.allGroups[g]->repeating) continue;
      for (const MemberPlan* member : groupMembers[g]) {
        const std::size_t index = IndexOf(members, member);
        if (index < members.size() && owner[index] < 0) owner[index] = static_cast<int>(g);
      }
    }
    return owner;
  }

  void WriteGroupReplay(CodeText& out, const ClassPlan& cls, std::size_t g,
                        const std::vector<const MemberPlan*>& members,
                        const std::vector<const MemberPlan*>& groupMembers) {
    out.Line("  {");
    out.Line("    ::std::vector<::std::size_t> next(" + std::to_string(groupMembers.size() + 1) + ", 0);");
    out.Line("    for (const int which : record.walks[" + std::to_string(g) + "]) {");
    out.Line("      const ::std::size_t i = next[static_cast<::std::size_t>(which)]++;");
    out.Line("      switch (which) {");
    for (std::size_t position = 0; position < groupMembers.size(); ++position) {
      const std::string k = std::to_string(IndexOf(members, groupMembers[position]));
      out.Line("        case " + std::to_string(position + 1) + ": Add_" + m_suffix.at(&cls) + "_" + k +
               "(node, record.At(" + k + ", i), i); break;");
    }
    out.Line("        default: break;");
    out.Line("      }");
    out.Line("    }");
    out.Line("  }");
  }

  void WriteBuild(CodeText& out, const ClassPlan& cls) {
    const std::vector<const MemberPlan*> members = Members(cls);
    std::vector<std::vector<const MemberPlan*>> groupMembers;
    for (const GroupPlan* group : cls.allGroups) groupMembers.push_back(GroupMembers(*group));
    for (std::size_t k = 0; k < members.size(); ++k) WriteAddMember(out, cls, *members[k], k);
    out.Line("void Build_" + m_suffix.at(&cls) + "(" + ClassName(cls) + "& node, const " + kRecord +
             "& record) {");
    if (cls.form == ClassPlan::Form::SimpleContent) {
      out.Line("  if (!record.content.empty()) node.SetValue(record.content.front().As<" +
               CodecName(m_outside, cls.content) + ">());");
    }
    // The other way round: the members last in the content model first.
    const std::vector<int> walked = WalkedGroupOf(cls, members, groupMembers);
    std::vector<bool> replayed(cls.allGroups.size(), false);
    for (std::size_t index = members.size(); index-- > 0;) {
      if (walked[index] >= 0) {
        const auto g = static_cast<std::size_t>(walked[index]);
        if (!replayed[g]) WriteGroupReplay(out, cls, g, members, groupMembers[g]);
        replayed[g] = true;
        continue;
      }
      const std::string k = std::to_string(index);
      out.Line("  for (::std::size_t i = 0; i < record.Count(" + k + "); ++i) Add_" + m_suffix.at(&cls) +
               "_" + k + "(node, record.At(" + k + ", i), i);");
    }
    if (cls.mixed) out.Line("  ::ostrel::binding::roundtrip::PlaceTexts(node, record);");
    if (HasAnyAttribute(cls)) {
      out.Line(
          "  for (const auto& attribute : record.anyAttributes) "
          "node.SetAnyAttribute(attribute.namespaceURI, attribute.localName, attribute.value);");
    }
    out.Line("  record.instance.Write(node);");
    out.Line("  (void)record;");
    out.Line("  (void)node;");
    out.Line("}").Line();
  }

  // One function per document class: the document loaded through it, its
  // root read and rebuilt as its kind of root allows, validated and compared.
  void WriteDocument(CodeText& out, const DocumentPlan& document) {
    const std::string docClass = "::" + document.ns->cppNamespace + "::" + document.className;
    const std::string rootClass = RootTypeName(m_outside, document);
    const std::string function = "RoundTrip_" + document.className + "_" + std::to_string(m_documents++);
    out.Line("std::string " + function + "(const ::std::string& path) {");
    out.Line("  " + docClass + " doc;");
    out.Line("  " + rootClass + " loaded = doc.Load" + document.loadName + "(path);");
    out.Line("  " + rootClass + " built;");
    if (document.root.node != nullptr && HasClass(*document.root.node)) {
      WriteNodeRoundTrip(out, document, docClass);
    } else if (document.root.IsNode()) {
      WriteAnyRoundTrip(out, docClass);
    } else {
      WriteValueRoundTrip(out, document, docClass);
    }
    out.Line("}").Line();
    m_dispatch.push_back({document.ns, document.element->name.localName, function});
  }

  // Through the getters and setters of the root's class.
  void WriteNodeRoundTrip(CodeText& out, const DocumentPlan& document, const std::string& docClass) {
    const std::string& s = m_suffix.at(document.root.node);
    WriteRecordRoundTrip(
        out, document, docClass,
        [&](const std::string& record, const std::string& node) {
          return "Read_" + s + "(" + record + ", " + node + ");";
        },
        "Build_" + s + "(built, read);");
  }

  // Content of any type: a copy of it, equal as it stands.
  static void WriteAnyRoundTrip(CodeText& out, const std::string& docClass) {
    out.Line("  ::ostrel::binding::roundtrip::CopyContent(loaded, built);");
    out.Line("  " + docClass + "().Validate(built);");
    out.Line(
        "  return ::ostrel::binding::roundtrip::TreeDifference(loaded.GetDOMNode(), built.GetDOMNode(), "
        "true);");
  }

  // A simple type: the value (unless the root is nil) and the root's xsi:nil
  // and xsi:type, read and set again.
  void WriteValueRoundTrip(CodeText& out, const DocumentPlan& document, const std::string& docClass) {
    const std::string codec = CodecName(m_outside, document.root);
    WriteRecordRoundTrip(
        out, document, docClass,
        [&](const std::string& record, const std::string& node) {
          return record + ".instance.Read(" + node + "); if (!" + record + ".instance.IsNil()) " + record +
                 ".content.push_back(" + kRoundTrip + "CValue::Of<" + codec + ">(" + node + ".GetValue()));";
        },
        "if (!read.content.empty()) { built.SetValue(read.content.front().As<" + codec +
            ">()); } read.instance.Write(built);");
  }

  // The root read into a record (`read` gives the statement that reads a
  // node into a record), built from it, validated, read again and compared.
  static void WriteRecordRoundTrip(
      CodeText& out, const DocumentPlan& document, const std::string& docClass,
      const std::function<std::string(const std::string&, const std::string&)>& read,
      const std::string& build) {
    const std::string label = Literal("<" + document.element->name.localName + ">");
    out.Line("  " + std::string(kRecord) + " read;");
    out.Line("  read.label = " + label + ";");
    out.Line("  " + read("read", "loaded"));
    out.Line("  " + build);
    out.Line("  " + docClass + "().Validate(built);");
    out.Line("  " + std::string(kRecord) + " rebuilt;");
    out.Line("  rebuilt.label = " + label + ";");
    out.Line("  " + read("rebuilt", "built"));
    WriteComparison(out);
  }

  // The values read again, then the trees' elements and attributes.
  static void WriteComparison(CodeText& out) {
    out.Line("  ::std::string difference = ::ostrel::binding::roundtrip::FirstDifference(read, rebuilt);");
    out.Line("  if (!difference.empty()) return difference;");
    out.Line(
        "  return ::ostrel::binding::roundtrip::TreeDifference(loaded.GetDOMNode(), built.GetDOMNode(), "
        "false);");
  }

  void WriteMain(CodeText& out) {
    out.Line("int main(int argc, char** argv) {");
    out.Line(
        "  return ::ostrel::binding::roundtrip::RunRoundTrips(argc, argv, [](const ::std::string& path) {");
    out.Line("    const auto root = ::ostrel::binding::roundtrip::RootName(path);");
    for (const Dispatch& entry : m_dispatch) {
      out.Line("    if (root.first == ::ostrel::binding::text::NarrowFromUtf8(::" + entry.ns->cppNamespace +
               "::kNamespace) && root.second == ::ostrel::binding::text::NarrowFromUtf8(" +
               Literal(entry.element) + ")) {");
      out.Line("      return " + entry.function + "(path);");
      out.Line("    }");
    }
    out.Line(
        "    return \"no document class of the binding has the root <\" + root.second + \"> in '\" + "
        "root.first + \"'\";");
    out.Line("  });");
    out.Line("}");
  }

  struct Dispatch {
    const NamespacePlan* ns;
    std::string element;
    std::string function;
  };

  const BindingPlan& m_plan;
  const EmitOptions& m_options;
  const NamespacePlan m_outside;
  std::map<const ClassPlan*, std::string> m_suffix;
  std::vector<const ClassPlan*> m_classes;
  std::map<const GroupPlan*, const ClassPlan*> m_groupOwner;
  std::vector<Dispatch> m_dispatch;
  int m_documents = 0;
};

}  // namespace

std::string EmitRoundTripProgram(const BindingPlan& plan, const EmitOptions& options) {
  return RoundTripWriter(plan, options).Write();
}

}  // namespace ostrel::xsd
