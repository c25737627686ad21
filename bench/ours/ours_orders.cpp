#include "ours/ours_orders.h"

#include <stdexcept>

namespace orders_bench::ours {
namespace {

using binding::CItemType;
using binding::COrdersDoc;
using binding::COrdersType;
using binding::COrderType;

CItemType BuildItem(const ItemData& data) {
  CItemType item;
  item.AddSku(data.sku);
  item.AddQty(data.qty);
  item.AddName(data.name);
  item.AddPrice(data.price);
  return item;
}

COrderType BuildOrder(const OrderData& data) {
  COrderType order;
  order.AddId(data.id);
  order.AddStatus(data.status);
  order.AddCustomer(data.customer);
  order.AddDate(data.date);
  for (const ItemData& itemData : data.items) {
    CItemType item = BuildItem(itemData);
    order.AddItem(item);
  }
  return order;
}

// The lengths of the values that play no part in the total, so that reading
// them cannot be optimised away.
std::size_t ReadItem(CItemType& item, OrderTotal& total) {
  total.AddItem(item.GetQty(), item.GetPrice());
  return item.GetSku().size() + item.GetName().size();
}

std::size_t ReadOrderValues(COrderType& order) {
  return order.GetId().size() + order.GetStatus().size() + order.GetCustomer().size() +
         order.GetDate().size();
}

std::size_t ReadOrderByPosition(COrderType& order, OrderTotal& total) {
  std::size_t length = ReadOrderValues(order);
  const int items = order.GetItemCount();
  for (int index = 0; index < items; ++index) {
    CItemType item = order.GetItemAt(index);
    length += ReadItem(item, total);
  }
  return length;
}

std::size_t ReadOrderByWalk(COrderType& order, OrderTotal& total) {
  std::size_t length = ReadOrderValues(order);
  for (auto cursor = order.GetStartingItemCursor(); cursor; cursor = order.GetAdvancedItemCursor(cursor)) {
    CItemType item = order.GetItemAtCursor(cursor);
    length += ReadItem(item, total);
  }
  return length;
}

double CheckedTotal(std::size_t length, const OrderTotal& total) {
  if (length == 0) throw std::runtime_error("no values read");
  return total.Value();
}

}  // namespace

void BuildAndSave(const std::vector<OrderData>& orders, const std::filesystem::path& path) {
  COrdersDoc doc;
  COrdersType root;
  for (const OrderData& data : orders) {
    COrderType order = BuildOrder(data);
    root.AddOrder(order);
  }
  doc.Save(path.string(), root);
}

double LoadAndReadByPosition(const std::filesystem::path& path) {
  COrdersDoc doc;
  xmldom::IXMLDOMDocument2Ptr document = doc.Load(path.string());
  COrdersType root(document);
  OrderTotal total;
  std::size_t length = 0;
  const int orders = root.GetOrderCount();
  for (int index = 0; index < orders; ++index) {
    COrderType order = root.GetOrderAt(index);
    length += ReadOrderByPosition(order, total);
  }
  return CheckedTotal(length, total);
}

double LoadAndReadByWalk(const std::filesystem::path& path) {
  COrdersDoc doc;
  xmldom::IXMLDOMDocument2Ptr document = doc.Load(path.string());
  COrdersType root(document);
  OrderTotal total;
  std::size_t length = 0;
  for (auto cursor = root.GetStartingOrderCursor(); cursor; cursor = root.GetAdvancedOrderCursor(cursor)) {
    COrderType order = root.GetOrderAtCursor(cursor);
    length += ReadOrderByWalk(order, total);
  }
  return CheckedTotal(length, total);
}

LoadedOrders::LoadedOrders(const std::filesystem::path& path)
    : document_(doc_.Load(path.string())), root_(document_) {}

void LoadedOrders::Validate() { doc_.Validate(root_); }

std::size_t LoadedOrders::Serialise() { return doc_.SaveToString(root_).size(); }

std::string LoadedOrders::Transform(const std::filesystem::path& stylesheet) {
  return root_.Transform(stylesheet.string());
}

}  // namespace orders_bench::ours
