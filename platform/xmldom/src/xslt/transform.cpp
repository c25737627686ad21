#include "xslt/transform.h"

#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include "shared/error_capture.h"
#include "shared/libxml_owned.h"
#include "shared/local_entity_loader.h"
#include "tree/xml_declaration.h"
#include "xslt/transform_output.h"
#include "xslt/transform_source.h"
#include "xslt/xslt_guards.h"

namespace xmldom::xslt {
namespace {

using StylesheetPtr = shared::Owned<xsltStylesheet, xsltFreeStylesheet>;
using TransformContextPtr = shared::Owned<xsltTransformContext, xsltFreeTransformContext>;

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
  if (xmlNodePtr declaration = core::FindDeclarationNode(copy.get())) {
    xmlUnlinkNode(declaration);
    xmlFreeNode(declaration);
  }
  return copy;
}

StylesheetPtr Compile(xmlDocPtr stylesheet) {
  shared::OwnedDoc copy = StylesheetCopy(stylesheet);
  if (!copy) return nullptr;
  StylesheetPtr style(xsltParseStylesheetDoc(copy.get()));
  if (style) copy.release();  // owned by the stylesheet now; on failure it stays ours
  return style;
}

bool Failed(const xsltTransformContext& context) noexcept {
  return context.state == XSLT_STATE_ERROR || context.state == XSLT_STATE_STOPPED;
}

}  // namespace

com::HRESULT TransformNode(xmlNodePtr source, xmlDocPtr stylesheet, std::string& output, std::string& error) {
  if (source == nullptr || stylesheet == nullptr) return com::E_POINTER;
  shared::ErrorCapture errors;
  const shared::ScopedErrorRoute libxml_errors(errors);
  const ScopedXsltPolicy policy(errors);
  const shared::ScopedLocalEntityLoader local_files_only;
  if (ScopedXsltPolicy::Prefs() == nullptr) return com::E_OUTOFMEMORY;

  StylesheetPtr style = Compile(stylesheet);
  if (!style) return Fail(errors, "The stylesheet could not be compiled", error);
  errors.Clear();

  const TransformSource input(source);
  if (input.doc() == nullptr) return com::E_OUTOFMEMORY;
  TransformContextPtr context(xsltNewTransformContext(style.get(), input.doc()));
  if (!context) return com::E_OUTOFMEMORY;
  xsltSetCtxtSecurityPrefs(ScopedXsltPolicy::Prefs(), context.get());
  xsltSetCtxtParseOptions(context.get(), ScopedXsltPolicy::kParseOptions);
  xsltSetTransformErrorFunc(context.get(), &errors, &shared::ErrorCapture::OnGenericError);

  const shared::OwnedDoc result(
      xsltApplyStylesheetUser(style.get(), input.doc(), nullptr, nullptr, nullptr, context.get()));
  if (!result || Failed(*context)) return Fail(errors, "The transformation failed", error);
  return SerializeResult(result.get(), style.get(), output, error);
}

}  // namespace xmldom::xslt
