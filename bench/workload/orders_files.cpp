#include "workload/orders_files.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace orders_bench {
namespace {

// The generated values hold no markup characters, so they go out unescaped.
void AppendOrder(std::string& out, const OrderData& order) {
  out += "  <order id=\"" + order.id + "\" status=\"" + order.status + "\">\n";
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
  std::ofstream file(path, std::ios::binary);
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

// The schema is the project's bench/orders/orders.xsd, the one the binding
// is generated from.
void WriteSchema(const std::filesystem::path& path) {
  std::filesystem::copy_file(ORDERS_SCHEMA_FILE, path, std::filesystem::copy_options::overwrite_existing);
}

void WriteDocument(const std::filesystem::path& path, const std::vector<OrderData>& orders) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orders xmlns=\"" +
                    std::string(kOrdersNamespace) +
                    R"(" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation=")" +
                    SchemaLocationValue() + "\">\n";
  for (const OrderData& order : orders) AppendOrder(out, order);
  out += "</orders>\n";
  WriteFile(path, out);
}

}  // namespace orders_bench
