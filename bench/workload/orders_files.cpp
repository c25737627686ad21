// SPDX-License-Identifier: MIT
#include "workload/orders_files.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace orders_bench {
namespace {

// The generated values hold no markup characters, so they go out unescaped.
void AppendOrder(std::string& out, const OrderData& order, const std::string& id) {
  // The id is a parameter because a stream reuses pooled values: order 1000 has the values of
  // order 0 but the id o-0001000.
  out += "  <order id=\"" + id + "\" status=\"" + order.status + "\">\n";
  out += "    <customer>" + order.customer + "</customer>\n";
  out += "    <date>" + order.date + "</date>\n";
  for (const ItemData& item : order.items) {
    out += "    <item sku=\"" + item.sku + "\" qty=\"" + item.qty + "\">\n";
    out += "      <name>" + item.name + "</name>\n";
    out += "      <price>" + item.price + "</price>\n";
    out += "    </item>\n";
  }
  out += "  </order>\n";
}

void WriteFile(const std::filesystem::path& path, std::string_view content) {
  // Binary mode keeps line ends as written on every platform.
  std::ofstream file(path, std::ios::binary);
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
  // A failed open or write leaves the stream in a failed state, and flushing pushes out buffered
  // bytes first, so this one test covers all three steps.
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

// Leaves the root element open; kDocumentEnd must follow the last order.
std::string DocumentStart() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orders xmlns=\"" + std::string(kOrdersNamespace) +
         R"(" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation=")" +
         SchemaLocationValue() + "\">\n";
}

constexpr std::string_view kDocumentEnd = "</orders>\n";

}  // namespace

// The schema is the project's bench/orders/orders.xsd, the one the binding
// is generated from.
void WriteSchema(const std::filesystem::path& path) {
  // Without overwrite_existing, copy_file would throw when the target already exists.
  std::filesystem::copy_file(ORDERS_SCHEMA_FILE, path, std::filesystem::copy_options::overwrite_existing);
}

void WriteSummaryStylesheet(const std::filesystem::path& path) {
  // XPath 1.0 matches unprefixed element names only in no namespace, so the document's default
  // namespace is bound to the prefix o here. The second raw string needs its own delimiter because
  // its text contains a parenthesis followed by a quote, which would end a plain one.
  WriteFile(
      path,
      std::string(
          R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform" xmlns:o=")") +
          std::string(kOrdersNamespace) + R"xsl(">
  <xsl:output method="text"/>
  <xsl:template match="/">
    <xsl:apply-templates select="o:orders/o:order"/>
    <xsl:text>orders: </xsl:text><xsl:value-of select="count(o:orders/o:order)"/>
    <xsl:text>&#10;items: </xsl:text><xsl:value-of select="sum(o:orders/o:order/o:item/o:qty)"/>
    <xsl:text>&#10;</xsl:text>
  </xsl:template>
  <xsl:template match="o:order">
    <xsl:value-of select="@id"/><xsl:text> </xsl:text><xsl:value-of select="o:customer"/>
    <xsl:text> </xsl:text><xsl:value-of select="count(o:item)"/>
    <xsl:text> </xsl:text><xsl:value-of select="sum(o:item/o:price)"/><xsl:text>&#10;</xsl:text>
  </xsl:template>
</xsl:stylesheet>
)xsl");
}

void WriteDocument(const std::filesystem::path& path, const std::vector<OrderData>& orders) {
  // Holds the complete text in memory before writing; the stream overload avoids that.
  std::string out = DocumentStart();
  for (const OrderData& order : orders) AppendOrder(out, order, order.id);
  out += kDocumentEnd;
  WriteFile(path, out);
}

void WriteDocument(const std::filesystem::path& path, const OrderStream& orders) {
  std::ofstream file(path, std::ios::binary);
  std::string out = DocumentStart();
  orders.ForEach([&](const OrderData& order, const std::string& id) {
    AppendOrder(out, order, id);
    // Orders collect until the buffer reaches 1 MiB and then go out in one write, so the buffer
    // exceeds that by less than one order. The text kept by this early return is written by a
    // later call or after the loop.
    if (out.size() < (1u << 20)) return;
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    out.clear();
  });
  // The remainder goes out with the closing tag; with no orders, this single write holds the whole
  // document.
  out += kDocumentEnd;
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // Stream errors persist, so a failed open or any earlier failed write is also reported here,
  // after the loop has run to its end.
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace orders_bench
