/*
 * Keeps each folder the build passes in as a function-local static, built on first use, so the
 * returned references stay valid.
 */
#include "test_paths.h"

namespace TestPaths {

const std::string& Fixtures() {
  static const std::string folder = ZELVORA_FIXTURES;
  return folder;
}

const std::string& Samples() {
  static const std::string folder = ZELVORA_SAMPLES;
  return folder;
}

const std::string& LccInclude() {
  static const std::string folder = ZELVORA_LCC_INCLUDE;
  return folder;
}

}  // namespace TestPaths
