// Marks a text the program shows to the user. The platform shows it in the user's language;
// xgettext collects every text so marked into the catalogue template under po/.
#pragma once

namespace toolkit {

constexpr const char* UserText(const char* text) { return text; }

}  // namespace toolkit
