// SPDX-License-Identifier: MIT
#include "raw/raw_orders.h"

#include <libxml/parser.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlwriter.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <stdexcept>
#include <string>

namespace orders_bench::raw {
namespace {

constexpr std::string_view kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// xmlNewTextChild takes the value as literal text, so "A & B" is escaped when saved; xmlNewChild
// would expect entity references to be escaped already.
void AddText(xmlNode* parent, xmlNs* ns, const char* name, const std::string& value) {
  xmlNewTextChild(parent, ns, Chars(name), Chars(value));
}

void AddAttribute(xmlNode* element, const char* name, const std::string& value) {
  xmlNewProp(element, Chars(name), Chars(value));
}

// Nodes are linked to their parent as they are made, so the document owns and frees them.
// Attributes get no namespace, while child elements share the one declared on the root.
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

// Namespace and local name must both match; the prefix plays no part. An element in no namespace
// has a null ns, hence the test before href is read.
bool IsOrdersElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && node->ns != nullptr &&
         xmlStrEqual(node->ns->href, Chars(kOrdersNamespace)) && xmlStrEqual(node->name, Chars(name));
}

// The node passed in is itself a candidate, so a caller that goes on from a match passes the
// match's next sibling; otherwise it would get the same node again.
xmlNode* NextElement(xmlNode* node, const char* name) {
  while (node != nullptr && !IsOrdersElement(node, name)) node = node->next;
  return node;
}

xmlNode* FirstElement(xmlNode* parent, const char* name) { return NextElement(parent->children, name); }

// A missing child throws, whereas a missing attribute gives a null handle that View turns into
// empty text.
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
  // An id of 2 bytes, a status of 3, a customer of 5 and a date of 10 give 20; an item with a
  // 4-byte sku and a 6-byte name raises that to 30. The temporary handles live until the end of
  // the statement, so the views stay valid while they are measured.
  std::size_t length = View(Attribute(order, "id")).size() + View(Attribute(order, "status")).size() +
                       View(ChildText(order, "customer")).size() + View(ChildText(order, "date")).size();
  for (xmlNode* item = FirstElement(order, "item"); item != nullptr; item = NextElement(item->next, "item")) {
    length += View(Attribute(item, "sku")).size() + View(ChildText(item, "name")).size();
    total.AddItem(View(Attribute(item, "qty")), View(ChildText(item, "price")));
  }
  return length;
}

}  // namespace

void BuildAndSave(const std::vector<OrderData>& orders, const std::filesystem::path& path) {
  XmlDoc doc(xmlNewDoc(Chars("1.0")));
  // The root starts without a namespace because a declaration needs an element to hang on.
  // xmlNewNs then declares it there without a prefix, which makes it the default, and xmlSetNs
  // puts the root itself into it.
  xmlNode* root = xmlNewDocNode(doc.get(), nullptr, Chars("orders"), nullptr);
  xmlDocSetRootElement(doc.get(), root);
  xmlNs* ns = xmlNewNs(root, Chars(kOrdersNamespace), nullptr);
  xmlSetNs(root, ns);
  xmlNs* xsi = xmlNewNs(root, Chars(kXsiNamespace), Chars("xsi"));
  xmlNewNsProp(root, xsi, Chars("schemaLocation"), Chars(SchemaLocationValue()));
  for (const OrderData& order : orders) AddOrder(root, ns, order);
  if (xmlSaveFormatFileEnc(path.c_str(), doc.get(), "UTF-8", 0) < 0) {
    throw std::runtime_error("cannot save " + path.string());
  }
}

XmlDoc Load(const std::filesystem::path& path) {
  XmlDoc doc(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET));
  if (!doc) throw std::runtime_error("cannot parse " + path.string());
  return doc;
}

