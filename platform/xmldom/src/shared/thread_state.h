// SPDX-License-Identifier: MIT
// Per-thread state on the hot paths (every DOM call, every libxml2
// allocation) is kept in small variables of the initial-exec TLS model: one
// instruction to reach, where the default model of a shared library calls
// __tls_get_addr on every access. Only a few bytes in all, which the static
// TLS reserve holds even when the library is loaded with dlopen.
#pragma once

#define XMLDOM_THREAD_STATE thread_local __attribute__((tls_model("initial-exec")))
