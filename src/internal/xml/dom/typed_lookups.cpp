// SPDX-License-Identifier: MIT
#include "internal/xml/dom/typed_lookups.h"

#include "internal/xml/dom/query_interface.h"
#include "internal/xml/dom/strings.h"
#include "internal/xml/dom/wide_cache.h"
#include "internal/xml/errors/dom_error.h"
#include "internal/xmldom/child_lookup.h"
#include "ostrel/com/code_page.h"
#include "ostrel/com/per_thread.h"

namespace ostrel::dom {
namespace {

using xmldom::IChildLookup;
using xmldom::IXMLDOMNode;

IChildLookup* LookupOf(const xmldom::IXMLDOMNodePtr& node) {
  return PrivateService<IChildLookup>(node.get(), xmldom::kChildLookupIid);
}

// The UTF-16 forms of a lookup's namespace URI and name, converted once per
// call site for the few that generated code passes again and again; both
// null when either does not convert (the query then reports it).
class WideNames {
 public:
  struct Pair {
    const com::BString* namespaceURI = nullptr;
    const com::BString* name = nullptr;
    explicit operator bool() const noexcept { return namespaceURI != nullptr && name != nullptr; }
  };

  Pair Convert(std::string_view namespaceURI, std::string_view name) {
    Pair pair{m_namespaceURIs.TryConvert(namespaceURI), m_names.TryConvert(name)};
    return pair ? pair : Pair{};
  }

