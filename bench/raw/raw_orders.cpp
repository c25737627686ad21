// SPDX-License-Identifier: MIT
#include "raw/raw_orders.h"

#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <stdexcept>
#include <string>

namespace orders_bench::raw {
namespace {

constexpr std::string_view kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// xmlNewTextChild escapes characters such as "&" in the value, whereas xmlNewChild would read them
// as the start of an entity reference.
void AddText(xmlNode* parent, xmlNs* ns, const char* name, const std::string& value) {
  xmlNewTextChild(parent, ns, Chars(name), Chars(value));
}

// The attribute gets no namespace, which is what Attribute looks for on reading.
void AddAttribute(xmlNode* element, const char* name, const std::string& value) {
  xmlNewProp(element, Chars(name), Chars(value));
}

void AddOrder(xmlNode* root, xmlNs* ns, const OrderData& order) {
  xmlNode* element = xmlNewChild(root, ns, Chars("order"), nullptr);
  AddAttribute(element, "id", order.id);
  AddAttribute(element, "status", order.status);
  AddText(element, ns, "customer", order.customer);
  AddText(element, ns, "date", order.date);
  for (const ItemData& item : order.items) {
    xmlNode* child = xmlNewChild(element, ns, Chars("item"), nullptr);
    AddAttribute(child, "sku", item.sku);
    AddAttribute(child, "qty", item.qty);
    AddText(child, ns, "name", item.name);
    AddText(child, ns, "price", item.price);
  }
}

// Compares the namespace by URI, so the prefix used in the document does not matter. White space
// between elements fails the type test.
bool IsOrdersElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && node->ns != nullptr &&
         xmlStrEqual(node->ns->href, Chars(kOrdersNamespace)) && xmlStrEqual(node->name, Chars(name));
}

// The given node is itself a candidate. A caller continuing a walk must therefore pass node->next,
// or it would get the same element again.
xmlNode* NextElement(xmlNode* node, const char* name) {
  while (node != nullptr && !IsOrdersElement(node, name)) node = node->next;
  return node;
}

xmlNode* FirstElement(xmlNode* parent, const char* name) { return NextElement(parent->children, name); }

// A missing element throws, while a missing attribute gives a null handle that View reads as empty
// text. The content is a fresh allocation owned by the returned handle.
XmlText ChildText(xmlNode* parent, const char* name) {
  xmlNode* child = FirstElement(parent, name);
  if (child == nullptr) throw std::runtime_error(std::string("missing element ") + name);
  return XmlText(xmlNodeGetContent(child));
}

XmlText Attribute(xmlNode* element, const char* name) {
  return XmlText(xmlGetNoNsProp(element, Chars(name)));
}

// The lengths of the values that play no part in the total, so that reading
// them cannot be optimised away.
std::size_t ReadOrder(xmlNode* order, OrderTotal& total) {
  // Each temporary handle lives to the end of the full expression, so the views are still valid
  // when their sizes are taken.
  std::size_t length = View(Attribute(order, "id")).size() + View(Attribute(order, "status")).size() +
                       View(ChildText(order, "customer")).size() + View(ChildText(order, "date")).size();
  for (xmlNode* item = FirstElement(order, "item"); item != nullptr; item = NextElement(item->next, "item")) {
    length += View(Attribute(item, "sku")).size() + View(ChildText(item, "name")).size();
    // A missing qty arrives as empty text, which OrderTotal refuses to parse and throws.
    total.AddItem(View(Attribute(item, "qty")), View(ChildText(item, "price")));
  }
  return length;
}

}  // namespace

