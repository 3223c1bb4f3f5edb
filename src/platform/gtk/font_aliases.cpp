#include "platform/gtk/font_aliases.h"

#include <fontconfig/fontconfig.h>

namespace gtk_backend {

namespace {

// "prefer" puts the stand-in ahead of the requested name, so it wins over the generic
// fallbacks the system configuration appends.
constexpr char kAliases[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>ＭＳ Ｐ明朝</family>
    <prefer><family>IPAPMincho</family></prefer>
  </alias>
  <alias binding="same">
    <family>Times New Roman</family>
    <prefer><family>Liberation Serif</family></prefer>
  </alias>
  <alias binding="same">
    <family>MS UI Gothic</family>
    <prefer><family>IPAPGothic</family></prefer>
  </alias>
</fontconfig>
)";

}  // namespace

void LoadFontAliases() {
  FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kAliases),
                                 FcTrue);
}

}  // namespace gtk_backend
