// SPDX-License-Identifier: MIT
#include "xslt/transform.h"

#include <libxslt/imports.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include "ostrel/xmldom.h"
#include "shared/allocation_watch.h"
#include "shared/entity_loaders.h"
#include "shared/error_capture.h"
#include "shared/libxml_owned.h"
#include "tree/xml_declaration.h"
#include "xslt/transform_output.h"
#include "xslt/transform_source.h"
#include "xslt/xslt_guards.h"

namespace xmldom::xslt {
namespace {

using StylesheetPtr = shared::Owned<xsltStylesheet, xsltFreeStylesheet>;
using TransformContextPtr = shared::Owned<xsltTransformContext, xsltFreeTransformContext>;

// Gives the whole transcript, not just the first error, so Run clears the capture between
// compiling and transforming. The fallback serves when nothing was captured.
com::HRESULT Fail(const shared::ErrorCapture& errors, std::string_view fallback, std::string& error) {
  error = errors.transcript();
  if (error.empty()) error = fallback;
  return com::E_FAIL;
}

// libxslt takes over the document it compiles, so it gets a copy, without
// the XML declaration node.
shared::OwnedDoc StylesheetCopy(xmlDocPtr stylesheet) {
  shared::OwnedDoc copy(xmlCopyDoc(stylesheet, 1));
  if (!copy) return nullptr;
  if (xmlNodePtr declaration = tree::FindDeclarationNode(copy.get())) {
    xmlUnlinkNode(declaration);
    xmlFreeNode(declaration);
  }
  return copy;
}

// Null means either no memory for the copy or a stylesheet that libxslt rejected; Run reports both
// as a failed compilation.
StylesheetPtr Compile(xmlDocPtr stylesheet) {
  shared::OwnedDoc copy = StylesheetCopy(stylesheet);
  if (!copy) return nullptr;
  StylesheetPtr style(xsltParseStylesheetDoc(copy.get()));
  if (style) copy.release();  // owned by the stylesheet now; on failure it stays ours
  return style;
}

// xsl:strip-space anywhere in the stylesheet or its imports.
bool StripsSpace(xsltStylesheetPtr style) noexcept {
  for (xsltStylesheetPtr current = style; current != nullptr; current = xsltNextImport(current)) {
    // The table's presence decides, not the names in it: a true result only means that the source
    // gets copied.
    if (current->stripSpaces != nullptr) return true;
  }
  return false;
}

// A result tree alone does not prove success: xsl:message with terminate="yes" stops the context
// and can still leave a partial tree.
bool Failed(const xsltTransformContext& context) noexcept {
  return context.state == XSLT_STATE_ERROR || context.state == XSLT_STATE_STOPPED;
}

// Rounds up to whole units of 1048576 bytes, so a small limit is not shown as 0: 1 byte gives "1
// MB", 1048577 bytes give "2 MB".
std::string Megabytes(std::uint64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB"; }

// libxslt's own words name its command-line option; ours name the limit.
bool TooDeep(const shared::ErrorCapture& errors) {
  // Rests on libxslt's wording. Where the text is not found, TransformNode leaves libxslt's own
  // message in place.
  return errors.transcript().find("infinite template recursion") != std::string::npos;
}

com::HRESULT Run(xmlNodePtr source, xmlDocPtr stylesheet, const TransformLimits& limits,
                 shared::ErrorCapture& errors, std::string& output, std::string& error) {
  // The locals are released in reverse order: result, context, source, stylesheet. The context
  // points to both the source and the stylesheet, so it has to go before them.
  StylesheetPtr style = Compile(stylesheet);
  if (!style) return Fail(errors, "The stylesheet could not be compiled", error);
  // Warnings from a successful compilation would otherwise show up in the message of a failed
  // transformation.
  errors.Clear();

  const TransformSource input(source, StripsSpace(style.get()));
  if (input.doc() == nullptr) return com::E_OUTOFMEMORY;
  TransformContextPtr context(xsltNewTransformContext(style.get(), input.doc()));
  if (!context) return com::E_OUTOFMEMORY;
  xsltSetCtxtSecurityPrefs(ScopedXsltPolicy::Prefs(), context.get());
  xsltSetCtxtParseOptions(context.get(), ScopedXsltPolicy::kParseOptions);
  // Errors raised with this context go straight to the capture. Those without one, as while
  // compiling, come through XsltDispatch::OnGenericError.
  xsltSetTransformErrorFunc(context.get(), &errors, &shared::ErrorCapture::OnGenericError);
  context->maxTemplateDepth = limits.max_depth;
  context->maxTemplateVars = limits.max_variables;

  const shared::OwnedDoc result(
      xsltApplyStylesheetUser(style.get(), input.doc(), nullptr, nullptr, nullptr, context.get()));
  if (!result || Failed(*context)) return Fail(errors, "The transformation failed", error);
  return SerializeResult(result.get(), style.get(), limits.max_output_bytes, output, error);
}

}  // namespace

com::HRESULT TransformNode(xmlNodePtr source, xmlDocPtr stylesheet, std::string& output, std::string& error) {
  if (source == nullptr || stylesheet == nullptr) return com::E_POINTER;
  const TransformLimits limits = GetTransformLimits();
  shared::ErrorCapture errors;
  const shared::ScopedErrorRoute libxml_errors(errors);
  const ScopedXsltPolicy policy(errors);
  const shared::ScopedLocalEntityLoader local_files_only;
  // Has to follow the policy, whose constructor installs the preferences. Without them nothing is
  // run.
  if (ScopedXsltPolicy::Prefs() == nullptr) return com::E_OUTOFMEMORY;
  const shared::ScopedAllocationBudget budget(limits.max_memory_bytes);
  const com::HRESULT hr = Run(source, stylesheet, limits, errors, output, error);
  // Looked at before hr, since a refused allocation may surface as some other failure with a
  // misleading message. Output written up to then is dropped.
  if (budget.exceeded()) {
    output.clear();
    error = "The transformation was stopped: it needs more than " + Megabytes(limits.max_memory_bytes) +
            " of memory, the limit for transformations";
    return com::E_FAIL;
  }
  // Only the text is replaced; the failure code from Run is kept.
  if (com::FAILED(hr) && TooDeep(errors)) {
    error = "The transformation was stopped: it nests more than " + std::to_string(limits.max_depth) +
            " template calls, the limit for transformations";
  }
  return hr;
}

}  // namespace xmldom::xslt