double LoadAndRead(const std::filesystem::path& path) {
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

double ReaderExpandAndRead(const std::filesystem::path& path) {
  const TextReader reader(xmlReaderForFile(path.c_str(), nullptr, XML_PARSE_NONET));
  if (!reader) throw std::runtime_error("cannot open " + path.string());
  OrderTotal total;
  std::size_t length = 0;
  int step = xmlTextReaderRead(reader.get());
  // Each branch moves the reader itself. With two adjacent orders, the first read lands on the
  // root at depth 0, the second on an order at depth 1, and xmlTextReaderNext then lands on the
  // second order; another read at that point would step inside it and lose it.
  while (step == 1) {
    xmlNode* node = xmlTextReaderCurrentNode(reader.get());
    if (xmlTextReaderNodeType(reader.get()) != XML_READER_TYPE_ELEMENT ||
        xmlTextReaderDepth(reader.get()) != 1 || node == nullptr || !IsOrdersElement(node, "order")) {
      step = xmlTextReaderRead(reader.get());
      continue;
    }
    // The expanded subtree belongs to the reader and is valid only until the reader moves on, so
    // the order is read before xmlTextReaderNext.
    xmlNode* order = xmlTextReaderExpand(reader.get());
    if (order == nullptr) throw std::runtime_error("cannot read " + path.string());
    length += ReadOrder(order, total);
    step = xmlTextReaderNext(reader.get());
  }
  // A step of 0 is the normal end and a negative one an error. Testing this first makes a file
  // that breaks off after some orders fail instead of giving a partial total.
  if (step < 0) throw std::runtime_error("cannot parse " + path.string());
  if (length == 0) throw std::runtime_error("no values read");
  return total.Value();
}

namespace {

// The writer functions return a byte count or -1, and a count of 0 is no error.
void Check(int written) {
  if (written < 0) throw std::runtime_error("xmlTextWriter failed");
}

void WriteElement(xmlTextWriter* writer, const char* name, const std::string& value) {
  Check(xmlTextWriterWriteElement(writer, Chars(name), Chars(value)));
}

void WriteAttribute(xmlTextWriter* writer, const char* name, const std::string& value) {
  Check(xmlTextWriterWriteAttribute(writer, Chars(name), Chars(value)));
}

// Attributes must follow their start tag before any child is written. The elements carry no
// namespace of their own and fall under the default one that orders declares. The id argument is
// written in place of order.id.
void WriteOrder(xmlTextWriter* writer, const OrderData& order, const std::string& id) {
  Check(xmlTextWriterStartElement(writer, Chars("order")));
  WriteAttribute(writer, "id", id);
  WriteAttribute(writer, "status", order.status);
  WriteElement(writer, "customer", order.customer);
  WriteElement(writer, "date", order.date);
  for (const ItemData& item : order.items) {
    Check(xmlTextWriterStartElement(writer, Chars("item")));
    WriteAttribute(writer, "sku", item.sku);
    WriteAttribute(writer, "qty", item.qty);
    WriteElement(writer, "name", item.name);
    WriteElement(writer, "price", item.price);
    Check(xmlTextWriterEndElement(writer));
  }
  Check(xmlTextWriterEndElement(writer));
}

}  // namespace

void TextWriterWrite(const OrderStream& orders, const std::filesystem::path& path) {
  const TextWriter writer(xmlNewTextWriterFilename(path.c_str(), 0));
  if (!writer) throw std::runtime_error("cannot write " + path.string());
  Check(xmlTextWriterStartDocument(writer.get(), nullptr, "UTF-8", nullptr));
  Check(xmlTextWriterStartElementNS(writer.get(), nullptr, Chars("orders"), Chars(kOrdersNamespace)));
  // Written as an ordinary attribute, so that the xsi prefix of schemaLocation is declared; the
  // null namespace arguments keep the writer from adding declarations itself.
  Check(xmlTextWriterWriteAttributeNS(writer.get(), Chars("xmlns"), Chars("xsi"), nullptr,
                                      Chars(kXsiNamespace)));
  Check(xmlTextWriterWriteAttributeNS(writer.get(), Chars("xsi"), Chars("schemaLocation"), nullptr,
                                      Chars(SchemaLocationValue())));
  orders.ForEach([&](const OrderData& order, const std::string& id) { WriteOrder(writer.get(), order, id); });
  Check(xmlTextWriterEndDocument(writer.get()));
}

Validator::Validator(const std::filesystem::path& schema) {
  const SchemaParser parser(xmlSchemaNewParserCtxt(schema.c_str()));
  // Without a parser context m_schema stays null, so the one test below covers both failures. The
  // context is needed only for compiling and is freed here, while the schema stays with the
  // object.
  if (parser) m_schema.reset(xmlSchemaParse(parser.get()));
  if (!m_schema) throw std::runtime_error("cannot compile " + schema.string());
}

// The validation call gives 0 for a valid document, a positive code for an invalid one and -1 for
// an internal error, so false covers both of the latter as well as a failed context. Each call
// uses a new context and shares only the compiled schema.
bool Validator::IsValid(xmlDoc* doc) const {
  const SchemaValidator validator(xmlSchemaNewValidCtxt(m_schema.get()));
  return validator && xmlSchemaValidateDoc(validator.get(), doc) == 0;
}

std::size_t Serialise(xmlDoc* doc) {
  xmlChar* text = nullptr;
  int length = 0;
  xmlDocDumpMemory(doc, &text, &length);
  const XmlText owned(text);
  if (!owned) throw std::runtime_error("cannot serialise");
  return static_cast<std::size_t>(length);
}

std::string Transform(xmlDoc* doc, const std::filesystem::path& stylesheet) {
  const Stylesheet style(xsltParseStylesheetFile(Chars(stylesheet.string())));
  if (!style) throw std::runtime_error("cannot compile " + stylesheet.string());
  const XmlDoc result(xsltApplyStylesheet(style.get(), doc, nullptr));
  if (!result) throw std::runtime_error("cannot transform");
  xmlChar* text = nullptr;
  int length = 0;
  // The stylesheet is passed again because its output settings govern the serialisation. An empty
  // result can leave text null with length 0, which ends as an empty string below.
  if (xsltSaveResultToString(&text, &length, result.get(), style.get()) != 0) {
    throw std::runtime_error("cannot serialise the output");
  }
  const XmlText owned(text);
  return std::string(View(owned), 0, static_cast<std::size_t>(length));
}

}  // namespace orders_bench::raw
