// Marks a text the program shows to the user: the platform shows it in the user's language
// (Platform::InUserLanguage).
#pragma once

#include "platform/user_text_marker.h"

namespace toolkit {

using platform::UserText;

}  // namespace toolkit
