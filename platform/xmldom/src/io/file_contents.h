// Reads a whole local file into memory, so the parser never opens anything
// itself and the raw bytes are at hand for the XML declaration.
#pragma once

#include <string>

#include "ostrel/com/hresult.h"

namespace xmldom::io {

// S_OK with the bytes; E_OUTOFMEMORY; or E_FAIL with `reason` naming the file
// and the cause (missing, a directory or other non-regular file, unreadable).
com::HRESULT ReadFileContents(const std::string& path, std::string& bytes, std::string& reason) noexcept;

}  // namespace xmldom::io
