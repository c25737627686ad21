// SPDX-License-Identifier: MIT
// The namespace URIs that XML and XML Schema reserve, named once for the DOM
// service and everything above it.
#pragma once

#include <string_view>

namespace xmldom {

// The namespace of the prefix xml, bound in every document.
inline constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
// The namespace the DOM gives namespace declarations (xmlns, xmlns:p).
inline constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";
// The namespace of XML Schema's instance attributes (xsi:type, xsi:nil,
// xsi:schemaLocation), in UTF-8 and as the DOM's UTF-16 strings.
inline constexpr std::string_view kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr std::u16string_view kXsiNamespaceUtf16 = u"http://www.w3.org/2001/XMLSchema-instance";

}  // namespace xmldom
