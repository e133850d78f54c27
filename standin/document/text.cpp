#include "standin/document/text.h"

#include <filesystem>

namespace standin {

std::string toUtf8(flenvik::WideStringView text) {
  // A path is the standard library's one converter from UTF-16 that is not deprecated.
  const std::u8string converted = std::filesystem::path(text).u8string();
  return {converted.begin(), converted.end()};
}

}  // namespace standin