void BuildAndSave(const std::vector<OrderData>& orders, const std::filesystem::path& path) {
  XmlDoc doc(xmlNewDoc(Chars("1.0")));
  xmlNode* root = xmlNewDocNode(doc.get(), nullptr, Chars("orders"), nullptr);
  xmlDocSetRootElement(doc.get(), root);
  // The root is created without a namespace because the declaration needs an element to sit on;
  // xmlSetNs then puts the root itself into it. The null prefix makes it the default namespace, so
  // the children are written unprefixed.
  xmlNs* ns = xmlNewNs(root, Chars(kOrdersNamespace), nullptr);
  xmlSetNs(root, ns);
  xmlNs* xsi = xmlNewNs(root, Chars(kXsiNamespace), Chars("xsi"));
  xmlNewNsProp(root, xsi, Chars("schemaLocation"), Chars(SchemaLocationValue()));
  for (const OrderData& order : orders) AddOrder(root, ns, order);
  // Format 0 adds no indentation. The call returns the number of bytes written, or -1 on failure.
  if (xmlSaveFormatFileEnc(path.c_str(), doc.get(), "UTF-8", 0) < 0) {
    throw std::runtime_error("cannot save " + path.string());
  }
}

XmlDoc Load(const std::filesystem::path& path) {
  // XML_PARSE_NONET forbids fetching anything over the network. Blank text nodes are kept in the
  // tree, and NextElement steps over them.
  XmlDoc doc(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET));
  if (!doc) throw std::runtime_error("cannot parse " + path.string());
  return doc;
}

double LoadAndRead(const std::filesystem::path& path) {
  // The node pointers below belong to this document, so it has to live until the walk is done.
  const XmlDoc doc = Load(path);
  OrderTotal total;
  std::size_t length = 0;
  xmlNode* root = xmlDocGetRootElement(doc.get());
  for (xmlNode* order = FirstElement(root, "order"); order != nullptr;
       order = NextElement(order->next, "order")) {
    length += ReadOrder(order, total);
  }
  if (length == 0) throw std::runtime_error("no values read");
  return total.Value();
}

Validator::Validator(const std::filesystem::path& schema) {
  // The parser context is needed only while compiling; the schema outlives it. A failed context or
  // a failed compilation both leave schema_ null and end in the same throw.
  const SchemaParser parser(xmlSchemaNewParserCtxt(schema.c_str()));
  if (parser) schema_.reset(xmlSchemaParse(parser.get()));
  if (!schema_) throw std::runtime_error("cannot compile " + schema.string());
}

bool Validator::IsValid(xmlDoc* doc) const {
  const SchemaValidator validator(xmlSchemaNewValidCtxt(schema_.get()));
  // Zero means valid; a positive code reports invalid content and -1 an internal error, so both
  // count as not valid. The context carries state of one validation and is made anew per call.
  return validator && xmlSchemaValidateDoc(validator.get(), doc) == 0;
}

std::size_t Serialise(xmlDoc* doc) {
  xmlChar* text = nullptr;
  int length = 0;
  xmlDocDumpMemory(doc, &text, &length);
  // Ownership is taken before the check, so the buffer is released on every way out.
  const XmlText owned(text);
  if (!owned) throw std::runtime_error("cannot serialise");
  return static_cast<std::size_t>(length);
}

std::string Transform(xmlDoc* doc, const std::filesystem::path& stylesheet) {
  const Stylesheet style(xsltParseStylesheetFile(Chars(stylesheet.string())));
  if (!style) throw std::runtime_error("cannot compile " + stylesheet.string());
  // The result is a new tree; the source document stays with the caller.
  const XmlDoc result(xsltApplyStylesheet(style.get(), doc, nullptr));
  if (!result) throw std::runtime_error("cannot transform");
  xmlChar* text = nullptr;
  int length = 0;
  if (xsltSaveResultToString(&text, &length, result.get(), style.get()) != 0) {
    throw std::runtime_error("cannot serialise the output");
  }
  // An empty result leaves text null and length 0, which View turns into an empty string.
  const XmlText owned(text);
  return std::string(View(owned), 0, static_cast<std::size_t>(length));
}

}  // namespace orders_bench::raw
