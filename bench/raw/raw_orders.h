// SPDX-License-Identifier: MIT
// The orders workload written directly on libxml2: the baseline of every case.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "raw/libxml2_handles.h"
#include "workload/order_stream.h"
#include "workload/orders_data.h"

namespace orders_bench::raw {

// Builds the document in memory and saves it to `path`.
void BuildAndSave(const std::vector<OrderData>& orders, const std::filesystem::path& path);

XmlDoc Load(const std::filesystem::path& path);
// Parses the file and reads every value of every order and item by walking
// the children; returns the order total.
double LoadAndRead(const std::filesystem::path& path);

// libxml2's reader over the file: each order expanded in turn and read as
// LoadAndRead reads it; returns the order total.
double ReaderExpandAndRead(const std::filesystem::path& path);
// Writes the document of `orders` to `path` with libxml2's xmlTextWriter.
void TextWriterWrite(const OrderStream& orders, const std::filesystem::path& path);

// A compiled schema and the validation of documents against it.
class Validator {
 public:
  explicit Validator(const std::filesystem::path& schema);
  bool IsValid(xmlDoc* doc) const;

 private:
  Schema m_schema;
};

// Serialises the document into memory; returns the length of the text.
std::size_t Serialise(xmlDoc* doc);

// Compiles the stylesheet at `stylesheet` (anew each time, as the library
// loads it) and applies it to the document; returns the output.
std::string Transform(xmlDoc* doc, const std::filesystem::path& stylesheet);

}  // namespace orders_bench::raw
