// SPDX-License-Identifier: MIT
// The schema documents a binding carries, as C++ constants: each document's
// text in string literals (pieces of at most 16 KiB, well below what
// compilers must accept in one literal), zlib-compressed where that pays.
#include <zlib.h>

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "emit/cpp_text.h"
#include "emit/emit_parts.h"

namespace ostrel::xsd {
namespace {

constexpr std::size_t kPieceBytes = 16 * 1024;
// Texts below this size stay readable in the source; the large ones are
// what documentation swells (a standard's set runs to megabytes).
constexpr std::size_t kCompressedFrom = 4 * 1024;
constexpr std::size_t kBytesPerCompressedLine = 32;

struct EncodedText {
  std::string bytes;
  std::size_t inflatedSize = 0;  // 0: `bytes` is the text
};

std::string Deflated(const std::string& text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string bytes(size, '\0');
  const int status =
      compress2(reinterpret_cast<Bytef*>(bytes.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                static_cast<uLong>(text.size()), Z_BEST_COMPRESSION);
  if (status != Z_OK) throw std::bad_alloc();
  bytes.resize(size);
  return bytes;
}

// Compressed when that saves at least a quarter.
EncodedText Encoded(const std::string& text) {
  if (text.size() < kCompressedFrom) return {text, 0};
  std::string deflated = Deflated(text);
  if (deflated.size() * 4 > text.size() * 3) return {text, 0};
  return {std::move(deflated), text.size()};
}

// The literals of one piece, a line each: the text's own lines, or runs of
// compressed bytes.
std::vector<std::string> PieceLines(std::string_view piece, bool compressed) {
  std::vector<std::string> lines;
  while (!piece.empty()) {
    if (compressed) {
      const std::size_t length = std::min(kBytesPerCompressedLine, piece.size());
      lines.push_back(Literal(piece.substr(0, length)));
      piece.remove_prefix(length);
      continue;
    }
    // A line of text, its line end written as \n.
    const std::size_t newline = piece.find('\n');
    const std::size_t length = newline == std::string_view::npos ? piece.size() : newline;
    std::string literal = Literal(piece.substr(0, length));
    if (newline != std::string_view::npos) literal.insert(literal.size() - 1, "\\n");
    lines.push_back(std::move(literal));
    piece.remove_prefix(std::min(length + 1, piece.size()));
  }
  return lines;
}

// Pieces end at line ends where the text has them.
std::vector<std::string_view> Pieces(std::string_view bytes, bool compressed) {
  std::vector<std::string_view> pieces;
  while (!bytes.empty()) {
    std::size_t length = std::min(kPieceBytes, bytes.size());
    if (!compressed && length < bytes.size()) {
      const std::size_t newline = bytes.rfind('\n', length - 1);
      if (newline != std::string_view::npos) length = newline + 1;
    }
    pieces.push_back(bytes.substr(0, length));
    bytes.remove_prefix(length);
  }
  return pieces;
}

// Each piece with its length: compressed bytes hold NULs.
void WriteText(CodeText& out, const std::string& name, const EncodedText& text) {
  const bool compressed = text.inflatedSize != 0;
  out.Line("constexpr ::std::string_view " + name + "[] = {");
  for (const std::string_view piece : Pieces(text.bytes, compressed)) {
    const std::vector<std::string> lines = PieceLines(piece, compressed);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string end = i + 1 == lines.size() ? ", " + std::to_string(piece.size()) + "}," : "";
      out.Line((i == 0 ? "    {" : "     ") + lines[i] + end);
    }
  }
  out.Line("};").Line();
}

std::string OptionalLiteral(const std::optional<std::string>& text) {
  return text ? Literal(*text) : std::string("::std::nullopt");
}

}  // namespace

std::string SchemaSetDefinitions(const BindingPlan& plan) {
  const EmbeddedSchemaSet& set = plan.schemas;
  CodeText out;
  out.Line("// The schema documents of the binding, as the validator reads them without what");
  out.Line("// does not change what validates (annotations, comments, white space between");
  out.Line("// elements); compressed (zlib) where that pays.");
  std::vector<std::size_t> sizes;
  for (std::size_t i = 0; i < set.documents.size(); ++i) {
    const EncodedText text = Encoded(set.documents[i].text);
    WriteText(out, "kSchemaText" + std::to_string(i), text);
    sizes.push_back(text.inflatedSize);
  }
  out.Line("constexpr ::std::array<::ostrel::binding::SSchemaText, " + std::to_string(set.documents.size()) +
           "> kSchemaTexts = {{");
  for (std::size_t i = 0; i < set.documents.size(); ++i) {
    out.Line("    {" + Literal(set.documents[i].location) + ", kSchemaText" + std::to_string(i) + ", " +
             std::to_string(sizes[i]) + "},");
  }
  out.Line("}};").Line();
  out.Line("constexpr ::std::array<::ostrel::binding::SSchemaRoot, " + std::to_string(set.roots.size()) +
           "> kSchemaRoots = {{");
  for (const EmbeddedSchemaRoot& root : set.roots) {
    out.Line("    {" + OptionalLiteral(root.targetNamespace) + ", " + Literal(root.location) + "},");
  }
  out.Line("}};").Line();
  out.Line("constexpr ::std::array<::std::optional<::std::string_view>, " +
           std::to_string(set.namespaces.size()) + "> kSchemaNamespaces = {{");
  for (const std::optional<std::string>& ns : set.namespaces) out.Line("    " + OptionalLiteral(ns) + ",");
  out.Line("}};").Line();
  out.Line("const ::ostrel::binding::CBindingSchemas& SchemasOf_" + plan.name + "() {");
  out.Line(
      "  static const ::ostrel::binding::CBindingSchemas kSchemas(kSchemaRoots, kSchemaTexts, "
      "kSchemaNamespaces);");
  out.Line("  return kSchemas;");
  out.Line("}").Line();
  return out.Text();
}

}  // namespace ostrel::xsd
