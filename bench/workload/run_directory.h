// SPDX-License-Identifier: MIT
// The temporary directory of one benchmark run: the schema, the generated
// documents and the files the save cases write.
#pragma once

#include <filesystem>

namespace orders_bench {

class RunDirectory {
 public:
  // The process's directory: a new temporary one, removed at exit, unless
  // Adopt named an existing one first.
  static const std::filesystem::path& Path();
  // Makes `path` (created by the parent process) this process's directory;
  // it is left in place at exit.
  static void Adopt(const std::filesystem::path& path);
};

}  // namespace orders_bench
