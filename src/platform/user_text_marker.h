// Marks a text the user reads. It is shown in the user's language; xgettext collects every
// text so marked into the catalogue template under po/.
#pragma once

namespace platform {

constexpr const char* UserText(const char* text) { return text; }

}  // namespace platform
