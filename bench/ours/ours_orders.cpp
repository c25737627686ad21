// SPDX-License-Identifier: MIT
#include "ours/ours_orders.h"

#include <stdexcept>

namespace orders_bench::ours {
namespace {

using binding::COrdersDoc;
using binding::ItemType;
using binding::ordersType;
using binding::OrderType;
using ostrel::binding::CDate;
using ostrel::binding::CDecimal;
using ostrel::binding::CInteger;

// The workload holds texts; a binding user holds values of the schema's
// types, so they are made here, as part of building.
binding::EStatusType Status(const std::string& text) { return *binding::StatusType::Parse(text); }

// Declared ahead because BuildItem calls it, while the definition stands below next to FillOrder,
// its other caller.
void FillItem(ItemType& item, const ItemData& data);

ItemType BuildItem(const ItemData& data) {
  ItemType item;
  FillItem(item, data);
  return item;
}

// Builds from the bottom up: each item is filled on its own and then added, whereas FillOrder
// creates the item inside its order first. The parse results are dereferenced directly, so data
// must hold texts that are valid for the schema's types.
OrderType BuildOrder(const OrderData& data) {
  OrderType order;
  order.SetId(data.id);
  order.SetStatus(Status(data.status));
  order.AddCustomer(data.customer);
  order.AddDate(*CDate::Parse(data.date));
  for (const ItemData& itemData : data.items) {
    ItemType item = BuildItem(itemData);
    order.AddItem(item);
  }
  return order;
}

// The lengths of the values that play no part in the total, so that reading
// them cannot be optimised away.
std::size_t ReadItem(ItemType& item, OrderTotal& total) {
  // Quantity and price go into the total, sku and name into the returned length, so all four
  // values of the item are read.
  total.AddItem(item.GetQty().Text(), item.GetPrice().Text());
  return item.GetSku().size() + item.GetName().size();
}

// The status adds its enumerator's number, not a text length, so the sum shows that values were
// read and is no exact character count.
std::size_t ReadOrderValues(OrderType& order) {
  return order.GetId().size() + static_cast<std::size_t>(order.GetStatus()) + order.GetCustomer().size() +
         order.GetDate().Text().size();
}

std::size_t ReadOrderByPosition(OrderType& order, OrderTotal& total) {
  std::size_t length = ReadOrderValues(order);
  const int items = order.GetItemCount();
  for (int index = 0; index < items; ++index) {
    ItemType item = order.GetItemAt(index);
    length += ReadItem(item, total);
  }
  return length;
}

// Reads the same values as ReadOrderByPosition, but gets from item to item by cursor instead of by
// index. An order without items skips the loop and gives the length of its own values.
std::size_t ReadOrderByWalk(OrderType& order, OrderTotal& total) {
  std::size_t length = ReadOrderValues(order);
  for (auto cursor = order.GetFirstItem(); cursor; cursor = order.GetNextItem(cursor)) {
    ItemType item = order.GetItemAtCursor(cursor);
    length += ReadItem(item, total);
  }
  return length;
}

// Works both on a detached item from BuildItem and on one that FillOrder has already placed in its
// order.
void FillItem(ItemType& item, const ItemData& data) {
  item.SetSku(data.sku);
  item.SetQty(*CInteger::Parse(data.qty));
  item.AddName(data.name);
  item.AddPrice(*CDecimal::Parse(data.price));
}

// The id comes from the caller and data.id is not used, so one OrderData can be written under
// several ids.
void FillOrder(OrderType& order, const OrderData& data, const std::string& id) {
  order.SetId(id);
  order.SetStatus(Status(data.status));
  order.AddCustomer(data.customer);
  order.AddDate(*CDate::Parse(data.date));
  for (const ItemData& itemData : data.items) {
    ItemType item = order.AddNewItem();
    FillItem(item, itemData);
  }
}

// A length of zero means that nothing was read, as with a file without orders; that throws instead
// of returning a total.
double CheckedTotal(std::size_t length, const OrderTotal& total) {
  if (length == 0) throw std::runtime_error("no values read");
  return total.Value();
}

}  // namespace

void BuildAndSave(const std::vector<OrderData>& orders, const std::filesystem::path& path) {
  COrdersDoc doc;
  ordersType root;
  for (const OrderData& data : orders) {
    OrderType order = BuildOrder(data);
    root.AddOrder(order);
  }
  doc.Save(path.string(), root);
}

double LoadAndReadByPosition(const std::filesystem::path& path) {
  COrdersDoc doc;
  xmldom::IXMLDOMDocument2Ptr document = doc.Load(path.string());
  ordersType root(document);
  OrderTotal total;
  std::size_t length = 0;
  const int orders = root.GetOrderCount();
  for (int index = 0; index < orders; ++index) {
    OrderType order = root.GetOrderAt(index);
    length += ReadOrderByPosition(order, total);
  }
  return CheckedTotal(length, total);
}

double LoadAndReadByWalk(const std::filesystem::path& path) {
  COrdersDoc doc;
  xmldom::IXMLDOMDocument2Ptr document = doc.Load(path.string());
  ordersType root(document);
  OrderTotal total;
  std::size_t length = 0;
  for (auto cursor = root.GetFirstOrder(); cursor; cursor = root.GetNextOrder(cursor)) {
    OrderType order = root.GetOrderAtCursor(cursor);
    length += ReadOrderByWalk(order, total);
  }
  return CheckedTotal(length, total);
}

double StreamAndRead(const std::filesystem::path& path) {
  COrdersDoc doc;
  OrderTotal total;
  std::size_t length = 0;
  // The path type selects the order members of the root, so each pass of the loop gets one order.
  for (OrderType order : doc.StreamOrders<ostrel::binding::Path<ordersType::OrderMember>>(path.string())) {
    length += ReadOrderByWalk(order, total);
  }
  return CheckedTotal(length, total);
}

void WriteRecordByRecord(const OrderStream& orders, const std::filesystem::path& path) {
  COrdersDoc doc;
  ordersType root;
  ostrel::binding::CDocumentWriter<ordersType> writer = doc.WriteOrders(path.string(), root);
  orders.ForEach([&](const OrderData& data, const std::string& id) {
    OrderType order = writer.AddNew<ordersType::OrderMember>();
    FillOrder(order, data, id);
  });
  // Reached only when ForEach returns normally; an exception while an order is filled leaves the
  // function without a commit.
  writer.Commit();
}

// Members are initialised in the order the class declares them: m_doc has to exist before it loads
// m_document, and m_document before m_root is bound to it. Reordering the declarations would break
// this.
LoadedOrders::LoadedOrders(const std::filesystem::path& path)
    : m_document(m_doc.Load(path.string())), m_root(m_document) {}

void LoadedOrders::Validate() { m_doc.Validate(m_root); }

std::size_t LoadedOrders::Serialise() { return m_doc.SaveToString(m_root).size(); }

std::string LoadedOrders::Transform(const std::filesystem::path& stylesheet) {
  return m_root.Transform(stylesheet.string());
}

}  // namespace orders_bench::ours
