// Text types used throughout the runtime: UTF-16 code units.
#pragma once
#include <string>
#include <string_view>

namespace tdw {
using String = std::u16string;
using StringView = std::u16string_view;
}  // namespace tdw
