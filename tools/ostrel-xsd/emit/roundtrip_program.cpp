// SPDX-License-Identifier: MIT
// The round-trip program of a binding: every sample loaded through the
// document classes, read through every getter, rebuilt through the setters
// in another order than the document's, validated, read again and compared.
#include <map>

#include "emit/codec_names.h"
#include "emit/cpp_text.h"
#include "emit/emit_parts.h"
#include "emit/generated_files.h"

namespace ostrel::xsd {
namespace {

constexpr const char* kRecord = "::ostrel::binding::roundtrip::CRecord";

class RoundTripWriter {
 public:
  RoundTripWriter(const BindingPlan& plan, const EmitOptions& options) : m_plan(plan), m_options(options) {
    for (const NamespacePlan& ns : plan.namespaces) {
      for (const ClassPlan& cls : ns.classes) {
        if (cls.form != ClassPlan::Form::AnyType)
          m_suffix[&cls] = cls.className + "_" + std::to_string(m_suffix.size());
      }
    }
  }

  std::string Write() {
    CodeText out;
    out.Lines(FileHeader(m_options,
                         "The round trip of the binding " + m_plan.name +
                             ": PROGRAM SAMPLE... loads, reads, rebuilds, validates and compares each."));
    out.Line("#include <ostrel/binding/round_trip.h>").Line();
    out.Line("#include <string>").Line("#include <utility>").Line("#include <vector>").Line();
    out.Line("#include \"" + m_plan.name + ".h\"").Line();
    out.Line("namespace {").Line();
    for (const auto& [cls, suffix] : m_suffix) {
      // Types no document reaches are written too, and may stay unused.
      out.Line("[[maybe_unused]] void Read_" + suffix + "(" + kRecord + "& record, " + ClassName(*cls) +
               "& node);");
      out.Line("[[maybe_unused]] void Build_" + suffix + "(" + ClassName(*cls) + "& node, const " + kRecord +
               "& record);");
    }
    out.Line();
    for (const NamespacePlan& ns : m_plan.namespaces) {
      for (const ClassPlan& cls : ns.classes) {
        if (cls.form == ClassPlan::Form::AnyType) continue;
        WriteRead(out, cls);
        WriteBuild(out, cls);
      }
    }
    for (const NamespacePlan& ns : m_plan.namespaces) {
      for (const DocumentPlan& document : ns.documents) {
        if (document.root.node != nullptr) WriteDocument(out, document);
      }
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
    return Literal(member.attribute ? "@" + member.name.localName : "<" + member.name.localName + ">");
  }

  static std::string Sizes(const ClassPlan& cls) {
    return std::to_string(cls.members.size()) + ", " + std::to_string(cls.groups.size());
  }

  // Names as written outside every namespace of the binding.
  std::string Codec(const MemberPlan& member) const { return CodecName(m_outside, member.value); }

  // Reading one member: every occurrence into the record.
  void WriteReadMember(CodeText& out, const ClassPlan& cls, std::size_t index) {
    const MemberPlan& member = cls.members[index];
    const std::string k = std::to_string(index);
    const std::string& b = member.base;
    const std::string label = Label(member);
    std::string take;
    if (member.value.anyType ||
        (member.value.node != nullptr && member.value.node->form == ClassPlan::Form::AnyType)) {
      take = "record.AddAny(" + k + ", " + label + ", VALUE);";
    } else if (member.value.node != nullptr) {
      const ClassPlan& child = *member.value.node;
      take = "{ " + ClassName(child) + " child = VALUE; Read_" + m_suffix.at(&child) + "(record.Child(" + k +
             ", " + label + ", " + Sizes(child) + "), child); }";
    } else {
      take = "record.Add<" + Codec(member) + ">(" + k + ", " + label + ", VALUE);";
    }
    const auto with = [&](const std::string& value) {
      std::string line = take;
      line.replace(line.find("VALUE"), 5, value);
      return line;
    };
    if (member.attribute || !member.Repeated()) {
      out.Line("  if (node.Has" + b + "()) " + with("node.Get" + b + "()"));
    } else if (member.value.node != nullptr) {
      out.Line("  for (int i = 0, count = node.Get" + b + "Count(); i < count; ++i) " +
               with("node.Get" + b + "At(i)"));
    } else {
      out.Line("  for (auto c = node.GetFirst" + b + "(); c; c = node.GetNext" + b + "(c)) " +
               with("node.Get" + b + "AtCursor(c)"));
    }
  }

  void WriteRead(CodeText& out, const ClassPlan& cls) {
    out.Line("void Read_" + m_suffix.at(&cls) + "(" + kRecord + "& record, " + ClassName(cls) + "& node) {");
    if (cls.form == ClassPlan::Form::SimpleContent) {
      out.Line("  record.content.push_back(::ostrel::binding::roundtrip::CValue::Of<" +
               CodecName(m_outside, cls.content) + ">(node.GetValue()));");
    }
    for (std::size_t index = 0; index < cls.members.size(); ++index) WriteReadMember(out, cls, index);
    for (std::size_t g = 0; g < cls.groups.size(); ++g) {
      const GroupPlan& group = cls.groups[g];
      if (!group.repeating) continue;
      out.Line("  for (auto c = node.GetFirst" + group.base + "(); c; c = node.GetNext" + group.base +
               "(c)) record.walks[" + std::to_string(g) + "].push_back(static_cast<int>(node.Get" +
               group.base + "AtCursor(c)));");
    }
    if (cls.members.empty() && cls.form != ClassPlan::Form::SimpleContent)
      out.Line("  (void)record;").Line("  (void)node;");
    out.Line("}").Line();
  }

  // Adding occurrence `occurrence` (an expression) of a member.
  std::string AddOccurrence(const ClassPlan& cls, std::size_t index, const std::string& occurrence) {
    const MemberPlan& member = cls.members[index];
    const std::string k = std::to_string(index);
    const std::string& b = member.base;
    if (member.attribute)
      return "node.Set" + b + "(record.Value<" + Codec(member) + ">(" + k + ", " + occurrence + "));";
    const bool anyType = member.value.anyType || member.value.node->form == ClassPlan::Form::AnyType;
    if (anyType) {
      const std::string type = ValueTypeName(m_outside, member.value);
      return "{ ::ostrel::CAnyTypeNode held = record.slots[" + k + "].anyNodes[" + occurrence + "]; " + type +
             " copy(node, held.GetDOMNode()); node.Add" + b + "(copy); }";
    }
    const ClassPlan& child = *member.value.node;
    const std::string build =
        "Build_" + m_suffix.at(&child) + "(child, record.slots[" + k + "].records[" + occurrence + "]);";
    // Half of the elements are built in place, half in scratch and copied.
    return "if (" + occurrence + " % 2 == 0) { " + ClassName(child) + " child = node.AddNew" + b + "(); " +
           build + " } else { " + ClassName(child) + " child; " + build + " node.Add" + b + "(child); }";
  }

  std::string AddValueOccurrence(const ClassPlan& cls, std::size_t index, const std::string& occurrence) {
    const MemberPlan& member = cls.members[index];
    if (member.attribute || member.value.IsNode()) return AddOccurrence(cls, index, occurrence);
    return "node.Add" + member.base + "(record.Value<" + Codec(member) + ">(" + std::to_string(index) + ", " +
           occurrence + "));";
  }

  // The outermost walked group of each member, or -1.
  static std::vector<int> WalkedGroupOf(const ClassPlan& cls) {
    std::vector<int> owner(cls.members.size(), -1);
    for (std::size_t g = cls.groups.size(); g-- > 0;) {
      if (!cls.groups[g].repeating) continue;
      for (const std::size_t member : cls.groups[g].members) {
        if (owner[member] < 0) owner[member] = static_cast<int>(g);
      }
    }
    return owner;
  }

  void WriteGroupReplay(CodeText& out, const ClassPlan& cls, std::size_t g) {
    const GroupPlan& group = cls.groups[g];
    out.Line("  {");
    out.Line("    ::std::vector<::std::size_t> next(" + std::to_string(group.members.size() + 1) + ", 0);");
    out.Line("    for (const int which : record.walks[" + std::to_string(g) + "]) {");
    out.Line("      const ::std::size_t i = next[static_cast<::std::size_t>(which)]++;");
    out.Line("      switch (which) {");
    for (std::size_t position = 0; position < group.members.size(); ++position) {
      out.Line("        case " + std::to_string(position + 1) + ": " +
               AddValueOccurrence(cls, group.members[position], "i") + " break;");
    }
    out.Line("        default: break;");
    out.Line("      }");
    out.Line("    }");
    out.Line("  }");
  }

  void WriteBuild(CodeText& out, const ClassPlan& cls) {
    out.Line("void Build_" + m_suffix.at(&cls) + "(" + ClassName(cls) + "& node, const " + kRecord +
             "& record) {");
    if (cls.form == ClassPlan::Form::SimpleContent) {
      out.Line("  if (!record.content.empty()) node.SetValue(record.content.front().As<" +
               CodecName(m_outside, cls.content) + ">());");
    }
    // The other way round: the members last in the content model first.
    const std::vector<int> walked = WalkedGroupOf(cls);
    std::vector<bool> replayed(cls.groups.size(), false);
    for (std::size_t index = cls.members.size(); index-- > 0;) {
      if (walked[index] >= 0) {
        const auto g = static_cast<std::size_t>(walked[index]);
        if (!replayed[g]) WriteGroupReplay(out, cls, g);
        replayed[g] = true;
        continue;
      }
      const std::string k = std::to_string(index);
      out.Line("  for (::std::size_t i = 0; i < record.Count(" + k + "); ++i) " +
               AddValueOccurrence(cls, index, "i"));
    }
    if (cls.members.empty() && cls.form != ClassPlan::Form::SimpleContent)
      out.Line("  (void)record;").Line("  (void)node;");
    out.Line("}").Line();
  }

  void WriteDocument(CodeText& out, const DocumentPlan& document) {
    const ClassPlan& root = *document.root.node;
    const std::string docClass = "::" + document.ns->cppNamespace + "::" + document.className;
    const std::string rootClass = ClassName(root);
    const std::string label = Literal("<" + document.element->name.localName + ">");
    out.Line("std::string RoundTrip_" + document.className + "_" + std::to_string(m_documents++) +
             "(const ::std::string& path) {");
    out.Line("  " + docClass + " doc;");
    out.Line("  " + rootClass + " loaded = doc.Load" + document.loadName + "(path);");
    out.Line("  " + std::string(kRecord) + " read(" + label + ", " + Sizes(root) + ");");
    out.Line("  Read_" + m_suffix.at(&root) + "(read, loaded);");
    out.Line("  " + rootClass + " built;");
    out.Line("  Build_" + m_suffix.at(&root) + "(built, read);");
    out.Line("  " + docClass + "().Validate(built);");
    out.Line("  " + std::string(kRecord) + " rebuilt(" + label + ", " + Sizes(root) + ");");
    out.Line("  Read_" + m_suffix.at(&root) + "(rebuilt, built);");
    out.Line("  ::std::string difference = ::ostrel::binding::roundtrip::FirstDifference(read, rebuilt);");
    out.Line("  if (!difference.empty()) return difference;");
    out.Line(
        "  return ::ostrel::binding::roundtrip::TreeDifference(loaded.GetDOMNode(), built.GetDOMNode(), "
        "false);");
    out.Line("}").Line();
    m_dispatch.push_back({document.ns, document.element->name.localName,
                          "RoundTrip_" + document.className + "_" + std::to_string(m_documents - 1)});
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
  std::vector<Dispatch> m_dispatch;
  int m_documents = 0;
};

}  // namespace

std::string EmitRoundTripProgram(const BindingPlan& plan, const EmitOptions& options) {
  return RoundTripWriter(plan, options).Write();
}

}  // namespace ostrel::xsd
