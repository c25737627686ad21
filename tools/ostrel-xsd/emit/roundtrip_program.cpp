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

// These names are pasted into the emitted source, not used by this one. The leading :: resolves
// them from the global namespace, so a namespace of the binding that is also called ostrel cannot
// capture them.
constexpr const char* kRecord = "::ostrel::binding::roundtrip::CRecord";
constexpr const char* kOccurrence = "::ostrel::binding::roundtrip::CRecord::COccurrence";
const std::string kRoundTrip = "::ostrel::binding::roundtrip::";

// A plan of form AnyType gets no suffix and so no Read_ or Build_ functions. Test this before
// m_suffix.at on the node of a value, since at throws for such a plan.
bool HasClass(const ClassPlan& cls) { return cls.form != ClassPlan::Form::AnyType; }

// The constructor indexes the plan by class and Write then emits the program once, front to back.
// Reading and building meet only in the emitted record: slot k, group number g and the type
// address that WriteRead stores are what WriteBuild looks up, so a change to the numbering on one
// side has to be made on the other. The keys are addresses inside the plan, which must neither
// change nor move while the writer lives.
class RoundTripWriter {
 public:
  RoundTripWriter(const BindingPlan& plan, const EmitOptions& options) : m_plan(plan), m_options(options) {
    for (const NamespacePlan& ns : plan.namespaces) {
      for (const ClassPlan& cls : ns.classes) {
        if (!HasClass(cls)) continue;
        // The running number keeps apart classes of one name in two namespaces, as in Item_0 and
        // Item_7. The right side is evaluated before the subscript inserts the entry, so the first
        // class gets 0.
        m_suffix[&cls] = cls.className + "_" + std::to_string(m_suffix.size());
        m_classes.push_back(&cls);
        // A group holds its members as indices into the class that declares it, and a derived
        // class meets the same group through allGroups, so the declaring class has to be found
        // from the group.
        for (const GroupPlan& group : cls.groups) m_groupOwner[&group] = &cls;
        if (cls.base != nullptr) m_derived[cls.base].push_back(&cls);
      }
    }
  }

