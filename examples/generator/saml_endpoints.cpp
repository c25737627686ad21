// SPDX-License-Identifier: MIT
// saml-endpoints FILE...: the service endpoints of SAML 2.0 metadata, per
// entity and role: each endpoint's element, protocol binding and location.
//
// An entity lists its roles as <IDPSSODescriptor>, <SPSSODescriptor>, ...
// in any order and number (a repeating choice), each of a type derived from
// the abstract RoleDescriptorType, or as <RoleDescriptor> with an xsi:type.
// The program walks that choice, reads every role as RoleDescriptorType,
// which knows its actual type, and turns it into the class of its kind with
// ostrel::binding::As.
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "saml.h"

namespace {

using ostrel::binding::As;

void PrintEndpoint(md::EndpointType endpoint) {
  std::cout << "      " << endpoint.ElementName().localName << " " << endpoint.GetBinding() << " "
            << endpoint.GetLocation() << "\n";
}

// The endpoints in the order the schema gives them: those of single sign-on
// roles (identity and service providers) first, then each kind's own.
void PrintRole(md::RoleDescriptorType& role) {
  std::cout << "    " << role.ActualType().name << "\n";
  if (auto sso = As<md::SSODescriptorType>(role)) {
    for (md::EndpointType& endpoint : sso->ArtifactResolutionService()) PrintEndpoint(endpoint);
    for (md::EndpointType& endpoint : sso->SingleLogoutService()) PrintEndpoint(endpoint);
    for (md::EndpointType& endpoint : sso->ManageNameIDService()) PrintEndpoint(endpoint);
  }
  if (auto idp = As<md::IDPSSODescriptorType>(role)) {
    for (md::EndpointType& endpoint : idp->SingleSignOnService()) PrintEndpoint(endpoint);
    for (md::EndpointType& endpoint : idp->NameIDMappingService()) PrintEndpoint(endpoint);
    for (md::EndpointType& endpoint : idp->AssertionIDRequestService()) PrintEndpoint(endpoint);
  } else if (auto sp = As<md::SPSSODescriptorType>(role)) {
    for (md::EndpointType& endpoint : sp->AssertionConsumerService()) PrintEndpoint(endpoint);
  } else if (auto authn = As<md::AuthnAuthorityDescriptorType>(role)) {
    for (md::EndpointType& endpoint : authn->AuthnQueryService()) PrintEndpoint(endpoint);
    for (md::EndpointType& endpoint : authn->AssertionIDRequestService()) PrintEndpoint(endpoint);
  } else if (auto attributes = As<md::AttributeAuthorityDescriptorType>(role)) {
    for (md::EndpointType& endpoint : attributes->AttributeService()) PrintEndpoint(endpoint);
    for (md::EndpointType& endpoint : attributes->AssertionIDRequestService()) PrintEndpoint(endpoint);
  } else if (auto pdp = As<md::PDPDescriptorType>(role)) {
    for (md::EndpointType& endpoint : pdp->AuthzService()) PrintEndpoint(endpoint);
    for (md::EndpointType& endpoint : pdp->AssertionIDRequestService()) PrintEndpoint(endpoint);
  }
}

void PrintEntity(md::EntityDescriptorType& entity) {
  std::cout << "  entity " << entity.GetEntityID() << "\n";
  // The roles, in document order. At each one, a plain node of the element:
  // As finds the type from the element's declaration (or its xsi:type).
  for (auto [which, at] : entity.ChoiceSteps()) {
    ostrel::CAnyTypeNode element(entity, at.Node());
    std::optional<md::RoleDescriptorType> role;
    try {
      role = As<md::RoleDescriptorType>(element);
    } catch (const ostrel::CXmlException& error) {  // an xsi:type of a schema outside the set
      std::cout << "    skipped: " << error.GetMessage() << "\n";
    }
    if (role) PrintRole(*role);
  }
  if (auto affiliation = entity.FindAffiliationDescriptor()) {
    std::cout << "    affiliation of " << affiliation->GetAffiliationOwnerID() << ": "
              << affiliation->GetAffiliateMemberCount() << " members\n";
  }
}

// Groups of entities nest.
void PrintEntities(md::EntitiesDescriptorType& entities) {
  using EChoice = md::EntitiesDescriptorType::EChoice;
  for (auto [which, at] : entities.ChoiceSteps()) {
    if (which == EChoice::EntityDescriptor) {
      md::EntityDescriptorType entity = entities.GetEntityDescriptorAtCursor(at);
      PrintEntity(entity);
    } else {
      md::EntitiesDescriptorType group = entities.GetEntitiesDescriptorAtCursor(at);
      PrintEntities(group);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: saml-endpoints FILE...\n";
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    try {
      // Metadata is one entity or a group of them: the root, read as a plain
      // node, tells which.
      ostrel::CAnyTypeNode root(md::CEntityDescriptorDoc().Load(argv[i]));
      auto entities = As<md::EntitiesDescriptorType>(root);
      auto entity = As<md::EntityDescriptorType>(root);
      if (!entities && !entity) {
        throw ostrel::CXmlException(0, "no SAML 2.0 metadata: the root is <" + root.GetNodeName() + ">");
      }
      std::cout << argv[i] << "\n";
      if (entities) PrintEntities(*entities);
      if (entity) PrintEntity(*entity);
    } catch (const std::exception& error) {  // CXmlException, CValueError, _com_error
      std::cerr << "saml-endpoints: " << argv[i] << ": " << error.what() << "\n";
      status = 1;
    }
  }
  return status;
}