 private:
  WideCache m_namespaceURIs;
  WideCache m_names;
};

// Calls one lookup of the service: nothing when it is left to the query.
template <class Result, class Ask>
std::optional<Result> Answer(const xmldom::IXMLDOMNodePtr& node, WideNames& cache,
                             std::string_view namespaceURI, std::string_view name, Ask&& ask) {
  IChildLookup* const lookup = LookupOf(node);
  if (lookup == nullptr) return std::nullopt;
  const WideNames::Pair wide = cache.Convert(namespaceURI, name);
  if (!wide) return std::nullopt;
  Result result{};
  const com::HRESULT hr = ask(*lookup, *wide.namespaceURI, *wide.name, result);
  if (hr == com::E_NOTIMPL) return std::nullopt;
  if (com::FAILED(hr)) errors::RaiseDomError(hr, node.get(), IXMLDOMNode::iid);
  return result;
}

// Whether a text lookup goes in UTF-8: the text comes back as the narrow
// text itself (a UTF-8 code page), and the names are ASCII, which the
// service's UTF-8 lookups take.
bool CrossesAsUtf8(std::string_view namespaceURI, std::string_view name) noexcept {
  // Without an early exit, so that the compiler takes many bytes at a time.
  const auto ascii = [](std::string_view text) {
    unsigned char bits = 0;
    for (const char c : text) bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
  };
  return com::ProcessCodePageIsUtf8() && ascii(namespaceURI) && ascii(name);
}

// One UTF-8 lookup of the service: nothing when it is left to the query.
template <class Result, class Ask>
std::optional<Result> AnswerUtf8(const xmldom::IXMLDOMNodePtr& node, Ask&& ask) {
  IChildLookup* const lookup = LookupOf(node);
  if (lookup == nullptr) return std::nullopt;
  Result result{};
  const com::HRESULT hr = ask(*lookup, result);
  if (hr == com::E_NOTIMPL) return std::nullopt;
  if (com::FAILED(hr)) errors::RaiseDomError(hr, node.get(), IXMLDOMNode::iid);
  return result;
}

// One whose answer is a text or a name: S_FALSE when there is none.
template <class Ask>
std::optional<FoundText> TextUtf8(const xmldom::IXMLDOMNodePtr& node, Ask&& ask) {
  return AnswerUtf8<FoundText>(node, [&](IChildLookup& lookup, FoundText& out) {
    const com::HRESULT hr = ask(lookup, out.text);
    out.found = hr == com::S_OK;
    return hr;
  });
}

// A UTF-16 text lookup's answer in the process code page.
std::optional<FoundText> Narrowed(const std::optional<com::BString>& text) {
  if (!text) return std::nullopt;
  if (text->IsAbsent()) return FoundText{};
  return FoundText{true, Narrow(*text)};
}

}  // namespace

std::optional<xmldom::IXMLDOMNodePtr> ElementAt(const xmldom::IXMLDOMNodePtr& parent,
                                                std::string_view namespaceURI, std::string_view name,
                                                int index) {
  if (CrossesAsUtf8(namespaceURI, name)) {
    return AnswerUtf8<xmldom::IXMLDOMNodePtr>(parent, [&](IChildLookup& lookup, xmldom::IXMLDOMNodePtr& out) {
      return lookup.elementAtUtf8(parent.get(), namespaceURI, name, std::int64_t{index} + 1, out.Receive());
    });
  }
  WideNames& cache = com::PerThread<WideNames, struct CacheSite>();
  return Answer<xmldom::IXMLDOMNodePtr>(parent, cache, namespaceURI, name,
                                        [&](IChildLookup& lookup, const com::BString& uri,
                                            const com::BString& local, xmldom::IXMLDOMNodePtr& out) {
                                          // Widened so that the largest index still gives its true position.
                                          return lookup.elementAt(parent.get(), uri, local,
                                                                  std::int64_t{index} + 1, out.Receive());
                                        });
}

std::optional<std::int32_t> ElementCount(const xmldom::IXMLDOMNodePtr& parent, std::string_view namespaceURI,
                                         std::string_view name) {
  WideNames& cache = com::PerThread<WideNames, struct CacheSite>();
  return Answer<std::int32_t>(
      parent, cache, namespaceURI, name,
      [&](IChildLookup& lookup, const com::BString& uri, const com::BString& local, std::int32_t& out) {
        return lookup.countElements(parent.get(), uri, local, &out);
      });
}

std::optional<xmldom::IXMLDOMNodePtr> AttributeNamed(const xmldom::IXMLDOMNodePtr& element,
                                                     std::string_view namespaceURI, std::string_view name) {
  WideNames& cache = com::PerThread<WideNames, struct CacheSite>();
  return Answer<xmldom::IXMLDOMNodePtr>(element, cache, namespaceURI, name,
                                        [&](IChildLookup& lookup, const com::BString& uri,
                                            const com::BString& local, xmldom::IXMLDOMNodePtr& out) {
                                          return lookup.attribute(element.get(), uri, local, out.Receive());
                                        });
}

std::optional<xmldom::IXMLDOMNodePtr> NextElement(const xmldom::IXMLDOMNodePtr& node,
                                                  std::string_view namespaceURI, std::string_view localName) {
  if (CrossesAsUtf8(namespaceURI, localName)) {
    return AnswerUtf8<xmldom::IXMLDOMNodePtr>(node, [&](IChildLookup& lookup, xmldom::IXMLDOMNodePtr& out) {
      return lookup.nextElementUtf8(node.get(), namespaceURI, localName, out.Receive());
    });
  }
  WideNames& cache = com::PerThread<WideNames, struct CacheSite>();
  return Answer<xmldom::IXMLDOMNodePtr>(
      node, cache, namespaceURI, localName,
      [&](IChildLookup& lookup, const com::BString& uri, const com::BString& local,
          xmldom::IXMLDOMNodePtr& out) { return lookup.nextElement(node.get(), uri, local, out.Receive()); });
}

std::optional<FoundText> TextOfElementAt(const xmldom::IXMLDOMNodePtr& parent, std::string_view namespaceURI,
                                         std::string_view name, int index) {
  const std::int64_t position = std::int64_t{index} + 1;
  if (CrossesAsUtf8(namespaceURI, name)) {
    return TextUtf8(parent, [&](IChildLookup& lookup, std::string& out) {
      return lookup.textOfElementAtUtf8(parent.get(), namespaceURI, name, position, &out);
    });
  }
  WideNames& cache = com::PerThread<WideNames, struct CacheSite>();
  return Narrowed(Answer<com::BString>(
      parent, cache, namespaceURI, name,
      [&](IChildLookup& lookup, const com::BString& uri, const com::BString& local, com::BString& out) {
        return lookup.textOfElementAt(parent.get(), uri, local, position, &out);
      }));
}

std::optional<FoundText> TextOfAttribute(const xmldom::IXMLDOMNodePtr& element, std::string_view namespaceURI,
                                         std::string_view name) {
  if (CrossesAsUtf8(namespaceURI, name)) {
    return TextUtf8(element, [&](IChildLookup& lookup, std::string& out) {
      return lookup.textOfAttributeUtf8(element.get(), namespaceURI, name, &out);
    });
  }
  WideNames& cache = com::PerThread<WideNames, struct CacheSite>();
  return Narrowed(Answer<com::BString>(
      element, cache, namespaceURI, name,
      [&](IChildLookup& lookup, const com::BString& uri, const com::BString& local, com::BString& out) {
        return lookup.textOfAttribute(element.get(), uri, local, &out);
      }));
}

std::optional<bool> HasAttributeNamed(const xmldom::IXMLDOMNodePtr& element, std::string_view namespaceURI,
                                      std::string_view name) {
  if (!CrossesAsUtf8(namespaceURI, name)) return std::nullopt;
  return AnswerUtf8<bool>(element, [&](IChildLookup& lookup, bool& has) {
    const com::HRESULT hr = lookup.hasAttributeUtf8(element.get(), namespaceURI, name);
    has = hr == com::S_OK;
    return hr;
  });
}

std::optional<com::BString> AttributeNameWithValue(const xmldom::IXMLDOMNodePtr& node,
                                                   const com::BString& value) {
  IChildLookup* const lookup = LookupOf(node);
  if (lookup == nullptr) return std::nullopt;
  com::BString name;
  const com::HRESULT hr = lookup->attributeNameWithValue(node.get(), value, &name);
  if (hr == com::E_NOTIMPL) return std::nullopt;
  if (com::FAILED(hr)) errors::RaiseDomError(hr, node.get(), IXMLDOMNode::iid);
  return name;
}

std::optional<FoundText> AttributeNameWithValue(const xmldom::IXMLDOMNodePtr& node, std::string_view value) {
  if (!CrossesAsUtf8(value, {})) return std::nullopt;
  return TextUtf8(node, [&](IChildLookup& lookup, std::string& out) {
    return lookup.attributeNameWithValueUtf8(node.get(), value, &out);
  });
}

}  // namespace ostrel::dom
