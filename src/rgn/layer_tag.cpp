#include "rgn/layer_tag.h"

#include <cctype>
#include <cstdint>

namespace rgn {
namespace {

// The number at the start of the text, as a signed 32-bit value.
std::int32_t LeadingNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::uint32_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
  }
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

}  // namespace

LayerTag ReadLayerTag(const std::string& tag) {
  const auto comma = tag.find(',');
  const std::string head = tag.substr(0, comma);
  // Sign extension restores a handle that was written as a signed 32-bit number.
  const auto handle = static_cast<std::intptr_t>(LeadingNumber(head));
  return {gdi::HRGN{handle}, LeadingNumber(LayerTagRest(tag))};
}

std::string WriteLayerTag(gdi::HRGN region, const std::string& rest) {
  const auto handle = static_cast<std::int32_t>(static_cast<std::intptr_t>(region));
  return std::to_string(handle) + "," + rest;
}

std::string LayerTagRest(const std::string& tag) {
  const auto comma = tag.find(',');
  return comma == std::string::npos ? std::string() : tag.substr(comma + 1);
}

}  // namespace rgn
