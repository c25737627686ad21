// emailType: the complex type "emailType" of gpx.xsd.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "gpx_handwritten/gpx_schema.h"

namespace gpx_handwritten {

// An email address, broken into two parts (id and domain) to keep it from address harvesters.
class emailType : public handwritten_binding::CTypedNode {
 public:
  using IdMember = GpxAttribute<"id", handwritten_binding::xs::String>;
  using DomainMember = GpxAttribute<"domain", handwritten_binding::xs::String>;

  // A new emailType in the scratch document, to be filled and added to a parent.
  emailType() = default;
  // The emailType that `node`, found under `parent`, stands for.
  emailType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}

  std::string_view TypeName() const override { return "emailType"; }

  // @id: xsd:string, required
  bool HasId() { return Has<IdMember>(); }
  std::string GetId() { return GetAt<IdMember>(0); }
  void SetId(const std::string& value) { Set<IdMember>(value); }
  void RemoveId() { RemoveAt<IdMember>(0); }

  // @domain: xsd:string, required
  bool HasDomain() { return Has<DomainMember>(); }
  std::string GetDomain() { return GetAt<DomainMember>(0); }
  void SetDomain(const std::string& value) { Set<DomainMember>(value); }
  void RemoveDomain() { RemoveAt<DomainMember>(0); }
};

}  // namespace gpx_handwritten