  // The order of the parts matters. The declarations come first because readers and builders of
  // nested or recursive types call one another in any order, and the documents come before main
  // because WriteDocument collects the entries that WriteMain turns into its dispatch.
  std::string Write() {
    CodeText out;
    out.Lines(FileHeader(m_options,
                         "The round trip of the binding " + m_plan.name +
                             ": PROGRAM SAMPLE... loads, reads, rebuilds, validates and compares each."));
    out.Line("#include <ostrel/binding/cast.h>");
    out.Line("#include <ostrel/binding/round_trip.h>").Line();
    out.Line("#include <map>")
        .Line("#include <string>")
        .Line("#include <utility>")
        .Line("#include <vector>")
        .Line();
    out.Line("#include \"" + m_plan.name + ".h\"").Line();
    out.Line("namespace {").Line();
    for (const ClassPlan* cls : m_classes) {
      // Types no document reaches are written too, and may stay unused.
      const std::string& s = m_suffix.at(cls);
      out.Line("[[maybe_unused]] void Read_" + s + "(" + kRecord + "& record, " + ClassName(*cls) +
               "& node);");
      out.Line("[[maybe_unused]] void Build_" + s + "(" + ClassName(*cls) + "& node, const " + kRecord +
               "& record);");
      // These two need no maybe_unused: the Read_ and Build_ functions of the same class call
      // them.
      out.Line("void ReadMembers_" + s + "(" + kRecord + "& record, " + ClassName(*cls) + "& node);");
      out.Line("void BuildMembers_" + s + "(" + ClassName(*cls) + "& node, const " + kRecord + "& record);");
    }
    out.Line();
    // ReadActual has no forward declaration, so it must be defined before the ReadMembers_ bodies
    // that call it. Its own calls go to the Read_ functions declared above.
    WriteActualReaders(out);
    for (const ClassPlan* cls : m_classes) {
      WriteRead(out, *cls);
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
  // Fully qualified from the global namespace, as the emitted functions sit in an unnamed
  // namespace and mention classes of several namespaces.
  static std::string ClassName(const ClassPlan& cls) {
    return "::" + cls.ns->cppNamespace + "::" + cls.className;
  }

  static std::string Label(const MemberPlan& member) {
    // A wildcard has no element name of its own, so its base name stands in. Otherwise an
    // attribute id is labelled @id and an element id is labelled <id>, which keeps the two apart
    // in a message.
    if (member.IsWildcard()) return Literal("<" + member.base + ">");
    return Literal(member.attribute ? "@" + member.name.localName : "<" + member.name.localName + ">");
  }

  // An extension reads and builds its base's members through its base's
  // functions, and only its own itself: the program grows with what each
  // class adds, not with the depth of its derivation.
  static bool IsExtension(const ClassPlan& cls) { return cls.base != nullptr && !cls.restriction; }

  // The members a class's own functions read and build: an extension's own
  // attributes and elements (in rank order), any other class's every
  // attribute and element.
  static std::vector<const MemberPlan*> OwnSlots(const ClassPlan& cls) {
    const bool extension = IsExtension(cls);
    // Skipping by count relies on an extension's lists starting with its base's entries in the
    // base's order. With 2 attributes and 3 elements in the base, and 3 and 5 in the extension,
    // one attribute and two elements remain. A restriction skips nothing, so its full lists are
    // taken.
    const auto inheritedAttributes = static_cast<std::ptrdiff_t>(extension ? cls.base->attributes.size() : 0);
    const auto inheritedElements = static_cast<std::ptrdiff_t>(extension ? cls.base->elements.size() : 0);
    std::vector<const MemberPlan*> members(cls.attributes.begin() + inheritedAttributes,
                                           cls.attributes.end());
    // Attributes take the lower slots and elements follow. WriteRead and WriteBuild both number
    // their slots from this one list, which is what keeps them in step.
    members.insert(members.end(), cls.elements.begin() + inheritedElements, cls.elements.end());
    return members;
  }

  // The record's slots of the class: its base's first for an extension,
  // then its own.
  std::size_t SlotCount(const ClassPlan& cls) {
    if (const auto known = m_slotCount.find(&cls); known != m_slotCount.end()) return known->second;
    // The recursion climbs while the class is an extension and stops at the first that is not. A
    // base with 5 slots and an extension adding 3 gives 8, and the extension's own slots are 5, 6
    // and 7. The result is kept, so a long chain is not recounted for each of its classes.
    const std::size_t count = (IsExtension(cls) ? SlotCount(*cls.base) : 0) + OwnSlots(cls).size();
    m_slotCount.emplace(&cls, count);
    return count;
  }
  // Slots below this number are filled by the base's ReadMembers_ function, which uses the same
  // numbers whichever derived class calls it.
  std::size_t FirstOwnSlot(const ClassPlan& cls) { return IsExtension(cls) ? SlotCount(*cls.base) : 0; }
  // As with slots, this relies on allGroups of an extension beginning with the groups of its base.
  // The index into allGroups is also the index into the record's walks.
  static std::size_t FirstOwnGroup(const ClassPlan& cls) {
    return IsExtension(cls) ? cls.base->allGroups.size() : 0;
  }

  // Whether accessors of an attribute wildcard reach the class (its own, or
  // inherited and not removed by a restriction).
  bool HasAnyAttribute(const ClassPlan& cls) {
    if (const auto known = m_anyAttribute.find(&cls); known != m_anyAttribute.end()) return known->second;
    // A removal stops the search: if a grandparent declares the wildcard and the parent removes
    // it, a child without one of its own gets false, because the recursion ends with the parent's
    // answer.
    const bool reached =
        cls.anyAttribute || (!cls.removesAnyAttribute && cls.base != nullptr && HasAnyAttribute(*cls.base));
    m_anyAttribute.emplace(&cls, reached);
    return reached;
  }

  // Compares addresses, not names, so both sides must point into the same plan. A member that is
  // not in the list gives the size of the list, which WalkedGroupOf tests for.
  static std::size_t IndexOf(const std::vector<const MemberPlan*>& members, const MemberPlan* member) {
    for (std::size_t index = 0; index < members.size(); ++index) {
      if (members[index] == member) return index;
    }
    return members.size();
  }

  // The members of a group, as pointers (a group counts them in its owner).
  std::vector<const MemberPlan*> GroupMembers(const GroupPlan& group) const {
    // Throws for a group that is not in the groups list of a class the constructor indexed.
    const ClassPlan& owner = *m_groupOwner.at(&group);
    std::vector<const MemberPlan*> members;
    for (const std::size_t index : group.members) members.push_back(&owner.members[index]);
    return members;
  }

  // The class and every class derived from it, none abstract.
  std::vector<const ClassPlan*> Concrete(const ClassPlan& cls) const {
    // A depth-first walk with its own stack. Derived classes are pushed in reverse so that they
    // are popped in plan order: for A with derived B and C, and D derived from B, the result is A,
    // B, D, C.
    std::vector<const ClassPlan*> found;
    std::vector<const ClassPlan*> pending = {&cls};
    while (!pending.empty()) {
      const ClassPlan* at = pending.back();
      pending.pop_back();
      // An abstract class is left out of the result, but the walk still goes on to the classes
      // derived from it.
      if (!at->abstract) found.push_back(at);
      if (const auto derived = m_derived.find(at); derived != m_derived.end())
        pending.insert(pending.end(), derived->second.rbegin(), derived->second.rend());
    }
    return found;
  }

  // Covers both ways a plan says "any type": the flag on the value, and a node plan that has no
  // class. Such values are held as a CAnyTypeNode because there is no Read_ or Build_ to call for
  // them.
  static bool IsAny(const ValueCodec& value) {
    return value.anyType || (value.node != nullptr && !HasClass(*value.node));
  }

  std::string Codec(const MemberPlan& member) const { return CodecName(member.value); }

  // --- reading ---------------------------------------------------------------------

  // What reading one occurrence (the expression VALUE, at cursor `cursor`
  // when the member is walked) writes into `o`, the occurrence's record.
  std::string TakeOccurrence(const MemberPlan& member, const std::string& value, const std::string& cursor) {
    std::string naming;
    // In a group or wildcard the element name can differ from one occurrence to the next, so it is
    // recorded from the cursor. Only the last return uses this text; the two branches before it
    // name the occurrence from the node they hold.
    if (member.IsGroup() || member.IsWildcard()) {
      naming = cursor.empty() ? std::string() : "o.NameElement(" + cursor + "); ";
    }
    if (IsAny(member.value)) {
      return "{ ::ostrel::CAnyTypeNode any = " + value + "; o.NameElement(any); o.SetAny(any); }";
    }
    // With derived types the emitted code asks ReadActual first and calls the class's own Read_
    // only when that returned false, so a node is read once, as one class. hasDerivedTypes may be
    // set only if some class of the plan has a base, since otherwise no ReadActual is emitted.
    if (member.value.node != nullptr) {
      const ClassPlan& child = *member.value.node;
      const std::string read = "Read_" + m_suffix.at(&child) + "(o.Record(), child);";
      return "{ " + ClassName(child) + " child = " + value + "; o.NameElement(child); " +
             (child.hasDerivedTypes ? "if (!ReadActual(o.Record(), child)) " : "") + read + " }";
    }
    return naming + "o.SetValue<" + Codec(member) + ">(" + value + ");";
  }

  // An element of simple type: its name, xsi:nil and xsi:type from the
  // element itself, the value unless it is nil.
  std::string TakeValueOccurrence(const ClassPlan& cls, const MemberPlan& member, const std::string& value,
                                  const std::string& index) {
    // ReadElement has to run before the test because it supplies the instance that IsNil looks at.
    // For a nil element no value is read and none is stored. The index is emitted text: 0 for a
    // single member, the loop's i for a repeated one.
    return kRoundTrip + "ReadElement<" + ClassName(cls) + "::" + member.alias + ">(o, node, " + index +
           "); if (!o.instance.IsNil()) o.SetValue<" + Codec(member) + ">(" + value + ");";
  }

  // A call of one of the accessors of a member or group on `node`.
  template <class Plan>
  static std::string On(const Plan& plan, EAccessor form) {
    // The name is looked up in the plan, so the accessor has to exist there. Where one is
    // optional, as AddNew and AddNewChosen are in WriteAddMember, the caller asks contains first.
    return "node." + plan.accessors.at(form);
  }

  // Both the reading and the adding side choose their path with this test, so they agree on which
  // members carry xsi:nil and xsi:type. A substitution group of simple type counts as a value
  // member too.
  bool IsValueMember(const MemberPlan& member) const {
    return !member.attribute && !member.IsWildcard() && !member.value.IsNode() && !IsAny(member.value);
  }

  void WriteReadMember(CodeText& out, const ClassPlan& cls, const MemberPlan& member, std::size_t index) {
    // The number must be the one WriteBuild gives the same member, since the record is the only
    // link between the two.
    const std::string k = std::to_string(index);
    const std::string occur = "auto& o = record.Occur(" + k + ", " + Label(member) + ");";
    // An attribute that is absent makes no Occur call, so absence is told apart from an empty
    // value.
    if (member.attribute) {
      out.Line("  if (" + On(member, EAccessor::Has) + "()) { " + occur + " o.SetValue<" + Codec(member) +
               ">(" + On(member, EAccessor::Get) + "()); }");
      return;
    }
    // A single member has no cursor: the plain getter is used, the element index is 0, and the
    // empty cursor text suppresses the naming from a cursor.
    if (!member.Repeated()) {
      const std::string take = IsValueMember(member)
                                   ? TakeValueOccurrence(cls, member, On(member, EAccessor::Get) + "()", "0")
                                   : TakeOccurrence(member, On(member, EAccessor::Get) + "()", "");
      out.Line("  if (" + On(member, EAccessor::Has) + "()) { " + occur + " " + take + " }");
      return;
    }
    // The cursor c fetches the value, while i counts along for ReadElement, which takes an index.
    // Forms that do not need the index leave i otherwise unused, hence the void cast at the end of
    // the emitted loop.
    const std::string take =
        IsValueMember(member)
            ? TakeValueOccurrence(cls, member, On(member, EAccessor::GetAtCursor) + "(c)", "i")
            : TakeOccurrence(member, On(member, EAccessor::GetAtCursor) + "(c)", "c");
    out.Line("  { int i = 0; for (auto c = " + On(member, EAccessor::GetFirst) + "(); c; c = " +
             On(member, EAccessor::GetNext) + "(c), ++i) { " + occur + " " + take + " } (void)i; }");
  }

  void WriteRead(CodeText& out, const ClassPlan& cls) {
    const std::string& s = m_suffix.at(&cls);
    const std::string node = ClassName(cls) + "& node";
    const std::vector<const MemberPlan*> own = OwnSlots(cls);
    const std::size_t first = FirstOwnSlot(cls);
    out.Line("void ReadMembers_" + s + "(" + kRecord + "& record, " + node + ") {");
    // Only ReadMembers_ is chained to the base. Type, shape, content, texts and wildcard
    // attributes belong to the node as a whole and are read once, in the Read_ function of the
    // class itself.
    if (IsExtension(cls)) out.Line("  ReadMembers_" + m_suffix.at(cls.base) + "(record, node);");
    for (std::size_t index = 0; index < own.size(); ++index)
      WriteReadMember(out, cls, *own[index], first + index);
    for (std::size_t g = FirstOwnGroup(cls); g < cls.allGroups.size(); ++g) {
      const GroupPlan& group = *cls.allGroups[g];
      // For a repeating group the slots alone lose how its members were interleaved. The walk
      // keeps that as a list of member numbers, such as 1, 2, 1, which WriteGroupReplay follows.
      // Other groups need no walk, and WalkedGroupOf skips the same ones.
      if (!group.repeating) continue;
      out.Line("  for (auto c = " + On(group, EAccessor::GetFirst) +
               "(); c; c = " + On(group, EAccessor::GetNext) + "(c)) record.walks[" + std::to_string(g) +
               "].push_back(static_cast<int>(" + On(group, EAccessor::GetAtCursor) + "(c)));");
    }
    // A class that adds no members would otherwise leave both parameters unused.
    out.Line("  (void)record;");
    out.Line("  (void)node;");
    out.Line("}").Line();
    out.Line("void Read_" + s + "(" + kRecord + "& record, " + node + ") {");
    // The address is stored, not a copy, because the building side picks the class by comparing it
    // with the address of a kTypeInfo.
    out.Line("  record.type = &node.ActualType();");
    out.Line("  record.instance.Read(node);");
    // Must come before ReadMembers_, which indexes slots and walks by number. The counts include
    // those of the base, since the base's function fills the same record.
    out.Line("  record.Shape(" + std::to_string(SlotCount(cls)) + ", " +
             std::to_string(cls.allGroups.size()) + ");");
    // A nil element has no value to read. Its content stays empty, and Build_ takes that as the
    // sign to set nothing.
    if (cls.form == ClassPlan::Form::SimpleContent) {
      out.Line("  if (!record.instance.IsNil()) record.content.push_back(" + kRoundTrip + "CValue::Of<" +
               CodecName(cls.content) + ">(node.GetValue()));");
    }
    out.Line("  ReadMembers_" + s + "(record, node);");
    if (cls.mixed) out.Line("  ::ostrel::binding::roundtrip::ReadTexts(record, node);");
    if (HasAnyAttribute(cls)) {
      out.Line(
          "  for (int i = 0, count = node.GetAnyAttributeCount(); i < count; ++i) "
          "record.anyAttributes.push_back(node.GetAnyAttributeAt(i));");
    }
    out.Line("}").Line();
  }

  // A node of a class with derivations is read as the class of its actual
  // type: one reader per class derived from another, in a table found by the
  // type (a constant table, made by no code that grows with it).
  void WriteActualReaders(CodeText& out) {
    std::vector<const ClassPlan*> derived;  // the types a node may be of besides its class's
    for (const ClassPlan* cls : m_classes) {
      if (cls->base != nullptr) derived.push_back(cls);
    }
    // Without a derived class there is neither a table nor a ReadActual, and no caller may be
    // emitted either; TakeOccurrence relies on hasDerivedTypes for that.
    if (derived.empty()) return;
    // The common node type as parameter gives the readers one signature, so their addresses fit in
    // one table.
    const std::string signature =
        std::string("(") + kRecord + "& record, ::ostrel::binding::CTypedNode& node)";
    for (const ClassPlan* cls : derived) {
      const std::string name = ClassName(*cls);
      // The result of As is dereferenced without a test because ReadActual has already chosen this
      // reader by the node's actual type. The local variable is needed since Read_ takes a
      // non-const reference.
      out.Line("void ReadAs_" + m_suffix.at(cls) + signature + " { " + name +
               " as = *::ostrel::binding::As<" + name + ">(node); Read_" + m_suffix.at(cls) +
               "(record, as); }");
    }
    out.Line();
    out.Line("struct SActualReader {");
    out.Line("  const ::ostrel::binding::CTypeInfo* type;");
    out.Line("  void (*read)" + signature + ";");
    out.Line("};");
    out.Line("constexpr SActualReader kActualReaders[] = {");
    for (const ClassPlan* cls : derived) {
      out.Line("    {&" + ClassName(*cls) + "::kTypeInfo, &ReadAs_" + m_suffix.at(cls) + "},");
    }
    out.Line("};").Line();
    out.Line("// Whether the node's actual type is another than its class's, and it was read as that.");
    out.Line("[[maybe_unused]] bool ReadActual" + signature + " {");
    // Type infos are compared by address. On false nothing has been read, and the caller goes on
    // with the Read_ of the static class.
    out.Line("  if (&node.ActualType() == &node.StaticType()) return false;");
    out.Line(
        "  static const ::std::map<const ::ostrel::binding::CTypeInfo*, const SActualReader*> kByType = [] "
        "{");
    out.Line("    ::std::map<const ::ostrel::binding::CTypeInfo*, const SActualReader*> byType;");
    out.Line("    for (const SActualReader& reader : kActualReaders) byType.emplace(reader.type, &reader);");
    out.Line("    return byType;");
    out.Line("  }();");
    // The lookup throws for a type that is not in the table, so a class that can be an actual type
    // in place of its base must be listed there.
    out.Line("  kByType.at(&node.ActualType())->read(record, node);");
    out.Line("  return true;");
    out.Line("}").Line();
  }

  // --- building --------------------------------------------------------------------

  // Adding the occurrence `o` (number `i`) of a node member as the class D,
  // through `addNew` (built in place) or `add` (built in scratch and
  // copied): half of the elements each way.
  std::string AddNode(const ClassPlan& d, const std::string& addNew, const std::string& add) {
    const std::string name = ClassName(d);
    const std::string build = "Build_" + m_suffix.at(&d) + "(child, o.Record());";
    // The emitted text refers to i, o and node of the surrounding Add_ function. With both ways at
    // hand, occurrences 0 and 2 are built in place and 1 and 3 are built apart and then added. An
    // empty addNew leaves only the second way.
    if (addNew.empty()) return "{ " + name + " child; " + build + " " + add + "(child); }";
    return "if (i % 2 == 0) { " + name + " child = " + addNew + "; " + build + " } else { " + name +
           " child; " + build + " " + add + "(child); }";
  }

  // The plan leads from the element to its tag but not to the tag's namespace, so the namespace is
  // found by searching for the tag's address. An empty result means the element has no tag, and
  // AddGroupOccurrence then writes no case for it.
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
    for (const ElementDeclaration* element : member.substitutes->elements) {
      const std::string tag = TagName(element);
      if (tag.empty()) continue;
      const ElementTagPlan& tagPlan = *m_plan.tagOf.at(element);
      // The element is recognised by the namespace and local name recorded when it was read. Each
      // emitted case ends in a return, so whatever the caller writes after the cases runs only if
      // none matched.
      const std::string is =
          "o.Is(" + Literal(element->name.namespaceURI) + ", " + Literal(element->name.localName) + ")";
      if (IsAny(member.value)) {
        // The element is read as an any-type node: its value or a copy.
        const std::string add = tagPlan.value.IsNode()
                                    ? On(member, EAccessor::AddChosen) + "<" + tag + ">(held);"
                                    : On(member, EAccessor::AddChosen) + "<" + tag +
                                          ">(*::ostrel::binding::As<" + tag + ">(held));";
        out.Line("    if (" + is + ") { ::ostrel::CAnyTypeNode held = o.any.front(); " + add + " return; }");
      } else if (tagPlan.value.node != nullptr && HasClass(*tagPlan.value.node)) {
        // Name and type are both tested, as one element of the group may hold an instance of any
        // concrete class derived from its declared type.
        for (const ClassPlan* d : Concrete(*tagPlan.value.node)) {
          out.Line("    if (" + is + " && o.Record().type == &" + ClassName(*d) + "::kTypeInfo) { " +
                   AddNode(*d, On(member, EAccessor::AddNewChosen) + "<" + tag + ", " + ClassName(*d) + ">()",
                           On(member, EAccessor::AddChosen) + "<" + tag + ">") +
                   " return; }");
        }
      } else if (!tagPlan.value.IsNode()) {
        // A substitute may have a simple type of its own, so the conversion is given the codec of
        // the member, under which the value was read, and that of the tag, under which it is
        // added.
        out.Line("    if (" + is + ") { " + On(member, EAccessor::AddChosen) + "<" + tag + ">(" + kRoundTrip +
                 "ValueAs<" + Codec(member) + ", " + CodecName(tagPlan.value) + ">(o)); return; }");
      }
    }
  }

  // The function that adds occurrence `i` of member `k` of `cls`.
  void WriteAddMember(CodeText& out, const ClassPlan& cls, const MemberPlan& member, std::size_t k) {
    // A separate function per member, because the same addition is called from a plain loop for
    // most members and from a case of the replay switch for those in a walked group.
    out.Line("[[maybe_unused]] void Add_" + m_suffix.at(&cls) + "_" + std::to_string(k) + "(" +
             ClassName(cls) + "& node, const " + kOccurrence + "& o, ::std::size_t i) {");
    out.Line("  (void)i;");
    if (member.attribute) {
      out.Line("  " + On(member, EAccessor::Set) + "(o.Value<" + Codec(member) + ">());");
      out.Line("}").Line();
      return;
    }
    // This test must precede the one for groups: a substitution group of simple type is also a
    // group, but it needs the nil handling and the WriteElement call of WriteAddValue.
    if (IsValueMember(member)) {
      WriteAddValue(out, cls, member);
      out.Line("}").Line();
      return;
    }
    // The name is passed along with the node because the member itself does not fix which element
    // matched the wildcard.
    if (member.IsWildcard()) {
      out.Line("  ::ostrel::CAnyTypeNode held = o.any.front();");
      out.Line("  " + On(member, EAccessor::Add) + "(o.namespaceURI, o.localName, held);");
    } else if (member.IsGroup()) {
      out.Line("  [&] {");
      AddGroupOccurrence(out, member);
      out.Line("    ::ostrel::binding::roundtrip::Unbuildable(o, " + Label(member) + ");");
      out.Line("  }();");
    } else if (IsAny(member.value)) {
      const std::string type = ValueTypeName(member.value);
      out.Line("  ::ostrel::CAnyTypeNode held = o.any.front();");
      out.Line("  " + type + " copy(node, held.GetDOMNode());");
      out.Line("  " + On(member, EAccessor::Add) + "(copy);");
    } else if (member.value.node != nullptr) {
      const ClassPlan& child = *member.value.node;
      // The recorded type decides which class is built. Only concrete classes get a case, and a
      // type that matches none of them ends in Unbuildable. Without derived types there is just
      // one class to build, so no test is emitted.
      if (child.hasDerivedTypes) {
        for (const ClassPlan* d : Concrete(child)) {
          out.Line("  if (o.Record().type == &" + ClassName(*d) + "::kTypeInfo) { " +
                   AddNode(*d,
                           member.accessors.contains(EAccessor::AddNewChosen)
                               ? On(member, EAccessor::AddNewChosen) + "<" + ClassName(*d) + ">()"
                               : "",
                           On(member, EAccessor::Add)) +
                   " return; }");
        }
        out.Line("  ::ostrel::binding::roundtrip::Unbuildable(o, " + Label(member) + ");");
      } else {
        out.Line("  " + AddNode(child,
                                member.accessors.contains(EAccessor::AddNew)
                                    ? On(member, EAccessor::AddNew) + "()"
                                    : "",
                                On(member, EAccessor::Add)));
      }
    }
    out.Line("}").Line();
  }

  // An element of simple type: its value (or nil), then its xsi:nil and
  // xsi:type on the element added.
  void WriteAddValue(CodeText& out, const ClassPlan& cls, const MemberPlan& member) {
    // This is an if with a dangling else, so exactly one statement must follow it in the emitted
    // code. Both branches below keep to that: one writes a single lambda call, the other a single
    // Add call.
    const std::string nil =
        member.nillable ? "if (o.instance.IsNil()) " + On(member, EAccessor::AddNil) + "(); else " : "";
    if (member.IsGroup()) {
      // The lambda confines the returns written by AddGroupOccurrence. Without it a matching case
      // would leave the whole Add_ function and skip the WriteElement call at its end.
      out.Line("  " + nil + "[&] {");
      AddGroupOccurrence(out, member);
      // Reached in the emitted code when no substitute's case matched. The plain Add is right only
      // if the head element itself may occur.
      if (member.HeadOccurs()) {
        out.Line("    " + On(member, EAccessor::Add) + "(o.Value<" + Codec(member) + ">());");
      } else {
        out.Line("    ::ostrel::binding::roundtrip::Unbuildable(o, " + Label(member) + ");");
      }
      out.Line("  }();");
    } else {
      out.Line("  " + nil + On(member, EAccessor::Add) + "(o.Value<" + Codec(member) + ">());");
    }
    // Has to follow the addition, as it addresses the element by index. Occurrences are added in
    // ascending order, so the one just added is number i of its member.
    out.Line("  " + kRoundTrip + "WriteElement<" + ClassName(cls) + "::" + member.alias +
             ">(o, node, static_cast<int>(i));");
  }

  // The outermost walked group of each of `members`, or -1: groups counted
  // from `firstGroup` of the class's.
  static std::vector<int> WalkedGroupOf(const ClassPlan& cls, std::size_t firstGroup,
                                        const std::vector<const MemberPlan*>& members,
                                        const std::vector<std::vector<const MemberPlan*>>& groupMembers) {
    std::vector<int> owner(members.size(), -1);
    // Counting down and keeping the first owner found gives a member to the highest-numbered
    // repeating group that lists it. If group 1 lists a and b and group 0 lists b, both members go
    // to group 1; if group 1 does not repeat, it is skipped and b goes to group 0.
    for (std::size_t g = cls.allGroups.size(); g-- > firstGroup;) {
      if (!cls.allGroups[g]->repeating) continue;
      for (const MemberPlan* member : groupMembers[g - firstGroup]) {
        // A group may list members that are not among the slots given here; those are passed over.
        const std::size_t index = IndexOf(members, member);
        if (index < members.size() && owner[index] < 0) owner[index] = static_cast<int>(g);
      }
    }
    return owner;
  }

  void WriteGroupReplay(CodeText& out, const ClassPlan& cls, std::size_t g, std::size_t firstSlot,
                        const std::vector<const MemberPlan*>& members,
                        const std::vector<const MemberPlan*>& groupMembers) {
    out.Line("  {");
    // One counter per member plus one, because the walk numbers members from 1. For the walk 1, 2,
    // 1 the replay adds occurrence 0 of the first member, occurrence 0 of the second and then
    // occurrence 1 of the first. The numbers index the counters directly, so they must not exceed
    // the member count.
    out.Line("    ::std::vector<::std::size_t> next(" + std::to_string(groupMembers.size() + 1) + ", 0);");
    out.Line("    for (const int which : record.walks[" + std::to_string(g) + "]) {");
    out.Line("      const ::std::size_t i = next[static_cast<::std::size_t>(which)]++;");
    out.Line("      switch (which) {");
    for (std::size_t position = 0; position < groupMembers.size(); ++position) {
      // Translates the position within the group into the slot number of the record, which is also
      // the number in the name of the Add_ function.
      const std::string k = std::to_string(firstSlot + IndexOf(members, groupMembers[position]));
      out.Line("        case " + std::to_string(position + 1) + ": Add_" + m_suffix.at(&cls) + "_" + k +
               "(node, record.At(" + k + ", i), i); break;");
    }
    out.Line("        default: break;");
    out.Line("      }");
    out.Line("    }");
    out.Line("  }");
  }

  void WriteBuild(CodeText& out, const ClassPlan& cls) {
    const std::string& s = m_suffix.at(&cls);
    const std::vector<const MemberPlan*> own = OwnSlots(cls);
    const std::size_t first = FirstOwnSlot(cls);
    const std::size_t firstGroup = FirstOwnGroup(cls);
    std::vector<std::vector<const MemberPlan*>> groupMembers;
    // Only the class's own groups are collected, so entry 0 belongs to group firstGroup and later
    // lookups subtract that.
    for (std::size_t g = firstGroup; g < cls.allGroups.size(); ++g)
      groupMembers.push_back(GroupMembers(*cls.allGroups[g]));
    // The Add_ functions are not declared ahead, so they have to be written before the
    // BuildMembers_ that calls them.
    for (std::size_t k = 0; k < own.size(); ++k) WriteAddMember(out, cls, *own[k], first + k);
    out.Line("void BuildMembers_" + s + "(" + ClassName(cls) + "& node, const " + kRecord + "& record) {");
    // The other way round: the members last in the content model first, an
    // extension's own before its base's.
    const std::vector<int> walked = WalkedGroupOf(cls, firstGroup, own, groupMembers);
    // A group is replayed whole when the countdown meets the first of its members and is skipped
    // for the rest. With members a, b, c and a walked group of b and c, c triggers the replay, b
    // is passed over and a gets a plain loop. A second replay would add the elements twice.
    std::vector<bool> replayed(cls.allGroups.size(), false);
    for (std::size_t index = own.size(); index-- > 0;) {
      if (walked[index] >= 0) {
        const auto g = static_cast<std::size_t>(walked[index]);
        if (!replayed[g]) WriteGroupReplay(out, cls, g, first, own, groupMembers[g - firstGroup]);
        replayed[g] = true;
        continue;
      }
      const std::string k = std::to_string(first + index);
      // Only the order of the members is reversed. The occurrences of one member still go in
      // ascending, which the index given to WriteElement depends on.
      out.Line("  for (::std::size_t i = 0; i < record.Count(" + k + "); ++i) Add_" + s + "_" + k +
               "(node, record.At(" + k + ", i), i);");
    }
    if (IsExtension(cls)) out.Line("  BuildMembers_" + m_suffix.at(cls.base) + "(node, record);");
    out.Line("  (void)record;");
    out.Line("  (void)node;");
    out.Line("}").Line();
    out.Line("void Build_" + s + "(" + ClassName(cls) + "& node, const " + kRecord + "& record) {");
    // The content is empty when the element was read as nil, so front may be called only after
    // this test.
    if (cls.form == ClassPlan::Form::SimpleContent) {
      out.Line("  if (!record.content.empty()) node.SetValue(record.content.front().As<" +
               CodecName(cls.content) + ">());");
    }
    out.Line("  BuildMembers_" + s + "(node, record);");
    if (cls.mixed) out.Line("  ::ostrel::binding::roundtrip::PlaceTexts(node, record);");
    if (HasAnyAttribute(cls)) {
      out.Line(
          "  for (const auto& attribute : record.anyAttributes) "
          "node.SetAnyAttribute(attribute.namespaceURI, attribute.localName, attribute.value);");
    }
    // Comes after the value, members and attributes are in place, in the same order as for simple
    // values in WriteAddValue and WriteValueRoundTrip.
    out.Line("  record.instance.Write(node);");
    out.Line("}").Line();
  }

  // One function per document class: the document loaded through it, its
  // root read and rebuilt as its kind of root allows, validated and compared.
  void WriteDocument(CodeText& out, const DocumentPlan& document) {
    const std::string docClass = "::" + document.ns->cppNamespace + "::" + document.className;
    const std::string rootClass = RootTypeName(document);
    // The counter keeps the function names distinct when two namespaces have a document class of
    // the same name.
    const std::string function = "RoundTrip_" + document.className + "_" + std::to_string(m_documents++);
    out.Line("std::string " + function + "(const ::std::string& path) {");
    out.Line("  " + docClass + " doc;");
    out.Line("  " + rootClass + " loaded = doc.Load" + document.loadName + "(path);");
    out.Line("  " + rootClass + " built;");
    // The order of the tests matters: a node root with a class is taken here, so the IsNode branch
    // that follows is left with roots of any type, and the last one with simple values.
    if (document.root.node != nullptr && HasClass(*document.root.node)) {
      WriteNodeRoundTrip(out, document, docClass);
    } else if (document.root.IsNode()) {
      WriteAnyRoundTrip(out, docClass);
    } else {
      WriteValueRoundTrip(out, document, docClass);
    }
    out.Line("}").Line();
    // WriteMain reads these entries, so a document function becomes reachable only through this
    // line.
    m_dispatch.push_back({document.ns, document.element->name.localName, function});
  }

  // Through the getters and setters of the root's class.
  void WriteNodeRoundTrip(CodeText& out, const DocumentPlan& document, const std::string& docClass) {
    const std::string& s = m_suffix.at(document.root.node);
    WriteRecordRoundTrip(
        out, document, docClass,
        [&](const std::string& record, const std::string& node) {
          // Calls the reader of the root's declared class. The statement is produced twice, for
          // the loaded and for the rebuilt root.
          return "Read_" + s + "(" + record + ", " + node + ");";
        },
        "Build_" + s + "(built, read);");
  }

  // Content of any type: a copy of it, equal as it stands.
  static void WriteAnyRoundTrip(CodeText& out, const std::string& docClass) {
    // No record is involved, as there are no typed members to go through. The tree comparison is
    // called with true here, while WriteComparison passes false for trees rebuilt in another
    // order.
    out.Line("  ::ostrel::binding::roundtrip::CopyContent(loaded, built);");
    out.Line("  " + docClass + "().Validate(built);");
    out.Line(
        "  return ::ostrel::binding::roundtrip::TreeDifference(loaded.GetDOMNode(), built.GetDOMNode(), "
        "true);");
  }

  // A simple type: the value (unless the root is nil) and the root's xsi:nil
  // and xsi:type, read and set again.
  void WriteValueRoundTrip(CodeText& out, const DocumentPlan& document, const std::string& docClass) {
    const std::string codec = CodecName(document.root);
    WriteRecordRoundTrip(
        out, document, docClass,
        [&](const std::string& record, const std::string& node) {
          // The instance is read first because the nil test depends on it. A simple value has no
          // members, so the record is not given a shape.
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
    // The same callback writes the reading of both roots, so the two records are filled by
    // identical statements and a difference between them comes from the rebuild.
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
    // Records are compared first; the trees are looked at only if the records agree. An empty
    // string stands for no difference.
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
    // Namespace and local name must both match, so roots of one name in two namespaces reach their
    // own functions.
    for (const Dispatch& entry : m_dispatch) {
      out.Line("    if (root.first == ::ostrel::binding::text::NarrowFromUtf8(::" + entry.ns->cppNamespace +
               "::kNamespace) && root.second == ::ostrel::binding::text::NarrowFromUtf8(" +
               Literal(entry.element) + ")) {");
      out.Line("      return " + entry.function + "(path);");
      out.Line("    }");
    }
    // The text is returned like any other difference, so a sample with an unknown root is reported
    // and not passed over.
    out.Line(
        "    return \"no document class of the binding has the root <\" + root.second + \"> in '\" + "
        "root.first + \"'\";");
    out.Line("  });");
    out.Line("}");
  }

  // One branch of the emitted main: the root element's namespace and local name, and the function
  // to call for it. The namespace pointer refers into the plan.
  struct Dispatch {
    const NamespacePlan* ns;
    std::string element;
    std::string function;
  };

  // Held by reference, as are the options: both must outlive the writer.
  const BindingPlan& m_plan;
  const EmitOptions& m_options;
  std::map<const ClassPlan*, std::string> m_suffix;
  // In plan order, and the order of the output. The maps here are keyed by address, so emitting by
  // iterating over one of them could change the program's text from run to run.
  std::vector<const ClassPlan*> m_classes;
  std::map<const GroupPlan*, const ClassPlan*> m_groupOwner;
  std::map<const ClassPlan*, std::vector<const ClassPlan*>> m_derived;  // the classes derived from each
  // This and the next map cache answers worked out on demand. They stay valid because the plan is
  // not changed while the program is written.
  std::map<const ClassPlan*, std::size_t> m_slotCount;
  std::map<const ClassPlan*, bool> m_anyAttribute;
  std::vector<Dispatch> m_dispatch;
  int m_documents = 0;
};

}  // namespace

// The writer lives only for this call and the text is returned by value, so plan and options need
// not outlast it.
std::string EmitRoundTripProgram(const BindingPlan& plan, const EmitOptions& options) {
  return RoundTripWriter(plan, options).Write();
}

}  // namespace ostrel::xsd
